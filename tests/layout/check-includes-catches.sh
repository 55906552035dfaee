#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The include check must fail on a copy of the sources with one fault each: an include that runs
# the wrong way, a core folder that uses Qt, an include without its folder, a folder the table of
# the layers does not name, and a table that names a folder it has no row for.
#
#   check-includes-catches.sh SRC_FOLDER [README]
set -uo pipefail
here=$(dirname "$0")
src=${1:?usage: check-includes-catches.sh SRC_FOLDER [README]}
readme=${2:-$src/../README.md}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fresh() {
    rm -rf "$scratch/src" && cp -r "$src" "$scratch/src" && cp "$readme" "$scratch/README.md"
}

# The unchanged copy passes, so that each fault below is what fails its copy.
fresh
"$here/check-includes.sh" "$scratch/src" "$scratch/README.md" >/dev/null ||
    { echo "the unchanged sources fail the check"; exit 1; }

for wrong in 'search/SearchRun.cpp:#include "gui/WidgetText.h"' \
             'Paths/IniFile.cpp:#include "search/WordList.h"' \
             'PwAbout/PwAbout.cpp:#include "PwMain/PwMain.h"' \
             'PwMain/PwMain.h:#include "PwAbout/PwAbout.h"' \
             'mappane/MapPane.cpp:#include "PwMain/ResultEdit.h"' \
             'os/FilesPosix.cpp:#include "Paths/IniFile.h"' \
             'map/PlaceMap.cpp:#include "gui/Links.h"' \
             'main/pindora.cpp:#include "tests/support/ScratchDir.h"' \
             'main/pindora-search.cpp:#include "CommandLine.h"' \
             'Converts/Cp1257.cpp:#include <QString>' \
             'map/PlaceMap.h:#include <QPointF>'; do
    fresh
    echo "${wrong#*:}" >>"$scratch/src/${wrong%%:*}"
    if "$here/check-includes.sh" "$scratch/src" "$scratch/README.md" >/dev/null; then
        echo "not caught: ${wrong%%:*} with ${wrong#*:}"
        exit 1
    fi
done

fresh
mkdir "$scratch/src/extra" && touch "$scratch/src/extra/Extra.cpp"
if "$here/check-includes.sh" "$scratch/src" "$scratch/README.md" >/dev/null; then
    echo "not caught: a folder of src/ without a row in the table"
    exit 1
fi
fresh
sed -i 's/^\(| `src\/PwAbout` | .* | `gui\)` |$/\1`, `extra` |/' "$scratch/README.md"
grep -q '`extra`' "$scratch/README.md" || { echo "could not name an unknown folder in the table"; exit 1; }
if "$here/check-includes.sh" "$scratch/src" "$scratch/README.md" >/dev/null; then
    echo "not caught: a table that names a folder with no row"
    exit 1
fi
echo "every wrong-way include, folder and table was caught"
