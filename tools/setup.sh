#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages a build needs, when missing, and builds Pindora.
#
#   tools/setup.sh program [PRESET [CMAKE-ARGS...]]
#       only the two programs: no tests and no test libraries, so a first start is quick
#   tools/setup.sh tests [PRESET [CMAKE-ARGS...]]
#       everything, the tests and the tools they use included; clang for the fuzz targets is
#       installed where it can be, and its absence only skips them
#
# PRESET is a configure preset of CMakePresets.json (default, sanitize, ...), or its build
# folder (build, build-sanitize, ...); default unless given. Further arguments go to CMake. One
# folder can be used for both in turn: each call switches the tests on or off before it builds.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/lib.sh

# What the programs need to build and to look right (the windows are laid out for Arial's widths,
# which Liberation Sans has).
program_packages=(cmake ninja-build g++ qt6-base-dev libgl-dev fonts-liberation2)
# What the tests need besides: GoogleTest, ICU (Unicode decompositions) and the locale sources (a
# test makes a Latin-7 locale), the formatter the code is checked with, the tools that check the
# installed desktop files and manual pages and make the Debian package, and the header with which
# the fuzz targets, replayed by the tests, take their input apart; and a narrow and a wide font
# that a window test puts in Arial's place (Liberation Sans Narrow, DejaVu Sans); zlib, with which
# the picture generator compresses the pictures and the pictures' test reads them back; and
# nlohmann/json, with which the catalogue's generator reads the source's TopoJSON areas and the
# tests read them and pindora-search's GeoJSON. The tests of tools/update-places.sh also need the
# place data's tools (PlaceTools in tools/lib.sh: Node.js with mapshaper, zip and unzip).
test_packages=(libgtest-dev libgmock-dev libicu-dev locales clang-format desktop-file-utils appstream
    man-db dpkg-dev libclang-rt-dev fonts-liberation fonts-dejavu-core zlib1g-dev nlohmann-json3-dev)
# The fuzz targets: libFuzzer comes with clang.
fuzz_packages=(clang)

mode=${1:-}
case $mode in
    program) packages=("${program_packages[@]}") optional=() tests=OFF ;;
    tests) packages=("${program_packages[@]}" "${test_packages[@]}") optional=("${fuzz_packages[@]}") tests=ON ;;
    *)
        echo "usage: tools/setup.sh program|tests [BUILD-FOLDER [CMAKE-ARGS...]]" >&2
        exit 2
        ;;
esac
shift
preset=${1:-default}
shift || true
case $preset in
    build) preset=default ;;
    build-*) preset=${preset#build-} ;;
esac

InstallPackages "${packages[@]}" --optional "${optional[@]}"
# The tests renew the place data from downloads they make with the place data's own tools.
[[ $mode == program ]] || PlaceTools

cmake --preset "$preset" -DPINDORA_TESTS="$tests" "$@" >/dev/null
if [[ $mode == program ]]; then
    cmake --build --preset "$preset" --target pindora pindora-search
else
    cmake --build --preset "$preset"
fi
