#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes a Wine prefix for running the Windows builds and their tests, when it is not there yet,
# and prints its path. Its user is "Jüri Õun" (tools/lib.sh's WineEnvironment), so that every
# per-user folder, the roaming settings folder and the temporary folder among them, holds Estonian
# letters and a blank, as many of Pindora's users' folders do. Wine has no Arial,
# and the windows are laid out for Arial's widths: the prefix takes Liberation Sans for it
# (fonts-liberation2, the same widths), as the Linux build does. Real Windows has Arial; this is
# for the tests only.
#
#   tools/windows/wine-prefix.sh FOLDER
set -euo pipefail
. "$(dirname "$0")/../lib.sh"
prefix=${1:?usage: $0 FOLDER}
mkdir -p "$prefix"
prefix=$(cd "$prefix" && pwd)
WineEnvironment "$prefix"
if [[ ! -f $prefix/.pindora-ready || $(cat "$prefix/.pindora-ready") != "$USER" ]]; then
    # Without the 32-bit Wine (not needed here) wineboot complains and fails, yet makes the prefix
    # all the same: what counts is what the prefix holds afterwards.
    wineboot --init >/dev/null 2>&1 || true
    wine reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /t REG_SZ \
        /d 'Liberation Sans' /f >/dev/null 2>&1 || true
    wineserver --wait
    grep -q '"Arial"="Liberation Sans"' "$prefix/user.reg" && [[ -d $prefix/drive_c/users/$USER ]] ||
        { echo "wine-prefix.sh: could not set up $prefix for $USER" >&2; exit 1; }
    printf '%s' "$USER" >"$prefix/.pindora-ready"
fi
echo "$prefix"
