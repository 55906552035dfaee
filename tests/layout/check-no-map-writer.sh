#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The programs read the map file and never write one: none of them holds a function of the map's
# writer library. Each program must hold the map's reader (MapFile::Find), so that a program
# without symbols cannot pass unchecked.
#
#   check-no-map-writer.sh NM WRITER-LIBRARY PROGRAM...
set -euo pipefail
nm=${1:?usage: check-no-map-writer.sh NM WRITER-LIBRARY PROGRAM...}
library=${2:?usage: check-no-map-writer.sh NM WRITER-LIBRARY PROGRAM...}
shift 2
# The program's own functions that the writer's code defines: not the inline ones it shares with
# others, nor what the compiler adds to every object (a sanitizer's constructors).
functions() {
    "$nm" -C --defined-only "$1" |
        awk '$2 == "T" || $2 == "t" { $1 = ""; $2 = ""; name = substr($0, 3); if (name ~ /^pindora::/) print name }' |
        sort -u
}
writer=$(functions "$library")
grep -q 'pindora::map::EncodeMap' <<<"$writer" || { echo "$library: no EncodeMap in it"; exit 1; }
status=0
for program in "$@"; do
    held=$(functions "$program")
    grep -q 'pindora::map::MapFile::Find' <<<"$held" ||
        { echo "$program: holds no map reader to check against"; status=1; continue; }
    if both=$(comm -12 <(echo "$writer") <(echo "$held")) && [[ -n $both ]]; then
        echo "$program holds the map writer's functions:"
        echo "$both"
        status=1
    fi
done
exit $status
