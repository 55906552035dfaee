#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the desktop program when needed (without the tests) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh program default
exec build/bin/pindora "$@"
