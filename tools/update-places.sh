#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Renews the place data from the Land Board's downloads, in one step:
#
#   tools/update-places.sh FOLDER
#
# FOLDER holds the three downloads as published: asustusyksus_shp.zip, omavalitsus_shp.zip and
# maakond_shp.zip, each with <name>_<YYYYMMDD>.shp, .shx, .dbf and .prj (the date is the data's
# validity date). Their lists and simplified areas become data/source (tools/places/convert.mjs),
# the lists they replace are kept there as the snapshot of their date, and Linnad.dat, Maa.dat and
# Kaart.dat are generated anew (make-catalogue), with a line for each unit that changed since an
# earlier snapshot; each unit's point is checked to lie inside its area as published
# (tools/places/check-points.mjs). What changed since the snapshot it replaces is printed and kept
# in data/changes/<date>.txt. Everything is made in a scratch folder first; data/ changes only
# when all of it succeeded, and then at once. A bad download is refused with the file and what is
# wrong with it, and a non-zero exit.
#
# The tests point it elsewhere: PINDORA_DATA, the data folder to renew (data/ of the project
# unless set), and PINDORA_MAKE_CATALOGUE, a make-catalogue already built (else it is built in
# build/). PINDORA_TIMINGS=1 prints the seconds each step took (bench/update-places.sh).
set -euo pipefail
if [[ $# -ne 1 ]]; then
    echo "usage: tools/update-places.sh FOLDER" >&2
    exit 2
fi
downloads=$(cd "$1" 2>/dev/null && pwd) || { echo "$1: no such folder" >&2; exit 1; }
# The folders as given, from the folder the command runs in, before it moves to the project's.
data=${PINDORA_DATA:-}
if [[ -n $data ]]; then
    data=$(cd "$data" 2>/dev/null && pwd -P) || { echo "$PINDORA_DATA: no such folder" >&2; exit 1; }
fi
catalogue=${PINDORA_MAKE_CATALOGUE:-}
[[ -z $catalogue || $catalogue == /* ]] || catalogue=$PWD/$catalogue
cd "$(dirname "$0")/.."
root=$PWD
. tools/lib.sh

Fail() {
    echo "update-places: $*" >&2
    exit 1
}

# The date "01.09.2018" of "2018-09-01", and the Land Board's name on a date.
DayMonthYear() { echo "${1:8:2}.${1:5:2}.${1:0:4}"; }
Publisher() { if [[ $1 < 2025-01-01 ]]; then echo "Maa-amet"; else echo "Maa- ja Ruumiamet"; fi; }

# The part of data/README.md between its "data:" marks, which says what the files hold: written
# anew from the files of the data folder DATA, valid on DATE.
#   Describe DATA DATE
Describe() {
    local data=$1 date=$2 block snapshots="" file
    for file in "$data"/source/asustusyksus-*.csv; do
        file=${file##*/asustusyksus-}
        file=${file%.csv}
        [[ $file == 2017-10-15 ]] || snapshots+="${snapshots:+, }$(DayMonthYear "$file")"
    done
    block=$(
        echo "<!-- data: begin (written by tools/update-places.sh) -->"
        echo "Valid on **$(DayMonthYear "$date")**: the Estonian Administrative and Settlement"
        echo "Classification (EHAK) of the Estonian Land Board ($(Publisher "$date")), validity date"
        echo "$(DayMonthYear "$date"), with $(($(wc -l <"$data/source/asustusyksus.csv") - 1)) settlement units and"
        echo "$(($(wc -l <"$data/source/omavalitsus.csv") - 1)) municipalities; \`Linnad.dat\` holds $(tr -cd '\n' <"$data/Linnad.dat" | wc -c) lines"
        echo "and \`Maa.dat\` $(tr -cd '\n' <"$data/Maa.dat" | wc -c). The municipalities before the 2017 reform are those"
        echo "of 15.10.2017 (Maa-amet)${snapshots:+; the earlier snapshots kept, whose changed units have lines of their own: $snapshots}."
        echo "<!-- data: end -->"
    )
    awk -v block="$block" '
        /^<!-- data: begin/ { print block; skip = 1; next }
        /^<!-- data: end/ { skip = 0; next }
        !skip { print }' "$data/README.md" >"$data/README.md.new"
    mv "$data/README.md.new" "$data/README.md"
}

# Runs a step, and keeps the seconds it took for PINDORA_TIMINGS.
timings=""
Timed() {
    local what=$1 start=$EPOCHREALTIME status=0
    shift
    "$@" || status=$?
    timings+=$(awk -v what="$what" -v a="$start" -v b="$EPOCHREALTIME" \
        'BEGIN { printf "%-40s %6.2f s", what, b - a }')$'\n'
    return $status
}

names=(asustusyksus omavalitsus maakond)
for name in "${names[@]}"; do
    [[ -f $downloads/${name}_shp.zip ]] || Fail "$downloads/${name}_shp.zip: missing"
done

# The real folder, should data/ be a link: the new one takes its place.
[[ -n $data ]] || data=$(cd data && pwd -P)
[[ -f $data/source/date.txt ]] || Fail "$data holds no place data (source/date.txt)"

PlaceTools
if [[ -z $catalogue ]]; then
    InstallPackages cmake ninja-build g++ qt6-base-dev libgl-dev nlohmann-json3-dev
    cmake --preset default >/dev/null
    cmake --build --preset default --target make-catalogue >/dev/null
    catalogue=$root/build/bin/make-catalogue
fi

# Beside the data folder, so that the new one takes its place by a rename.
scratch=$(mktemp -d "$(dirname "$data")/.update-places.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

for name in "${names[@]}"; do
    mkdir -p "$scratch/in/$name"
    Timed "unpacking $name" unzip -q -o "$downloads/${name}_shp.zip" -d "$scratch/in/$name" \
        2>"$scratch/unzip.log" ||
        Fail "$downloads/${name}_shp.zip: cannot be unpacked ($(head -n 1 "$scratch/unzip.log"))"
done

mkdir -p "$scratch/new"
Timed "reading the shapefiles (mapshaper)" \
    node tools/places/convert.mjs "$scratch/in" "$scratch/new" 2>"$scratch/convert.log" ||
    Fail "$(cat "$scratch/convert.log")"

was=$(tr -d '\r\n' <"$data/source/date.txt")
now=$(tr -d '\r\n' <"$scratch/new/date.txt")
[[ $now > $was ]] || Fail "the downloads are of $now, not later than the data's own date, $was"

# The new data/ beside the old one: the lists it replaces kept as their date's snapshot, with each
# unit's point as the map has it; the new lists in their place.
cp -a "$data" "$scratch/data"
staged=$scratch/data
mkdir -p "$scratch/old"
Timed "keeping the snapshot of $was" "$catalogue" --archive "$staged/source" "$data/source" \
    "$scratch/old" >/dev/null 2>"$scratch/archive.log" ||
    Fail "the lists of $was could not be kept as a snapshot: $(cat "$scratch/archive.log")"
for file in asustusyksus.csv omavalitsus.csv maakond.csv asustusyksus.topo.json date.txt; do
    cp "$scratch/new/$file" "$staged/source/$file"
done
# The municipalities' points come with their list; their areas are the union of their units'.
rm -f "$staged/source/omavalitsus.topo.json"

Timed "making the catalogue and the map" "$catalogue" --report "$scratch/report.txt" \
    --points "$scratch/points.csv" "$staged/source" "$staged" >/dev/null 2>"$scratch/catalogue.log" ||
    Fail "the catalogue could not be made: $(cat "$scratch/catalogue.log")"
Timed "checking the points (mapshaper)" node tools/places/check-points.mjs "$scratch/in" \
    "$scratch/points.csv" >/dev/null 2>"$scratch/points.log" || Fail "$(cat "$scratch/points.log")"
mkdir -p "$staged/changes"
cp "$scratch/report.txt" "$staged/changes/$now.txt"
Describe "$staged" "$now"

# One step: the old data/ out, the new one in. From here the scratch folder holds the only copy
# of the old data until the new one is in place, so it is no longer removed on the way out.
trap - EXIT
mv "$data" "$scratch/data.old"
mv "$staged" "$data" || {
    mv "$scratch/data.old" "$data"
    Fail "the new data could not take the old one's place"
}
rm -rf "$scratch"
cat "$data/changes/$now.txt"
echo "$data renewed from the downloads of $now; the report is in changes/$now.txt"
[[ -z ${PINDORA_TIMINGS:-} ]] || printf '%s' "$timings"
