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

# The machine's own entry for its Debian release, as "URI|SUITES|SIGNED-BY": the first entry of
# apt's sources (deb822 or one-line) whose suites hold the release's code name. Nothing when the
# machine has none.
DebianArchiveEntry() {
    local codename
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    local file
    for file in /etc/apt/sources.list.d/*.sources; do
        [[ -f $file ]] || continue
        # Stanzas are separated by empty lines; comments are left out.
        awk -v release="$codename" '
            function flush() {
                if (types ~ /(^| )deb( |$)/ && (" " suites " ") ~ (" " release " ") && uri != "") {
                    print uri "|" suites "|" key; found = 1; exit
                }
                types = uri = suites = key = ""
            }
            /^#/ { next }
            /^[ \t]*$/ { flush(); next }
            /^Types:/ { sub(/^Types:[ \t]*/, ""); types = $0 }
            /^URIs:/ { sub(/^URIs:[ \t]*/, ""); split($0, u, /[ \t]+/); uri = u[1] }
            /^Suites:/ { sub(/^Suites:[ \t]*/, ""); suites = $0 }
            /^Signed-By:/ { sub(/^Signed-By:[ \t]*/, ""); key = $0 }
            END { if (!found) flush() }' "$file" | head -n 1 | grep . && return 0
    done
    for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [[ -f $file ]] || continue
        # deb [options] URI SUITE COMPONENT...: the suites of every line with that URI.
        awk -v release="$codename" '
            $1 != "deb" { next }
            {
                key = ""; i = 2
                if ($2 ~ /^\[/) {
                    for (; i <= NF; i++) {
                        if ($i ~ /^\[?signed-by=/) { key = $i; sub(/^\[?signed-by=/, "", key); sub(/\]$/, "", key) }
                        if ($i ~ /\]$/) { i++; break }
                    }
                }
                uri = $i; suite = $(i + 1)
                if (first == "" && suite == release) { first = uri; firstKey = key }
                if (uri != "") suites[uri] = suites[uri] (suites[uri] == "" ? "" : " ") suite
            }
            END { if (first != "") print first "|" suites[first] "|" firstKey }' "$file" |
            grep . && return 0
    done
    return 1
}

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
