#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tools/update-places.sh on downloads made here from the committed source, as the Land Board
# publishes them (L-EST97, Windows-1257, no code page file), with the same tools:
#  - a round trip gives the same Linnad.dat and Maa.dat, byte for byte, and every point lies inside
#    its unit's area in the download; so does a download in WGS84;
#  - a download with a rename, a move and a unit gone gives the new lines, a line for each old
#    one, the former name and municipality in the map, and the report;
#  - each bad download is refused, with the file named, and the data folder stays as it was.
#
#   update-places-test.sh PROJECT MAKE-CATALOGUE PINDORA-SEARCH SCRATCH
set -euo pipefail
project=$1 catalogue=$2 search=$3 scratch=$4
places=$project/tools/places
if [[ ! -d $places/node_modules/mapshaper ]]; then
    echo "SKIP: tools/places has no node_modules (tools/setup.sh tests installs them)"
    exit 77
fi
rm -rf "$scratch"
mkdir -p "$scratch"
failures=0
Fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A copy of the committed data folder, and the download of DATE made from it with CHANGES.
Fresh() { rm -rf "$scratch/$1" && mkdir -p "$scratch/$1" && cp -a "$project/data" "$scratch/$1/data"; }
Download() { node "$places/make-download.mjs" "$project/data/source" "$scratch/$1" "$2" ${3:+"$3"}; }
Update() { PINDORA_DATA=$scratch/$1/data PINDORA_MAKE_CATALOGUE=$catalogue \
    "$project/tools/update-places.sh" "$2"; }
