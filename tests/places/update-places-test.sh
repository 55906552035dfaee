#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tools/update-places.sh on downloads made here from the committed source, as the Land Board
# publishes them (L-EST97, Windows-1257, no code page file), with the same tools, dated after the
# data's own date and naming units as the data do:
#  - a round trip gives the same Linnad.dat and Maa.dat, byte for byte, and every point lies inside
#    its unit's area in the download; so does a download in WGS84, and one with capital file names
#    and its codes kept as numbers;
#  - a download with a rename, a move and a unit gone gives the new lines, a line for each old
#    one, the former name and municipality in the map, and the report;
#  - a data folder given relatively and through a link is the one renewed;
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

# The downloads' dates, after the data's own; a unit's field in the data's list, and its line.
was=$(tr -d '\r\n' <"$project/data/source/date.txt")
Day() { date -u -d "$was + $1 days" +%Y%m%d; }
Dashed() { echo "${1:0:4}-${1:4:2}-${1:6:2}"; }
asOf=$(date -u -d "$was" +%d.%m.%Y)
next=$(Day 1) later=$(Day 2)
Field() {  # CODE COLUMN
    awk -F, -v code="$1" -v column="$2" '
        NR == 1 { for (i = 1; i <= NF; i++) at[$i] = i; next }
        $at["AKOOD"] == code { print $at[column] }' "$project/data/source/asustusyksus.csv"
}
Line() {  # CODE
    local name municipality
    name=$(Field "$1" ANIMI) municipality=$(Field "$1" ONIMI)
    if [[ $name == "$municipality" ]]; then
        echo "$name, $(Field "$1" MNIMI)"
    else
        echo "$name, $municipality, $(Field "$1" MNIMI)"
    fi
}

# The round trip: in L-EST97, in WGS84, and with capital file names and the codes kept as
# numbers in the .dbf.
echo '{"crs": "wgs84"}' >"$scratch/wgs84.json"
echo '{"numeric": ["AKOOD", "OKOOD", "MKOOD"], "upper": true}' >"$scratch/odd.json"
for variant in grid wgs84 odd; do
    Fresh "$variant"
    Download "$variant-download" "$next" "$([[ $variant != grid ]] && echo "$scratch/$variant.json")"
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
    grep -q "^renamed: 0$" "$scratch/$variant/data/changes/$(Dashed "$next").txt" ||
        Fail "the round trip in $variant reports changes"
    [[ -f $scratch/$variant/data/source/asustusyksus-$was.csv ]] ||
        Fail "the round trip in $variant did not keep the lists it replaced"
done

# A rename (of 1005), a move (of 1004, to the municipality 0130) and a unit gone into its
# neighbour (1010 into 1167).
moveTo=$(awk -F, '$2 == "0130" { print $1 }' "$project/data/source/omavalitsus.csv")
renamed="Uus $(Field 1005 ANIMI)"
printf '{"rename": {"1005": "%s"}, "move": {"1004": ["%s", "0130"]}, "merge": {"1010": "1167"}}\n' \
    "$renamed" "$moveTo" >"$scratch/changes.json"
Fresh changed
Download changed-download "$later" "$scratch/changes.json"
if Update changed "$scratch/changed-download" >"$scratch/changed.log" 2>&1; then
    data=$scratch/changed/data
    rural=$(Text "$data/Maa.dat")
    newRename="$renamed, $(Field 1005 ONIMI), $(Field 1005 MNIMI)"
    newMove="$(Field 1004 ANIMI), $moveTo, $(Field 1004 MNIMI)"
    for line in "$newRename" "$(Line 1005) ($asOf seisuga), nüüd $newRename" "$newMove" \
        "$(Line 1004) ($asOf seisuga), nüüd $newMove" \
        "$(Line 1010) ($asOf seisuga), nüüd $(Line 1167)"; do
        grep -qxF "$line"$'\r' <<<"$rural" || Fail "Maa.dat has no line \"$line\""
    done
    for code in 1004 1005 1010; do
        ! grep -qxF "$(Line $code)"$'\r' <<<"$rural" || Fail "Maa.dat still has \"$(Line $code)\""
    done
    # Every other line as it was (the order may change: a line comes before those that hold
    # all its words).
    diff <(Text "$project/data/Maa.dat" |
        grep -vxF -e "$(Line 1004)"$'\r' -e "$(Line 1005)"$'\r' -e "$(Line 1010)"$'\r' | sort) \
        <(grep -vxF -e "$newRename"$'\r' -e "$newMove"$'\r' <<<"$rural" |
            grep -vF " ($asOf seisuga), " | sort) >/dev/null ||
        Fail "lines of units that did not change are not as they were"
    cmp -s "$project/data/Linnad.dat" "$data/Linnad.dat" || Fail "Linnad.dat changed"
    # The map names the former name and municipality, with the snapshot's date.
    json=$("$search" --dir "$data" --all --geojson "$newRename" 2>/dev/null)
    grep -qF "\"earlier\":[{\"date\":\"$was\",\"name\":\"$(Field 1005 ANIMI)\"}]" <<<"$json" ||
        Fail "the renamed unit's feature does not name its former name: $json"
    json=$("$search" --dir "$data" --all --geojson "$newMove" 2>/dev/null)
    grep -qF "\"earlier\":[{\"date\":\"$was\",\"municipality\":\"$(Field 1004 ONIMI)\"}]" <<<"$json" ||
        Fail "the moved unit's feature does not name its former municipality: $json"
    json=$("$search" --dir "$data" --all --geojson "$(Line 1010)" 2>/dev/null)
    grep -qF "\"as_of\":\"$was\",\"now\":\"$(Field 1167 ANIMI)\"" <<<"$json" ||
        Fail "the gone unit's line does not lead to where its area went: $json"
    report=$data/changes/$(Dashed "$later").txt
    for want in "gone: 1" "  1010 $(Line 1010); its place is now in $(Field 1167 ANIMI) (1167)" \
        "renamed: 1" "  1005 $(Field 1005 ANIMI) -> $renamed" "moved to another municipality: 1" \
        "  1004 $(Field 1004 ANIMI): $(Field 1004 ONIMI) ($(Field 1004 OKOOD)) -> $moveTo (0130)" \
        "added: 0"; do
        grep -qxF "$want" "$report" || Fail "the report has no line \"$want\""
    done
    grep -qF "gone: 1" "$scratch/changed.log" || Fail "the report was not printed"
    grep -qF "Valid on **$(date -u -d "$later" +%d.%m.%Y)**" "$data/README.md" ||
        Fail "README.md does not give the date"
    PointsInside "$data" "$scratch/changed-download" >/dev/null ||
        Fail "a point of the changed download lies outside its unit"
