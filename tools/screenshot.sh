#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Takes a picture of the desktop program for the README: starts it on a
# virtual X server with the catalogue and its map beside it, shows the map
# pane with Kaart (Alt+R), types a query into the search field, waits for the
# results, selects the second line, opens the About window with Info and saves
# both windows side by side as a PNG.
#
#   tools/screenshot.sh OUT.png [QUERY] [BUILD_DIR]
#
# QUERY defaults to "vanamõisa", BUILD_DIR to build/. Needs xvfb, xauth,
# xdotool and imagemagick. The program's settings go to a scratch folder, so
# the user's own are neither read nor changed.
set -euo pipefail

if [[ $# -lt 1 || $1 == -h || $1 == --help ]]; then
    sed -n '2,12s/^# \{0,1\}//p' "$0"
    exit 2
fi

out=$(realpath -m "$1")
query=${2:-vanamõisa}
build=$(realpath -m "${3:-$(dirname "$0")/../build}")
program=$build/bin/pindora

if [[ ! -x $program ]]; then
    echo "screenshot.sh: $program not found; build the project first" >&2
    exit 1
fi
for tool in xvfb-run xdotool import; do
    command -v "$tool" >/dev/null || { echo "screenshot.sh: $tool is missing" >&2; exit 1; }
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -m 700 "$scratch/runtime"

# Runs on the virtual display.
cat >"$scratch/shoot.sh" <<'INNER'
set -euo pipefail
program=$1 out=$2 query=$3
"$program" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true' EXIT
window=$(xdotool search --sync --onlyvisible --name '^Pindora$' | head -n 1)
xdotool windowfocus --sync "$window"
sleep 0.3
# The map pane; the window widens for it.
xdotool key alt+r
sleep 0.5
xdotool type --delay 60 "$query"
# The search starts about half a second after the last key.
sleep 1.5
# The second line, selected whole, is the selected place: Tab goes to the result list.
xdotool key Tab Down shift+End
sleep 0.3
import -window "$window" "$out.main.png"
# Info is the last toolbar button.
xdotool mousemove --window "$window" 327 25 click 1
about=$(xdotool search --sync --onlyvisible --name '^Info$' | head -n 1)
sleep 0.3
import -window "$about" "$out.about.png"
convert "$out.main.png" -background white -gravity east -splice 16x0 "$out.about.png" \
    -gravity north +append "$out"
rm -f "$out.main.png" "$out.about.png"
INNER

XDG_CONFIG_HOME=$scratch/config XDG_RUNTIME_DIR=$scratch/runtime xvfb-run --auto-servernum \
    --server-args='-screen 0 800x700x24' \
    bash "$scratch/shoot.sh" "$program" "$out" "$query"
echo "saved $out"
