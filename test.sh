#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Pindora with its tests when needed and runs every test: the format check, the whole
# suite, then again under AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz target
# for a few seconds (where clang is installed).
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh tests build
tools/check-format.sh
ctest --test-dir build --output-on-failure -j2

tools/setup.sh tests build-sanitize -DPINDORA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
ctest --test-dir build-sanitize --output-on-failure -j2

if command -v clang++ >/dev/null; then
    fuzz/run.sh 5
else
    echo "clang++ not found: the fuzz targets were not run" >&2
fi
