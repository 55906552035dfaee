# SPDX-License-Identifier: MIT
# Steps the scripts share, sourced by them (". tools/lib.sh"): the Debian packages a step needs,
# the place data's tools, and for the Windows builds Qt for Windows from the cache, the build, and
# the Wine environment and session.

# The packages among the arguments that are not installed, one a line.
MissingPackages() {
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
            echo "$package"
    done
}

# Installs the packages among the arguments that are missing, as root; otherwise prints the one
# line that installs them and fails. "--optional" before a list: those are installed where they
# can be, and without root their absence is only reported.
#   InstallPackages PACKAGE... [--optional PACKAGE...]
InstallPackages() {
    local required=() optional=() into=required argument
    for argument in "$@"; do
        if [[ $argument == --optional ]]; then
            into=optional
        elif [[ $into == required ]]; then
            required+=("$argument")
        else
            optional+=("$argument")
        fi
    done
    local missing missingOptional
    mapfile -t missing < <(MissingPackages "${required[@]}")
    mapfile -t missingOptional < <(MissingPackages "${optional[@]}")
    ((${#missing[@]} + ${#missingOptional[@]})) || return 0
    if [[ $(id -u) -eq 0 ]]; then
        echo "Installing ${missing[*]} ${missingOptional[*]}"
        export DEBIAN_FRONTEND=noninteractive
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends "${missing[@]}" "${missingOptional[@]}" \
            >/dev/null
    elif ((${#missing[@]})); then
        echo "Missing packages. Install them with:" >&2
        echo "  sudo apt-get install -y ${missing[*]} ${missingOptional[*]}" >&2
        return 1
    else
        echo "Optional, not installed: sudo apt-get install -y ${missingOptional[*]}" >&2
    fi
}

# Qt for Windows as the cache holds it: prints its folder, or says that WHAT was not run and
# fails while tools/windows/build-qt.sh has not built it yet.
#   qt=$(QtForWindows WHAT) || exit 0
QtForWindows() {
    "$PINDORA_TOOLS/windows/build-qt.sh" --where && return 0
    echo "$1: not run: Qt for Windows is not in the cache (tools/windows/build-qt.sh builds it," \
        "in about an hour)" >&2
    return 1
}

# The place data's own tools, for renewing it from the Land Board's downloads: mapshaper, at the
# version that tools/places/package-lock.json locks, installed into tools/places/node_modules with
# the machine's Node.js and npm, and zip and unzip for the downloads. Build-machine tools only: no
# program or package needs them.
PlaceTools() {
    InstallPackages nodejs zip unzip || return 1
    command -v npm >/dev/null || InstallPackages npm || return 1
    local places=$PINDORA_TOOLS/places
    [[ $places/node_modules/.package-lock.json -nt $places/package-lock.json ]] && return 0
    (cd "$places" && npm ci --loglevel=error >/dev/null) ||
        { echo "npm could not install tools/places' packages" >&2; return 1; }
}

# Configures build-windows/ (the `windows` preset) with the Qt for Windows in QT-FOLDER and any
# further CMake arguments, and builds the targets.
#   BuildForWindows QT-FOLDER [CMAKE-ARGS...] -- TARGET...
BuildForWindows() {
    local qt=$1 arguments=()
    shift
    while (($#)) && [[ $1 != -- ]]; do
        arguments+=("$1")
        shift
    done
    shift
    cmake --preset windows -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
        "${arguments[@]}" >/dev/null
    cmake --build --preset windows --target "$@"
}

# The environment of every Wine run of the Windows builds, in this shell and the programs it
# starts: the user "Jüri Õun", Wine's own messages off, and no .NET or browser engine offered for
# installing; with a PREFIX, that prefix.
#   WineEnvironment [PREFIX]
WineEnvironment() {
    export USER="Jüri Õun" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    [[ -z ${1:-} ]] || export WINEPREFIX=$1
}

# A Wine session for the Windows tests, in this shell and the programs it starts: the prefix
# $PINDORA_WINE_PREFIX (default $PINDORA_CACHE/wine), made once, whose user is "Jüri Õun"
# (Estonian letters and a blank in every per-user folder); its folder C:\Kohad ja Nimed\Tõnu\Pindora
# leading to PROGRAM-FOLDER, from where tools/windows/wine-run.sh runs the programs of that
# folder; and one Wine server with Wine's own services started (started by the first test, they
# would hold its output open, and ctest would wait for them), ended when the shell exits. Inside
# a session of the same prefix, another call only leads the folder elsewhere.
#   WineSession PROGRAM-FOLDER
WineSession() {
    WineEnvironment
    WINEPREFIX=$("$PINDORA_TOOLS/windows/wine-prefix.sh" "${PINDORA_WINE_PREFIX:-$PINDORA_CACHE/wine}")
    export WINEPREFIX
    export PINDORA_WINE_PROGRAMS="$WINEPREFIX/drive_c/Kohad ja Nimed/Tõnu/Pindora"
    mkdir -p "$(dirname "$PINDORA_WINE_PROGRAMS")"
    ln -sfn "$(cd "$1" && pwd)" "$PINDORA_WINE_PROGRAMS"
    [[ ${PINDORA_WINE_SESSION:-} != "$WINEPREFIX" ]] || return 0
    export PINDORA_WINE_SESSION=$WINEPREFIX
    wineserver --persistent || true  # fails when one already serves this prefix
    trap 'wineserver --kill 2>/dev/null || true' EXIT
    wine cmd.exe /c exit >/dev/null 2>&1 </dev/null
}

# The cache of built things (Qt for Windows, the Wine prefix).
PINDORA_CACHE=${PINDORA_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/pindora}
PINDORA_TOOLS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