Fingerprint() { (cd "$1" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
Text() { iconv -f WINDOWS-1257 -t UTF-8 "$1"; }
# Every point of the renewed map inside its unit's area as the download has it.
PointsInside() {
    local data=$1 download=$2 out=$scratch/points
    rm -rf "$out" && mkdir -p "$out/in"
    "$catalogue" --points "$out/points.csv" "$data/source" "$out" >/dev/null
    for name in asustusyksus omavalitsus maakond; do
        unzip -q "$download/${name}_shp.zip" -d "$out/in/$name"
    done
    node "$places/check-points.mjs" "$out/in" "$out/points.csv"
}

# The round trip, in L-EST97 and in WGS84.
echo '{"crs": "wgs84"}' >"$scratch/wgs84.json"
for variant in grid wgs84; do
    Fresh "$variant"
    Download "$variant-download" 20190101 "$([[ $variant == wgs84 ]] && echo "$scratch/wgs84.json")"
    if ! Update "$variant" "$scratch/$variant-download" >"$scratch/$variant.log" 2>&1; then
        Fail "the round trip in $variant was refused: $(cat "$scratch/$variant.log")"
        continue
    fi
    for file in Linnad.dat Maa.dat; do
        cmp -s "$project/data/$file" "$scratch/$variant/data/$file" ||
            Fail "the round trip in $variant changed $file"
    done
    PointsInside "$scratch/$variant/data" "$scratch/$variant-download" >/dev/null ||
        Fail "a point of the round trip in $variant lies outside its unit"
    grep -q "^renamed: 0$" "$scratch/$variant/data/changes/2019-01-01.txt" ||
        Fail "the round trip in $variant reports changes"
    [[ -f $scratch/$variant/data/source/asustusyksus-2018-09-01.csv ]] ||
        Fail "the round trip in $variant did not keep the lists it replaced"
done

# A rename (Aabra küla), a move (Aa küla to Alutaguse vald) and a unit gone into its neighbour
# (Aadami küla into Alaküla).
cat >"$scratch/changes.json" <<'EOF'
{"rename": {"1005": "Aabra-Uus küla"}, "move": {"1004": ["Alutaguse vald", "0130"]},
 "merge": {"1010": "1167"}}
EOF
Fresh changed
Download changed-download 20261201 "$scratch/changes.json"
if Update changed "$scratch/changed-download" >"$scratch/changed.log" 2>&1; then
    data=$scratch/changed/data
    rural=$(Text "$data/Maa.dat")
    for line in \
        "Aabra-Uus küla, Rõuge vald, Võru maakond" \
        "Aabra küla, Rõuge vald, Võru maakond (01.09.2018 seisuga), nüüd Aabra-Uus küla, Rõuge vald, Võru maakond" \
        "Aa küla, Alutaguse vald, Ida-Viru maakond" \
        "Aa küla, Lüganuse vald, Ida-Viru maakond (01.09.2018 seisuga), nüüd Aa küla, Alutaguse vald, Ida-Viru maakond" \
        "Aadami küla, Kastre vald, Tartu maakond (01.09.2018 seisuga), nüüd Alaküla, Kastre vald, Tartu maakond"; do
        grep -qxF "$line"$'\r' <<<"$rural" || Fail "Maa.dat has no line \"$line\""
    done
    for line in "Aabra küla, Rõuge vald, Võru maakond" "Aa küla, Lüganuse vald, Ida-Viru maakond" \
        "Aadami küla, Kastre vald, Tartu maakond"; do
        ! grep -qxF "$line"$'\r' <<<"$rural" || Fail "Maa.dat still has \"$line\""
    done
    # Every other line as it was (the order may change: a line comes before those that hold
    # all its words).
    diff <(Text "$project/data/Maa.dat" | grep -v -e '^Aabra küla,' -e '^Aa küla,' -e '^Aadami küla,' | sort) \
        <(grep -v -e '^Aabra' -e '^Aa küla,' -e '^Aadami küla,' <<<"$rural" | sort) >/dev/null ||
        Fail "lines of units that did not change are not as they were"
    cmp -s "$project/data/Linnad.dat" "$data/Linnad.dat" || Fail "Linnad.dat changed"
    # The map names the former name and municipality, with the snapshot's date.
    json=$("$search" --dir "$data" --all --geojson aabra 2>/dev/null)
    grep -qF '"earlier":[{"date":"2018-09-01","name":"Aabra küla"}]' <<<"$json" ||
        Fail "the renamed unit's feature does not name its former name: $json"
    json=$("$search" --dir "$data" --all --geojson aa alutaguse 2>/dev/null)
    grep -qF '"earlier":[{"date":"2018-09-01","municipality":"Lüganuse vald"}]' <<<"$json" ||
        Fail "the moved unit's feature does not name its former municipality: $json"
    json=$("$search" --dir "$data" --all --geojson aadami 2>/dev/null)
    grep -qF '"as_of":"2018-09-01","now":"Alaküla"' <<<"$json" ||
        Fail "the gone unit's line does not lead to where its area went: $json"
    report=$data/changes/2026-12-01.txt
    for want in "gone: 1" "  1010 Aadami küla, Kastre vald, Tartu maakond; its place is now in Alaküla (1167)" \
        "renamed: 1" "  1005 Aabra küla -> Aabra-Uus küla" "moved to another municipality: 1" \
        "  1004 Aa küla: Lüganuse vald (0442) -> Alutaguse vald (0130)" "added: 0"; do
        grep -qxF "$want" "$report" || Fail "the report has no line \"$want\""
    done
    grep -qF "gone: 1" "$scratch/changed.log" || Fail "the report was not printed"
    grep -qF "Valid on **01.12.2026**" "$data/README.md" || Fail "README.md does not give the date"
    PointsInside "$data" "$scratch/changed-download" >/dev/null ||
        Fail "a point of the changed download lies outside its unit"
else
    Fail "the changed download was refused: $(cat "$scratch/changed.log")"
fi

# Bad downloads: refused, named, nothing changed.
Fresh bad
Download good 20261201
before=$(Fingerprint "$scratch/bad/data")
Refused() {  # WHAT EXPECTED-MESSAGE FOLDER
    local log=$scratch/bad.log
    if Update bad "$3" >"$log" 2>&1; then
        Fail "$1: accepted"
    elif ! grep -qF -- "$2" "$log"; then
        Fail "$1: the message does not say \"$2\": $(cat "$log")"
    fi
    [[ $(Fingerprint "$scratch/bad/data") == "$before" ]] || Fail "$1: the data folder changed"
    [[ -z $(find "$scratch/bad" -maxdepth 1 -name '.update-places.*') ]] || Fail "$1: scratch left"
}
Case() { rm -rf "$scratch/case" && cp -a "$scratch/good" "$scratch/case"; }

Case && rm "$scratch/case/maakond_shp.zip"
Refused "a missing zip" "maakond_shp.zip: missing" "$scratch/case"
for ext in shp dbf prj; do
    Case && zip -q -d "$scratch/case/omavalitsus_shp.zip" "*.$ext"
    want="omavalitsus_shp.zip: holds omavalitsus_20261201.shp without its .$ext"
    [[ $ext == shp ]] && want="omavalitsus_shp.zip: holds no omavalitsus_<YYYYMMDD>.shp"
    Refused "a zip without its .$ext" "$want" "$scratch/case"
done
Case && echo "not a zip" >"$scratch/case/asustusyksus_shp.zip"
Refused "a damaged zip" "asustusyksus_shp.zip: cannot be unpacked" "$scratch/case"
while IFS='|' read -r what changes want; do
    echo "$changes" >"$scratch/case.json"
    rm -rf "$scratch/case" && Download case 20261201 "$scratch/case.json"
    Refused "$what" "$want" "$scratch/case"
done <<'EOF'
a missing attribute|{"drop": ["ONIMI"]}|asustusyksus_20261201.dbf: has no attribute ONIMI
another projection|{"crs": "EPSG:3035"}|asustusyksus_20261201.prj: the coordinate system is neither L-EST97 (EPSG:3301) nor WGS84
duplicate unit codes|{"set": {"1005": {"AKOOD": "1004"}}}|asustusyksus_20261201.dbf: the unit code 1004 is given twice
a unit of no municipality|{"omit": ["0130"]}|asustusyksus_20261201.dbf: the unit Agusalu küla (1103) belongs to the municipality Alutaguse vald (0130), which omavalitsus does not hold
EOF
Fresh older
Download older-download 20180101
before=$(Fingerprint "$scratch/older/data")
if Update older "$scratch/older-download" >"$scratch/older.log" 2>&1; then
    Fail "downloads older than the data were accepted"
fi
[[ $(Fingerprint "$scratch/older/data") == "$before" ]] || Fail "older downloads changed the data"

if ((failures)); then
    echo "$failures failed" >&2
    exit 1
fi
echo "update-places: round trips, changes and bad downloads as expected"
