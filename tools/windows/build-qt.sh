#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Qt for Windows once per machine, from Debian's own qtbase source package, with the MinGW
# cross compiler: static, Release, only what Pindora needs (Core, Gui, Widgets, Test, the windows
# and offscreen platform plugins). Installs into $PINDORA_CACHE/qt-<version>-mingw (default
# ~/.cache/pindora) and does nothing when that is already there. Takes about an hour on two cores.
# The one place that knows where Qt for Windows is: the other scripts ask it with --where.
#
#   tools/windows/build-qt.sh            prints the installed folder's path last
#   tools/windows/build-qt.sh --where    only prints it, and fails when Qt is not built yet
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/lib.sh
root=$PWD
version=6.4.2
cache=$PINDORA_CACHE
prefix=$cache/qt-$version-mingw
if [[ -f $prefix/lib/cmake/Qt6/qt.toolchain.cmake ]]; then
    echo "$prefix"
    exit 0
elif [[ ${1:-} == --where ]]; then
    exit 1
fi

tools/windows/setup-toolchain.sh qt

mkdir -p "$cache"
source=$cache/qtbase-src-$version
if [[ ! -f $source/CMakeLists.txt ]]; then
    rm -rf "$cache/qt6-base-get"
    mkdir -p "$cache/qt6-base-get"
    (cd "$cache/qt6-base-get" && apt-get source --download-only qt6-base >/dev/null &&
        dsc=$(echo qt6-base_"$version"*.dsc) && [[ -f $dsc ]] &&
        dpkg-source --no-check -x "$dsc" src >/dev/null) ||
        { echo "Debian's qtbase source $version could not be fetched" >&2; exit 1; }
    rm -rf "$source"
    mv "$cache/qt6-base-get/src" "$source"
    rm -rf "$cache/qt6-base-get"
fi

build=$cache/qtbase-build-$version
# A build cut off earlier goes on where it stopped.
cmake -G Ninja -S "$source" -B "$build" \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_opengl=ON -DFEATURE_opengles2=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_libpng=OFF -DFEATURE_freetype=ON \
    -DCMAKE_UNITY_BUILD=OFF >"$cache/qt-configure.log" 2>&1 ||
    { tail -40 "$cache/qt-configure.log" >&2; exit 1; }
nice cmake --build "$build"
cmake --install "$build" >/dev/null
echo "$prefix"
