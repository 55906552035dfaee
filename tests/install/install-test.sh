#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs a build into a temporary DESTDIR under the prefix /usr and checks the installed tree as
# a desktop and a distribution see it: exactly the expected files, the programs with their
# catalogue, its map and the help page in one folder, relative links in bin that resolve, the icons at every
# size, the desktop entry, the AppStream file and the manual pages (validated with the desktop's
# own tools when they are installed). Then it runs the installed pindora-search through its link.
#
#   tests/install/install-test.sh BUILD-FOLDER gui|nogui ICON-SIZES
#
# ICON-SIZES: the sizes of the icon in pixels, with blanks between them ("16 24 32").
set -euo pipefail

build=$1
mode=$2
read -ra sizes <<<"$3"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

DESTDIR=$stage cmake --install "$build" --prefix /usr >/dev/null
root=$stage/usr
progdir=$root/lib/pindora

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# --- Exactly the expected files, nothing more (compressed or not) --------------------------------
programs=(pindora-search)
[[ $mode == gui ]] && programs=(pindora "${programs[@]}")
expected=(
    lib/pindora/Linnad.dat lib/pindora/Maa.dat lib/pindora/Kaart.dat lib/pindora/abi.html
    share/doc/pindora/LICENSE share/doc/pindora/copyright share/doc/pindora/changelog
    share/lintian/overrides/pindora
    share/man/man1/pindora-search.1
)
for program in "${programs[@]}"; do expected+=("bin/$program" "lib/pindora/$program"); done
if [[ $mode == gui ]]; then
    expected+=(share/applications/pindora.desktop share/metainfo/ee.tolvara.pindora.metainfo.xml
        share/man/man1/pindora.1)
    for size in "${sizes[@]}"; do expected+=("share/icons/hicolor/${size}x$size/apps/pindora.png"); done
fi
diff -u --label expected --label installed \
    <(printf '%s\n' "${expected[@]}" | sort) \
    <(cd "$root" && find . \( -type f -o -type l \) | sed 's|^\./||; s|\.gz$||' | sort) ||
    fail "the installed files differ from the expected list (above)"

# --- Programs, catalogue and help page together; relative links in bin that resolve -------------
for program in "${programs[@]}"; do
    [[ -f $progdir/$program && ! -L $progdir/$program && -x $progdir/$program ]] ||
        fail "lib/pindora/$program is not an executable file"
    link=$root/bin/$program
    if [[ ! -L $link ]]; then
        fail "bin/$program is not a symbolic link"
    else
        [[ $(readlink "$link") != /* ]] || fail "bin/$program points to an absolute path"
        [[ $(readlink -f "$link") == "$(readlink -f "$progdir/$program")" ]] ||
            fail "bin/$program does not lead to lib/pindora/$program"
    fi
done
for name in Linnad.dat Maa.dat Kaart.dat; do
    cmp -s "$source_dir/data/$name" "$progdir/$name" || fail "lib/pindora/$name is not data/$name"
done
cmp -s "$build/bin/abi.html" "$progdir/abi.html" || fail "lib/pindora/abi.html is not the built help page"
grep -q 'EHAK' "$root/share/doc/pindora/copyright" && grep -qE 'validity dates? [0-9]{2}\.[0-9]{2}\.[0-9]{4}' "$root/share/doc/pindora/copyright" ||
    fail "the copyright file does not name the data's source and validity date"
cmp -s "$source_dir/LICENSE" "$root/share/doc/pindora/LICENSE" || fail "share/doc/pindora/LICENSE is not LICENSE"

# --- Desktop integration ---------------------------------------------------------------------------
if [[ $mode == gui ]]; then
    for size in "${sizes[@]}"; do
        icon=$root/share/icons/hicolor/${size}x$size/apps/pindora.png
        [[ -f $icon ]] || continue  # reported by the list above
        # PNG signature, then the IHDR chunk: width and height as 32-bit big-endian numbers.
        header=$(od -An -tx1 -N24 "$icon" | tr -d ' \n')
        want=$(printf '89504e470d0a1a0a0000000d49484452%08x%08x' "$size" "$size")
        [[ $header == "$want" ]] || fail "the ${size}x$size icon is not a $size x $size PNG"
    done

    desktop=$root/share/applications/pindora.desktop
    grep -qx 'Exec=pindora' "$desktop" || fail "pindora.desktop does not start pindora"
    grep -qx 'Icon=pindora' "$desktop" || fail "pindora.desktop does not name the pindora icon"
    grep -q '^Name\[et\]=' "$desktop" && grep -q '^GenericName\[et\]=' "$desktop" &&
        grep -q '^Comment\[et\]=' "$desktop" || fail "pindora.desktop lacks its Estonian texts"
    metainfo=$root/share/metainfo/ee.tolvara.pindora.metainfo.xml
    grep -q '<launchable type="desktop-id">pindora.desktop</launchable>' "$metainfo" ||
        fail "the metainfo file does not launch pindora.desktop"

    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$desktop" || fail "desktop-file-validate rejects pindora.desktop"
    else
        echo "desktop-file-validate is not installed: not run"
    fi
    if command -v appstreamcli >/dev/null; then
        appstreamcli validate --no-net "$metainfo" >/dev/null ||
            fail "appstreamcli rejects the metainfo file: $(appstreamcli validate --no-net "$metainfo" 2>&1)"
    else
        echo "appstreamcli is not installed: not run"
    fi
fi

# --- Manual pages render without warnings ------------------------------------------------------
if command -v man >/dev/null && command -v groff >/dev/null; then
    for page in "$root"/share/man/man1/*; do
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
        [[ -z $warnings ]] || fail "$(basename "$page") renders with warnings: $warnings"
        LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q '^NAME' ||
            fail "$(basename "$page") renders no NAME section"
    done
else
    echo "man or groff is not installed: manual pages not rendered"
fi

# --- The installed pindora-search, through its link, from another folder ------------------------
# It finds the catalogue beside its real executable, so it must read the installed files.
out=$stage/out
err=$stage/err
if (cd / && "$root/bin/pindora-search" tartu >"$out" 2>"$err"); then
    grep -q '^Tartu' "$out" || fail "pindora-search tartu does not list Tartu: $(cat "$out")"
    status=$(tail -n 1 "$err")
    [[ $status == "Valmis." || $status == "Kirjuta palun täpsem otsingusõna (üle 40 vastuse)." ]] ||
        fail "pindora-search tartu gives the status '$status'"
else
    fail "pindora-search tartu exits with $?: $(cat "$err")"
fi
# With --geojson it finds the map beside itself: the places have their points.
if (cd / && "$root/bin/pindora-search" --geojson tartu >"$out" 2>"$err"); then
    grep -q '"coordinates":\[26\.' "$out" ||
        fail "pindora-search --geojson tartu gives no point of Tartu: $(head -c 300 "$out") $(cat "$err")"
else
    fail "pindora-search --geojson tartu exits with $?: $(cat "$err")"
fi
# Without its rural file beside it, it fails: the catalogue it reads is the installed one.
mv "$progdir/Maa.dat" "$stage/Maa.dat"
if (cd / && "$root/bin/pindora-search" --scope rural tartu >"$out" 2>"$err"); then
    fail "pindora-search still searched with lib/pindora/Maa.dat gone"
fi
mv "$stage/Maa.dat" "$progdir/Maa.dat"

if ((failures)); then
    echo "$failures failure(s)" >&2
    exit 1
fi
echo "installed layout as expected"
