#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Pindora for Windows from this checkout and packs it, all on Debian: installs the MinGW
# cross compiler, Wine and NSIS when missing (as root; otherwise says what to install), builds Qt
# for Windows into the cache when it is not there yet (tools/windows/build-qt.sh: about an hour,
# once per machine), builds pindora.exe and pindora-search.exe in build-windows/ (the `windows`
# preset) and makes the portable zip and the installer from them.
#
#   tools/windows/build.sh     prints the paths of the programs, the zip and the installer last
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/lib.sh
root=$PWD
SECONDS=0

tools/windows/setup-toolchain.sh package
qt=$(tools/windows/build-qt.sh | tail -n 1)
qtSeconds=$SECONDS

build=$root/build-windows
BuildForWindows "$qt" -- pindora pindora-search
(cd "$build" && cpack -G ZIP >/dev/null && cpack -G NSIS >/dev/null)

version=$(sed -n 's/^project(Pindora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
package=$build/pindora-$version-windows-x64
for file in "$build/bin/pindora.exe" "$build/bin/pindora-search.exe" "$package.zip" "$package.exe"; do
    [[ -f $file ]] || { echo "not made: $file" >&2; exit 1; }
done
echo "Built in $((SECONDS / 60)) min $((SECONDS % 60)) s (Qt for Windows: $((qtSeconds / 60)) min of it)"
echo "Programs:  $build/bin/pindora.exe"
echo "           $build/bin/pindora-search.exe"
echo "Zip:       $package.zip"
echo "Installer: $package.exe"
