#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that every include between the program's folders runs the way the layers allow, and that
# the core folders use no window toolkit. The layers are the table of README.md ("The code"): each
# row of a `src/NAME` folder names in its "uses" column the folders NAME may include, in backticks,
# and what they use in turn; one followed by "in its `.cpp`" only from NAME's .cpp files and not in
# turn; "Qt" there means that NAME uses Qt. The build already refuses most wrong-way includes; this
# names the offending line.
#
#   check-includes.sh SRC_FOLDER [README]   (README.md beside SRC_FOLDER unless named)
set -uo pipefail
src=${1:?usage: check-includes.sh SRC_FOLDER [README]}
readme=${2:-$src/../README.md}
[[ -f $readme ]] || { echo "no table of the layers: $readme is missing"; exit 1; }

declare -A uses=()     # folder -> the folders its headers and .cpp files may include
declare -A cppUses=()  # folder -> those only its .cpp files may include
declare -A qt=()       # folder -> 1 when it uses Qt itself
while IFS='|' read -r _ folder _ cell _; do
    folder=${folder//[ \`]/}
    folder=${folder#src/}
    uses[$folder]=""
    cppUses[$folder]=""
    [[ $cell == *Qt* ]] && qt[$folder]=1
    while [[ $cell =~ \`([A-Za-z]+)\`( in its \`\.cpp\`)?(.*) ]]; do
        if [[ -n ${BASH_REMATCH[2]} ]]; then
            cppUses[$folder]+=" ${BASH_REMATCH[1]}"
        else
            uses[$folder]+=" ${BASH_REMATCH[1]}"
        fi
        cell=${BASH_REMATCH[3]}
    done
done < <(grep -E '^\| `src/[A-Za-z]+` \|' "$readme")
((${#uses[@]})) || { echo "$readme has no rows of src/ folders"; exit 1; }

failures=0
for folder in "${!uses[@]}"; do
    for used in ${uses[$folder]} ${cppUses[$folder]}; do
        [[ -v "uses[$used]" ]] || { echo "$folder uses $used, which has no row"; failures=1; }
    done
done
for dir in "$src"/*/; do
    dir=$(basename "$dir")
    [[ -v "uses[$dir]" ]] || { echo "src/$dir has no row in the table of $readme"; failures=1; }
done
((failures == 0)) || exit 1

# What a folder reaches through the folders it uses, and what those use in turn.
reach() {
    local seen=" " queue=("$@") next
    while ((${#queue[@]})); do
        next=${queue[0]}
        queue=("${queue[@]:1}")
        [[ $seen == *" $next "* ]] && continue
        seen+="$next "
        queue+=(${uses[$next]})
    done
    echo "$seen"
}

for folder in "${!uses[@]}"; do
    [[ -d $src/$folder ]] || { echo "missing folder $src/$folder"; failures=1; continue; }
    headerReach=$(reach ${uses[$folder]})
    cppReach="$headerReach $(reach ${cppUses[$folder]})"
    for file in "$src/$folder"/*.h "$src/$folder"/*.cpp; do
        [[ -f $file ]] || continue
        allowed=$headerReach
        [[ $file == *.cpp ]] && allowed=$cppReach
        while IFS=: read -r line text; do
            if [[ ! $text =~ \#include\ \"([^/\"]+)/ ]]; then
                echo "$file:$line: include without its folder (write \"FOLDER/NAME.h\"): $text"
                failures=1
                continue
            fi
            included=${BASH_REMATCH[1]}
            [[ $included == "$folder" || " $allowed " == *" $included "* ]] && continue
            echo "$file:$line: $folder may not include $included"
            failures=1
        done < <(grep -n '#include "' "$file")
    done
    usesQt=${qt[$folder]:-}
    for used in $cppReach; do [[ -n ${qt[$used]:-} ]] && usesQt=1; done
    if [[ -z $usesQt ]] && grep -nE '#include <Q' "$src/$folder"/*.h "$src/$folder"/*.cpp 2>/dev/null; then
        echo "$folder is part of the core and may not use Qt"
        failures=1
    fi
done
exit $failures
