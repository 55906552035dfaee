#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the Windows program files as a user gets them: each imports only Windows' own DLLs (the
# ones Wine stands in for), so that nothing has to lie beside it, and each carries the program
# icon at the sizes given for it and version information naming the product and its version.
#
#   check-programs.sh VERSION FILE.exe ICON-SIZES [FILE.exe ICON-SIZES]...
#
# ICON-SIZES: the icon's sizes in pixels, with blanks between them ("16 24 32").
set -euo pipefail
shopt -s extglob
version=$1
shift
(($# > 0 && $# % 2 == 0)) ||
    { echo "usage: check-programs.sh VERSION FILE.exe ICON-SIZES..." >&2; exit 2; }
triple=x86_64-w64-mingw32
system=/usr/lib/x86_64-linux-gnu/wine/x86_64-windows
[[ -d $system ]] || { echo "Wine's Windows DLLs are not in $system" >&2; exit 1; }

faults=0
fault() {
    echo "$program: $*" >&2
    faults=$((faults + 1))
}
checked=0
while (($#)); do
    program=$1
    wanted=$2
    shift 2
    checked=$((checked + 1))
    mapfile -t dlls < <("$triple-objdump" -p "$program" | sed -n 's/^\s*DLL Name: //p')
    ((${#dlls[@]})) || fault "imports no DLL at all: not read right"
    for dll in "${dlls[@]}"; do
        # api-ms-win-… and ext-ms-win-… are Windows' API sets: names the loader maps onto its
        # own DLLs, which no file on the disk bears.
        [[ -f $system/${dll,,} || ${dll,,} == @(api|ext)-ms-win-*.dll ]] ||
            fault "needs $dll, which is not a part of Windows"
    done

    resources=$("$triple-windres" -J coff -O rc -i "$program" 2>/dev/null) || resources=
    for value in "\"ProductName\", \"Pindora\"" "\"ProductVersion\", \"$version\"" \
        "\"FileVersion\", \"$version\"" "\"OriginalFilename\", \"$(basename "$program")\""; do
        grep -qF "VALUE $value" <<<"$resources" || fault "no version value $value"
    done
    # The icon group, as windres writes it out: one element per size, its width first, in
    # octal ("\020\020\000\000", ...), and 256 written as 0.
    sizes=$(sed -n '/RT_GROUP_ICON/,/^END/s/^ *"\\\([0-7]*\).*Element no.*/\1/p' <<<"$resources" |
        while read -r width; do echo $((8#$width ? 8#$width : 256)); done | xargs)
    [[ $sizes == "$wanted" ]] || fault "icon sizes '$sizes', not '$wanted'"
done
((faults == 0)) || exit 1
echo "$checked program files: Windows' own DLLs only, icon and version information"
