#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a Windows program under Wine: the tests' emulator (cmake/mingw-w64-x86_64.cmake). In a Wine
# session of tools/lib.sh (WineSession), whose folder C:\Kohad ja Nimed\Tõnu\Pindora leads to the
# folder of the built programs, a program of that folder runs from there, so that the program's
# own folder has Estonian letters and blanks too; any other as it lies.
#
#   tools/windows/wine-run.sh PROGRAM [ARGUMENTS...]
set -euo pipefail
program=$1
shift
link=${PINDORA_WINE_PROGRAMS:-}
if [[ -n $link && -d $link && $(cd "$(dirname "$program")" && pwd -P) == $(cd "$link" && pwd -P) ]]
then
    program=$link/$(basename "$program")
fi
exec wine "$program" "$@"
