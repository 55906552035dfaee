#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The include check must fail on a copy of the sources where the search
# includes a window header, and where the settings store includes the search.
set -uo pipefail
here=$(dirname "$0")
src=${1:?usage: check-includes-catches.sh SRC_FOLDER}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

for wrong in 'search/SearchRun.cpp:#include "gui/WidgetText.h"' \
             'Paths/IniFile.cpp:#include "search/WordList.h"' \
             'PwAbout/PwAbout.cpp:#include "PwMain/PwMain.h"' \
             'PwMain/PwMain.h:#include "PwAbout/PwAbout.h"' \
             'os/FilesPosix.cpp:#include "Paths/IniFile.h"' \
             'Converts/Cp1257.cpp:#include <QString>'; do
    rm -rf "$scratch/src" && cp -r "$src" "$scratch/src"
    echo "${wrong#*:}" >>"$scratch/src/${wrong%%:*}"
    if "$here/check-includes.sh" "$scratch/src" >/dev/null; then
        echo "not caught: ${wrong%%:*} with ${wrong#*:}"
        exit 1
    fi
done
echo "every wrong-way include was caught"
