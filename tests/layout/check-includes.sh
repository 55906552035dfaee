#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that every include between the program's folders runs the way the
# layers allow, and that the core folders use no window toolkit. The build
# already refuses most wrong-way includes; this names the offending line.
set -uo pipefail
src=${1:?usage: check-includes.sh SRC_FOLDER}

# The folders each folder may include besides its own.
declare -A allowed=(
    [Converts]=""
    [base]=""
    [os]=""
    [search]="base Converts os"
    [Paths]="base os"
    [map]="base os"
    [gui]="Paths Converts base os"
    [PwAbout]="gui Paths Converts base os"
    [PwMain]="PwAbout gui Paths Converts base search os map"
    [main]="PwMain PwAbout gui Paths Converts base search os map"
)
core="Converts base os search Paths map"

failures=0
for folder in "${!allowed[@]}"; do
    [[ -d $src/$folder ]] || { echo "missing folder $src/$folder"; failures=1; continue; }
    while IFS= read -r hit; do
        file=${hit%%:*}
        rest=${hit#*:}
        line=${rest%%:*}
        included=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$rest")
        [[ $included == "$folder" ]] && continue
        if [[ " ${allowed[$folder]} " != *" $included "* ]]; then
            echo "$file:$line: $folder may not include $included"
            failures=1
        fi
    done < <(grep -n '#include "[^/"]*/' "$src/$folder"/*.h "$src/$folder"/*.cpp 2>/dev/null)
    # The main window's header stays free of the About window, so that the
    # About window could never need it back.
    if [[ $folder == PwMain ]] && grep -n '#include "PwAbout/' "$src"/PwMain/*.h; then
        echo "PwMain headers may not include PwAbout"
        failures=1
    fi
    if [[ " $core " == *" $folder "* ]] && grep -nE '#include <Q' "$src/$folder"/*.h "$src/$folder"/*.cpp; then
        echo "$folder is part of the core and may not use Qt"
        failures=1
    fi
done
exit $failures
