#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows installer as a user meets it, under Wine, in a fresh prefix of a user named
# "Jüri Õun" (tools/lib.sh): built from build-windows/ and installed silently; pindora-search.exe
# run from the install folder; pindora.exe started and closed as a user closes its window, so
# that it writes Tolvara.ini in the roaming folder and takes it up at the next start (on Wine's
# null display driver, which needs no X screen: a program on Qt's offscreen platform has no window
# that a close could reach); an upgrade while
# Pindora runs, which must fail and change nothing, and again once it is closed; an uninstall while
# it runs (refused) and after; and a list of what is left. Needs Qt for Windows in the cache and
# NSIS; without them it says so and does nothing.
#
#   tools/windows/package-test.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
. tools/lib.sh

qt=$(QtForWindows "Windows package test") || exit 0
tools/windows/setup-toolchain.sh package
BuildForWindows "$qt" -- pindora pindora-search
(cd build-windows && cpack -G NSIS >/dev/null)
version=$(sed -n 's/^project(Pindora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
installer=$PWD/build-windows/pindora-$version-windows-x64.exe

# A fresh prefix, whose windows go to Wine's null display driver from its first program on.
prefix=$PINDORA_CACHE/wine-package
rm -rf "$prefix"
USER="Jüri Õun" tools/windows/wine-prefix.sh "$prefix" >/dev/null
(WineEnvironment "$prefix"
    wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
    wineserver --wait)
PINDORA_WINE_PREFIX=$prefix WineSession build-windows/bin
home="$WINEPREFIX/drive_c/users/$USER"
folder="$home/AppData/Local/Programs/Pindora"
settings="$home/AppData/Roaming/Tolvara.ini"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
# Runs a Windows program and says its exit code.
Run() {
    local code=0
    wine "$@" </dev/null >/dev/null 2>&1 || code=$?
    echo "$code"
}
# The files of the install folder with their checksums.
Files() { (cd "$folder" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
Running() { winedbg --command "info proc" 2>/dev/null | grep -qi "'$1'"; }
# Starts pindora.exe from the install folder and waits until its window is there.
Start() {
    (cd "$folder" && wine ./pindora.exe </dev/null >/dev/null 2>&1) &
    for _ in $(seq 150); do
        winedbg --command "info wnd" 2>/dev/null | grep -q 'QWindowIcon.*Pindora' && return 0
        sleep 0.2
    done
    fail "pindora.exe did not start"
}
# Uninstalls silently, as the entry among the installed programs does, and waits for the end: the
# uninstaller runs a copy of itself (Un.exe) from the temporary folder and ends at once.
Uninstall() {
    wine "$folder/Uninstall.exe" /S </dev/null >/dev/null 2>&1 || fail "Uninstall.exe did not start"
    for _ in $(seq 150); do Running Un.exe || return 0; sleep 0.2; done
    fail "the uninstaller did not end"
}
# Closes pindora.exe as a user closes its window (a close message to its windows), and waits for
# its end.
Close() {
    wine taskkill.exe /im pindora.exe >/dev/null 2>&1 || true
    for _ in $(seq 100); do Running pindora.exe || return 0; sleep 0.2; done
    fail "pindora.exe did not close"
    wine taskkill.exe /f /im pindora.exe >/dev/null 2>&1 || true
}

# --- A silent install ----------------------------------------------------------------------------
[[ $(Run "$installer" /S) == 0 ]] || fail "the installer did not end with 0"
for file in pindora.exe pindora-search.exe Linnad.dat Maa.dat Kaart.dat abi.html LICENSE.txt README.txt \
    Uninstall.exe; do
    [[ -f $folder/$file ]] || fail "not installed: $file"
done
[[ -f "$home/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Pindora.lnk" ]] ||
    fail "no Start-menu entry"

# --- The console program from the install folder -------------------------------------------------
found=$(cd "$folder" && wine ./pindora-search.exe tõrva 2>/dev/null | head -n 1 | tr -d '\r')
[[ $found == "Tõrva linn, Tõrva vald, Valga maakond" ]] ||
    fail "pindora-search.exe tõrva printed \"$found\""
(cd "$folder" && wine ./pindora-search.exe --geojson tõrva linn 2>/dev/null) |
    grep -q '"coordinates"' || fail "pindora-search.exe --geojson found no place on the map"

# --- The window keeps its settings in the roaming folder -----------------------------------------
# Written by hand, taken up at the start and written again at the close: a window that had not
# taken them up would write its own place and options.
printf '[Other]\r\nx=1\r\n[Pindora]\r\nL=40\r\nT=50\r\nFindFor=2\r\nCase=1\r\n' >"$settings"
for run in first second; do
    Start
    Close
    grep -q $'^W=' "$settings" || fail "the $run close of pindora.exe wrote no W= to $settings"
    for line in x=1 L=40 T=50 FindFor=2 Case=1; do
        grep -q "^$line"$'\r$' "$settings" ||
            fail "after the $run run Tolvara.ini has no $line: $(tr '\r\n' ' ' <"$settings")"
    done
done

# --- An upgrade or an uninstall while Pindora runs changes nothing ------------------------------
# The help page stands for a file of an older version: what the installer replaces shows.
printf '<!-- older -->' >>"$folder/abi.html"
before=$(Files)
Start
[[ $(Run "$installer" /S) != 0 ]] || fail "an upgrade over a running Pindora ended with 0"
Uninstall
[[ $(Files) == "$before" ]] || fail "the install folder changed while Pindora ran"
Close
[[ $(Run "$installer" /S) == 0 ]] || fail "the upgrade once Pindora was closed did not end with 0"
cmp -s "$folder/abi.html" docs/abi.html || fail "the upgrade left the older abi.html"

# --- A silent uninstall, and what is left --------------------------------------------------------
Uninstall
left=$(cd "$home" && find . \( -iname '*pindora*' -o -iname 'Tolvara.ini*' \) -print | sort)
echo "Left in C:\\users\\$USER after the uninstall:"
echo "${left:-  nothing}" | sed 's/^/  /'
[[ $left == "./AppData/Roaming/Tolvara.ini" ]] || fail "the uninstall left more than Tolvara.ini"
[[ ! -e "$home/AppData/Local/Programs" ]] || fail "the uninstall left an empty Programs folder"
wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pindora' >/dev/null 2>&1 &&
    fail "the uninstall left its entry among the installed programs"

if ((failures)); then
    echo "Windows package test: $failures failures (above)"
    exit 1
fi
echo "Windows package test: passed (install, search, settings, upgrade while running, uninstall)"
