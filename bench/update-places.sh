#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# How long renewing the place data takes (tools/update-places.sh), on two cores, for downloads
# made from the committed source: as they are, and with a point every 8 m of every border, off the
# straight line by up to half a metre, which is about the size of the Land Board's downloads at
# full resolution (some 9 million points of settlement borders). Prints each step's seconds and
# the whole, and how much of it went to mapshaper.
#
#   bench/update-places.sh [CORES]     (CORES: the cores to run on, taskset's list; 0,1 unless given)
set -euo pipefail
cd "$(dirname "$0")/.."
cores=${1:-0,1}
. tools/lib.sh
PlaceTools
cmake --preset default >/dev/null
cmake --build --preset default --target make-catalogue >/dev/null
work=${TMPDIR:-/tmp}/pindora-update-places-bench
mkdir -p "$work"
echo '{"densify": 8}' >"$work/dense.json"
for variant in shipped dense; do
    if [[ ! -f $work/$variant/asustusyksus_shp.zip ]]; then
        node --max-old-space-size=8192 tools/places/make-download.mjs data/source "$work/$variant" \
            20261201 $([[ $variant == dense ]] && echo "$work/dense.json")
    fi
    rm -rf "$work/data" && cp -a data "$work/data"
    points=$(unzip -p "$work/$variant/asustusyksus_shp.zip" '*.shp' | wc -c)
    echo "== $variant: asustusyksus .shp of $((points / 1000000)) MB (about $((points / 16 / 1000)) thousand points), on cores $cores"
    start=$EPOCHREALTIME
    PINDORA_TIMINGS=1 PINDORA_DATA=$work/data PINDORA_MAKE_CATALOGUE=$PWD/build/bin/make-catalogue \
        taskset -c "$cores" tools/update-places.sh "$work/$variant" | sed -n '/^unpacking\|^reading\|^keeping\|^making\|^checking/p'
    awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%-40s %6.2f s\n", "the whole renewal", b - a }'
done
rm -rf "$work/data"
