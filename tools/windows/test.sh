#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the core tests and pindora-search for Windows with MinGW (the windows-core preset, in
# build-windows-core/) and runs them under Wine, then the window tests where Qt for Windows has
# been built. Says plainly which of them ran. Builds no Qt: tools/windows/build-qt.sh does.
set -euo pipefail
cd "$(dirname "$0")/../.."

tools/windows/setup-toolchain.sh core

# A Wine prefix of the project's own, made once; Wine's own messages left out.
WINEPREFIX=$(tools/windows/wine-prefix.sh "${WINEPREFIX:-$HOME/.cache/pindora/wine}")
export WINEPREFIX WINEDEBUG=-all
# One Wine server for all the runs, with Wine's own services started now: started by the first
# test they would hold its output open, and ctest would wait for them. All end with this script.
wineserver --persistent || true  # fails when one already serves this prefix
trap 'wineserver --kill 2>/dev/null || true' EXIT
wine cmd.exe /c exit >/dev/null 2>&1 </dev/null

cmake --preset windows-core >/dev/null
cmake --build --preset windows-core --target core_tests pindora-search
ctest --preset windows-core
# What the run said, from its log: how many passed, and which were skipped and why.
log=build-windows-core/Testing/Temporary/LastTest.log
passed=$(grep -oE '^\[  PASSED  \] [0-9]+' "$log" | grep -oE '[0-9]+$' | tail -1)
skipped=$(grep -oE '^\[  SKIPPED \] [0-9]+ test' "$log" | grep -oE '[0-9]+' | tail -1)
echo "Windows core tests: ran under Wine (${passed:-0} passed, ${skipped:-0} skipped as" \
    "POSIX-only: their reasons are in $log)"

# The window tests need Qt for Windows from the cache (tools/windows/build-qt.sh builds it
# once, in about an hour, which a test run does not spend); tools/windows/window-tests.sh builds
# and runs them under Wine.
qt=${PINDORA_WINDOWS_QT:-$HOME/.cache/pindora/qt-6.4.2-mingw}
if [[ -f $qt/lib/cmake/Qt6/qt.toolchain.cmake ]]; then
    tools/windows/window-tests.sh "$qt"
else
    echo "Windows window tests: not run, Qt for Windows is not in $qt" \
        "(tools/windows/build-qt.sh builds it)"
fi
