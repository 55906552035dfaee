#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window tests (tests/gui) built for Windows and run under Wine on Qt's offscreen platform,
# where Qt for Windows is in the cache. Without it they are not run, and the output says so:
# building Qt takes about an hour, which a test run does not spend unless asked to.
#
#   tools/windows/window-tests.sh              runs them when Qt for Windows is in the cache
#   tools/windows/window-tests.sh QT-FOLDER    with the Qt for Windows installed there
#   tools/windows/window-tests.sh --build-qt   builds Qt into the cache first when it is missing
#
# The build is build-windows/ (the `windows` preset, with the tests switched on; tools/windows/
# build.sh switches them off again without building anything twice), the Wine prefix its wine/.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD

if [[ ${1:-} == --build-qt ]]; then
    qt=$(tools/windows/build-qt.sh | tail -n 1)
elif [[ -n ${1:-} ]]; then
    qt=$1
    [[ -f $qt/lib/cmake/Qt6/qt.toolchain.cmake ]] ||
        { echo "Windows window tests: not run: no Qt for Windows in $qt"; exit 0; }
elif ! qt=$(tools/windows/build-qt.sh --where); then
    echo "Windows window tests: not run: Qt for Windows not in the cache" \
        "(tools/windows/window-tests.sh --build-qt builds it, in about an hour)"
    exit 0
fi
tools/windows/setup-toolchain.sh core

build=$root/build-windows
cmake --preset windows -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DPINDORA_TESTS=ON >/dev/null
mapfile -t tests < <(for source in tests/gui/*Test.cpp; do basename "$source" .cpp; done)
cmake --build --preset windows --target "${tests[@]}" pindora pindora-search

WINEPREFIX=$(tools/windows/wine-prefix.sh "$build/wine")
export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine's services started before ctest: started by the first test they would hold its output
# open, and ctest would wait for them until the test timed out.
wineserver --persistent || true  # fails when one already serves this prefix
trap 'wineserver --kill 2>/dev/null || true' EXIT
wine cmd.exe /c exit >/dev/null 2>&1 </dev/null
# With them, the check of the program files themselves (tests/windows).
pattern="^($(IFS='|'; echo "${tests[*]}")|windows_program_files)\$"
status=0
ctest --test-dir "$build" --output-on-failure --timeout 120 -R "$pattern" || status=$?
if ((status == 0)); then
    echo "Windows window tests: ran, ${#tests[@]} test programs passed under Wine"
else
    echo "Windows window tests: ran, and some failed (above)"
fi
exit $status
