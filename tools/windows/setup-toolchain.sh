#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs, when missing, the Debian packages for the Windows builds:
#   tools/windows/setup-toolchain.sh core     the MinGW compilers and Wine (the tests)
#   tools/windows/setup-toolchain.sh qt       and what building Qt from Debian's source needs
#   tools/windows/setup-toolchain.sh package  and NSIS and zip (the installer and the portable zip)
set -euo pipefail
. "$(dirname "$0")/../lib.sh"
what=${1:-core}
# The fonts are the ones the window tests lay their windows out with.
packages=(cmake ninja-build g++-mingw-w64-x86-64-posix mingw-w64-tools wine wine64 googletest
    fonts-liberation fonts-dejavu-core)
case $what in
    core) ;;
    qt) packages+=(dpkg-dev qt6-base-dev qt6-base-dev-tools perl) ;;
    package) packages+=(nsis zip) ;;
    *) echo "usage: $0 core|qt|package" >&2; exit 2 ;;
esac

# Building Qt needs Debian's source packages: a deb-src entry with the address, suites and key of
# the machine's own entry for its release.
sourceList=/etc/apt/sources.list.d/pindora-deb-src.sources
if [[ $what == qt ]] && ! apt-get source --print-uris qt6-base >/dev/null 2>&1; then
    if [[ $(id -u) -ne 0 ]]; then
        echo "Building Qt needs a deb-src entry: run this script as root to write $sourceList" >&2
        exit 1
    fi
    entry=$(DebianArchiveEntry) ||
        { echo "No Debian entry in apt's sources to take a deb-src entry from" >&2; exit 1; }
    IFS='|' read -r uri suites key <<<"$entry"
    {
        printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\n' "$uri" "$suites"
        [[ -z $key ]] || printf 'Signed-By: %s\n' "$key"
    } >"$sourceList"
    apt-get update -qq
fi
InstallPackages "${packages[@]}"
