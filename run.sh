#!/usr/bin/env bash
# Builds Pindora when needed and starts the desktop program.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh build
exec build/bin/pindora "$@"
