#!/usr/bin/env bash
# Builds Pindora with its tests when needed and runs every test: the whole suite, then again
# under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh tests build
ctest --test-dir build --output-on-failure -j2

tools/setup.sh tests build-sanitize -DPINDORA_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
ctest --test-dir build-sanitize --output-on-failure -j2
