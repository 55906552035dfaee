#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the core tests and pindora-search for Windows with MinGW (the windows-core preset, in
# build-windows-core/) and runs them under Wine, then the window tests and the installed package's
# test where Qt for Windows has been built. All run in one Wine session (tools/lib.sh): a prefix
# whose user is "Jüri Õun", with the programs in C:\Kohad ja Nimed\Tõnu\Pindora. Says plainly which
# of them ran. Builds no Qt: tools/windows/build-qt.sh does.
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/lib.sh

tools/windows/setup-toolchain.sh core
cmake --preset windows-core >/dev/null
cmake --build --preset windows-core --target core_tests pindora-search

WineSession build-windows-core/bin
ctest --preset windows-core
# What the run said, from its log: how many passed, and which were skipped and why.
log=build-windows-core/Testing/Temporary/LastTest.log
passed=$(grep -oE '^\[  PASSED  \] [0-9]+' "$log" | grep -oE '[0-9]+$' | tail -1)
skipped=$(grep -oE '^\[  SKIPPED \] [0-9]+ test' "$log" | grep -oE '[0-9]+' | tail -1)
echo "Windows core tests: ran under Wine as $USER (${passed:-0} passed, ${skipped:-0} skipped" \
    "as POSIX-only: their reasons are in $log)"

# The window tests and the package need Qt for Windows from the cache (tools/windows/build-qt.sh
# builds it once, in about an hour, which a test run does not spend).
if QtForWindows "Windows window tests and package test" >/dev/null; then
    tools/windows/window-tests.sh
    tools/windows/package-test.sh
fi
