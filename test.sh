#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Pindora with its tests when needed and runs every test: the format check, the whole
# suite, then again under AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz target
# for a few seconds (where clang is installed), then the core tests built for Windows, under Wine,
# and the window tests and the installer's test too where Qt for Windows is in the cache
# (tools/windows/test.sh).
set -euo pipefail
cd "$(dirname "$0")"
# The builds are the presets of CMakePresets.json: default (build/), sanitize (build-sanitize/)
# and fuzz (build-fuzz/, through fuzz/run.sh).
tools/setup.sh tests default
tools/check-format.sh
ctest --preset default

tools/setup.sh tests sanitize
ctest --preset sanitize

if command -v clang++ >/dev/null; then
    fuzz/run.sh 5
else
    echo "clang++ not found: the fuzz targets were not run" >&2
fi

tools/windows/test.sh
