#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Windows installer as a user meets it, under Wine, in a fresh prefix of a user named
# "Jüri Õun" (tools/lib.sh): built from build-windows/ and installed silently; pindora-search.exe
# run from the install folder; pindora.exe started and closed as a user closes its window, so
# that it writes Tolvara.ini in the roaming folder and takes it up at the next start (on Wine's
# null display driver, which needs no X screen: a program on Qt's offscreen platform has no window
# that a close could reach); an upgrade while Pindora runs, silent (refused, exit code 2) and as a
# user runs it (the box that asks to close Pindora: Cancel ends with 1 and changes nothing; Retry
# once Pindora is closed installs and ends with 0); the installed programs' entry's quiet
# uninstall command while Pindora runs (exit code 2, nothing removed) and after (0, and everything
# is gone when it returns); and a list of what is left. The boxes and pages are answered by
# tests/windows/PressButton.cpp, and the entry's command is run as a script runs it by
# tests/windows/RunRegistered.cpp, both built here. Needs Qt for Windows in the cache and NSIS;
# without them it says so and does nothing.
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
helpers=$PWD/build-windows/package-test
mkdir -p "$helpers"
for helper in PressButton:press-button RunRegistered:run-registered; do
    x86_64-w64-mingw32-g++-posix -std=c++20 -municode -O2 -Wall -Wextra -Werror -static \
        -o "$helpers/${helper#*:}.exe" "tests/windows/${helper%%:*}.cpp"
done

# A fresh prefix beside the session's own, whose windows go to Wine's null display driver from its
# first program on.
prefix=${PINDORA_WINE_PREFIX:-$PINDORA_CACHE/wine}-package
rm -rf "$prefix"
tools/windows/wine-prefix.sh "$prefix" >/dev/null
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
# Waits until the window of pindora.exe is there.
Shown() {
    for _ in $(seq 150); do
        winedbg --command "info wnd" 2>/dev/null | grep -q 'QWindowIcon.*Pindora' && return 0
        sleep 0.2
    done
    return 1
}
# Starts pindora.exe from the install folder and waits until its window is there.
Start() {
    (cd "$folder" && wine ./pindora.exe </dev/null >/dev/null 2>&1) &
    Shown || fail "pindora.exe did not start"
}
entry='Software\Microsoft\Windows\CurrentVersion\Uninstall\Pindora'
# Runs the quiet uninstall command of the entry among the installed programs, as an
# administrator's script does, and says its exit code.
QuietUninstall() { Run "$helpers/run-registered.exe" "$entry" QuietUninstallString; }
# Starts the installer as a user does, without /S; InstallerEnd waits for its end and puts its exit
# code into $code.
InstallerStart() {
    wine "$installer" </dev/null >/dev/null 2>&1 &
    interactive=$!
}
InstallerEnd() {
    code=0
    wait "$interactive" || code=$?
}
# Presses button BUTTON-ID of the window titled "Pindora Paigaldamine", the installer's, and says
# what the window showed: 1 Next or Install or Finish, 2 Cancel, 4 Retry.
#   Press [--look] BUTTON-ID [SECONDS]
Press() {
    local look=()
    [[ $1 != --look ]] || { look=(--look); shift; }
    wine "$helpers/press-button.exe" "${look[@]}" "Pindora Paigaldamine" "$@" 2>/dev/null
}
# Waits for the box that asks to close Pindora, with its Retry and Cancel, and checks what it says.
BoxShown() {
    local shown
    shown=$(Press --look 4 30) || { fail "the installer showed no box with Retry and Cancel"; return; }
    grep -q "Pindora töötab. Sulge Pindora ja proovi siis uuesti." <<<"$shown" ||
        fail "the installer's box said: $(tr '\n' ' ' <<<"$shown")"
}
# Goes through the installer's pages with their first button, as a user who takes what they offer
# does, until the installer ends.
AcceptPages() {
    for _ in $(seq 30); do
        kill -0 "$interactive" 2>/dev/null || return 0
        Press 1 2 >/dev/null || true
    done
    fail "the installer's pages did not come to an end"
    kill "$interactive" 2>/dev/null || true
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

# --- The help page of Windows ---------------------------------------------------------------------
# It has what tests/gui/help/Windows.txt holds, and nothing of Linux's list.
Words() { grep -v -e '^#' -e '^$' "tests/gui/help/$1.txt"; }
linux=$(grep -F -f <(Words Linux) "$folder/abi.html" || true)
[[ -z $linux ]] || fail "the installed help page speaks of Linux: $linux"
while IFS= read -r word; do
    grep -qF -- "$word" "$folder/abi.html" || fail "the installed help page does not say $word"
done < <(Words Windows)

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
code=$(Run "$installer" /S)
[[ $code == 2 ]] || fail "a silent upgrade over a running Pindora ended with $code, not 2"
InstallerStart
BoxShown
Press 2 >/dev/null || fail "the box had no Cancel"
InstallerEnd
[[ $code == 1 ]] || fail "the upgrade cancelled in the box ended with $code, not 1"
code=$(QuietUninstall)
[[ $code == 2 ]] || fail "the quiet uninstall while Pindora ran ended with $code, not 2"
[[ $(Files) == "$before" ]] || fail "the install folder changed while Pindora ran"

# --- An upgrade that Pindora held up, tried again once it is closed -----------------------------
InstallerStart
BoxShown
Close
Press 4 >/dev/null || fail "the box had no Retry"
AcceptPages
InstallerEnd
[[ $code == 0 ]] || fail "the upgrade, tried again once Pindora was closed, ended with $code, not 0"
cmp -s "$folder/abi.html" build-windows/bin/abi.html || fail "the upgrade left the older abi.html"
# The last page starts Pindora; the next silent upgrade finds it closed.
Shown || fail "the installer's last page did not start Pindora"
Close
[[ $(Run "$installer" /S) == 0 ]] || fail "the upgrade once Pindora was closed did not end with 0"

# --- The quiet uninstall, and what is left when it returns ---------------------------------------
code=$(QuietUninstall)
[[ $code == 0 ]] || fail "the quiet uninstall once Pindora was closed ended with $code, not 0"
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
echo "Windows package test: passed (install, help page, search, settings; while Pindora runs a" \
    "silent upgrade 2, Cancel 1, the quiet uninstall 2; Retry 0; the quiet uninstall 0, all gone)"
