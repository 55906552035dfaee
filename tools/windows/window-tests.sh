#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window tests (tests/gui) built for Windows and run under Wine on Qt's offscreen platform, in
# the Wine session of tools/lib.sh, where Qt for Windows is in the cache. Without it they are not
# run, and the output says so: building Qt takes about an hour, which a test run does not spend
# unless asked to.
#
#   tools/windows/window-tests.sh              runs them when Qt for Windows is in the cache
#   tools/windows/window-tests.sh --build-qt   builds Qt into the cache first when it is missing
#
# The build is build-windows/ (the `windows` preset, with the tests switched on; tools/windows/
# build.sh switches them off again without building anything twice).
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/lib.sh

if [[ ${1:-} == --build-qt ]]; then
    qt=$(tools/windows/build-qt.sh | tail -n 1)
else
    qt=$(QtForWindows "Windows window tests") || exit 0
fi
tools/windows/setup-toolchain.sh core

mapfile -t tests < <(for source in tests/gui/*Test.cpp; do basename "$source" .cpp; done)
BuildForWindows "$qt" -DPINDORA_TESTS=ON -- "${tests[@]}" pindora pindora-search

WineSession build-windows/bin
# With them, the check of the program files themselves (tests/windows).
pattern="^($(IFS='|'; echo "${tests[*]}")|windows_program_files)\$"
status=0
ctest --test-dir build-windows --output-on-failure --timeout 120 -R "$pattern" || status=$?
if ((status == 0)); then
    echo "Windows window tests: ran as $USER, ${#tests[@]} test programs passed under Wine"
else
    echo "Windows window tests: ran, and some failed (above)"
fi
exit $status
