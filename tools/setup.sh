#!/usr/bin/env bash
# Installs the Debian packages the build needs, when missing, and builds the
# project into build/ (or the folder given as the first argument, with any
# further arguments passed to CMake). With --fuzz first it also installs clang
# for the fuzz targets where it can; without it they are only skipped.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ qt6-base-dev libgl-dev libgtest-dev libgmock-dev fonts-liberation2)
optional=()
if [[ ${1:-} == --fuzz ]]; then
    optional=(clang libclang-rt-dev)
    shift
fi

Missing() {
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            echo "$package"
    done
}
mapfile -t missing < <(Missing "${packages[@]}")
mapfile -t missingOptional < <(Missing "${optional[@]}")
if ((${#missing[@]} + ${#missingOptional[@]})); then
    if [[ $(id -u) -eq 0 ]]; then
        echo "Installing ${missing[*]} ${missingOptional[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends "${missing[@]}" "${missingOptional[@]}"
    elif ((${#missing[@]})); then
        echo "Missing packages. Install them with:" >&2
        echo "  sudo apt-get install -y ${missing[*]} ${missingOptional[*]}" >&2
        exit 1
    else
        echo "The fuzz targets need: sudo apt-get install -y ${missingOptional[*]}" >&2
    fi
fi

build=${1:-build}
shift || true
cmake -S . -B "$build" -G Ninja "$@" >/dev/null
cmake --build "$build"