else
    Fail "the changed download was refused: $(cat "$scratch/changed.log")"
fi

# The data folder given relative to the folder the command runs in, and through a link: the
# folder the link leads to is renewed, not the project's.
Fresh relative
mkdir -p "$scratch/relative/real" && mv "$scratch/relative/data" "$scratch/relative/real/data"
ln -s real/data "$scratch/relative/data"
projectBefore=$(Fingerprint "$project/data")
if (cd "$scratch/relative" && PINDORA_DATA=data PINDORA_MAKE_CATALOGUE=$catalogue \
    "$project/tools/update-places.sh" "$scratch/grid-download") >"$scratch/relative.log" 2>&1; then
    [[ -L $scratch/relative/data ]] || Fail "the link to the data folder was replaced"
    [[ -f $scratch/relative/real/data/changes/$(Dashed "$next").txt ]] ||
        Fail "the folder the link leads to was not renewed"
else
    Fail "a relative data folder was refused: $(cat "$scratch/relative.log")"
fi
[[ $(Fingerprint "$project/data") == "$projectBefore" ]] || Fail "the project's data/ changed"

# Bad downloads: refused, named, nothing changed.
Fresh bad
Download good "$later"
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
    want="omavalitsus_shp.zip: holds omavalitsus_$later.shp without its .$ext"
    [[ $ext == shp ]] && want="omavalitsus_shp.zip: holds no omavalitsus_<YYYYMMDD>.shp"
    Refused "a zip without its .$ext" "$want" "$scratch/case"
done
Case && echo "not a zip" >"$scratch/case/asustusyksus_shp.zip"
Refused "a damaged zip" "asustusyksus_shp.zip: cannot be unpacked" "$scratch/case"
# The first unit of the municipality 0130, which the last case leaves out.
first=$(awk -F, '$5 == "0130" { print $2 " " $1 }' "$project/data/source/asustusyksus.csv" |
    sort | head -n 1)
while IFS='|' read -r what changes want; do
    echo "$changes" >"$scratch/case.json"
    rm -rf "$scratch/case" && Download case "$later" "$scratch/case.json"
    Refused "$what" "$want" "$scratch/case"
done <<CASES
a missing attribute|{"drop": ["ONIMI"]}|asustusyksus_$later.dbf: has no attribute ONIMI
another projection|{"crs": "EPSG:3035"}|asustusyksus_$later.prj: the coordinate system is neither L-EST97 (EPSG:3301) nor WGS84
duplicate unit codes|{"set": {"1005": {"AKOOD": "1004"}}}|asustusyksus_$later.dbf: the unit code 1004 is given twice
a unit of no municipality|{"omit": ["0130"]}|asustusyksus_$later.dbf: the unit ${first#* } (${first%% *}) belongs to the municipality $moveTo (0130), which omavalitsus does not hold
CASES
# Downloads of the data's own date, or older.
for day in 0 -1; do
    rm -rf "$scratch/case" && Download case "$(Day $day)"
    Refused "downloads of $(Day $day)" "not later than the data's own date, $was" "$scratch/case"
done

if ((failures)); then
    echo "$failures failed" >&2
    exit 1
fi
echo "update-places: round trips, changes, a linked folder and bad downloads as expected"
