#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs, when missing, the Debian packages for the Windows builds:
#   tools/windows/setup-toolchain.sh core     the MinGW compilers and Wine (the tests)
#   tools/windows/setup-toolchain.sh qt       and what building Qt from Debian's source needs
#   tools/windows/setup-toolchain.sh package  and NSIS and zip (the installer and the portable zip)
set -euo pipefail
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

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done

# Building Qt needs Debian's source packages: a deb-src entry for the suites the machine already
# uses.
sourceList=/etc/apt/sources.list.d/pindora-deb-src.sources
needSources=0
if [[ $what == qt ]] && ! apt-get source --print-uris qt6-base >/dev/null 2>&1; then
    needSources=1
fi

if ((${#missing[@]} == 0 && needSources == 0)); then
    exit 0
fi
if [[ $(id -u) -ne 0 ]]; then
    echo "Missing: ${missing[*]}${needSources:+ and a deb-src entry in $sourceList}" >&2
    echo "Run this script as root, or: sudo apt-get install -y ${missing[*]}" >&2
    exit 1
fi
if ((needSources)); then
    # The first Debian entry's address, signing key and suites, as a deb-src entry.
    . /etc/os-release
    uri=http://deb.debian.org/debian
    keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    printf 'Types: deb-src\nURIs: %s\nSuites: %s %s-updates\nComponents: main\nSigned-By: %s\n' \
        "$uri" "$VERSION_CODENAME" "$VERSION_CODENAME" "$keyring" >"$sourceList"
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
if ((${#missing[@]})); then
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
