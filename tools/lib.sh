# SPDX-License-Identifier: MIT
# Steps the scripts share, sourced by them (". tools/lib.sh"): the Debian packages a step needs,
# the machine's own Debian archive entry, the place data's tools, and a Wine session for the
# Windows builds.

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

# The place data's own tools, for renewing it from the Land Board's downloads: mapshaper, at the
# version that tools/places/package-lock.json locks, installed into tools/places/node_modules with
# the machine's Node.js and npm, and zip and unzip for the downloads. Build-machine tools only: no
# program or package needs them.
PlaceTools() {
    InstallPackages nodejs zip unzip || return 1
    command -v npm >/dev/null || InstallPackages npm || return 1
    local places=$PINDORA_TOOLS/places
    [[ $places/node_modules/.package-lock.json -nt $places/package-lock.json ]] && return 0
    (cd "$places" && npm ci --no-audit --no-fund --loglevel=error >/dev/null) ||
        { echo "npm could not install tools/places' packages" >&2; return 1; }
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
    export USER="Jüri Õun" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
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
