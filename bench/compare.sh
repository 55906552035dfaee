#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times pindora-search as a whole process against grep, rg and cat on
# generated catalogues of 6, 60 and 600 MB (warm page cache, LC_ALL=C), and its
# search that finds nothing as typed nor with marks ignored (two scans) against
# one with --exact (one scan); measures its peak memory, also on one line of
# 300 MB, and writes the table and a plot:
#   bench/results/compare.md      the table, the machine and the goals
#   bench/results/scan-time.png   time against catalogue size
#
#   bench/compare.sh [SIZES...]   sizes in MB, default 6 60 600
#
# Needs hyperfine, ripgrep, gnuplot (gnuplot-nox), GNU time and what the build
# needs (the benchmark folder needs Google Benchmark); installs them when run as
# root. Builds the preset "bench" (a Release build in build-bench/) and writes the
# catalogues under $PINDORA_COMPARE_DIR (default /tmp/pindora-compare), which
# it removes at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/lib.sh
root=$PWD
sizes=("$@")
((${#sizes[@]})) || sizes=(6 60 600)

packages=(hyperfine ripgrep gnuplot-nox time cmake ninja-build g++ libbenchmark-dev)
InstallPackages "${packages[@]}"

build=$root/build-bench
cmake --preset bench >/dev/null
cmake --build --preset bench --target pindora-search make-bench-catalogue >/dev/null
search=$build/bin/pindora-search

work=${PINDORA_COMPARE_DIR:-/tmp/pindora-compare}
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
results=$root/bench/results
mkdir -p "$results"

export LC_ALL=C
runs=(--warmup 3 --min-runs 15)

# The mean and the best time of each command in ms, one "name mean best" line
# each, from hyperfine's CSV.
times() {
    local csv=$1
    shift
    awk -F, -v names="$*" 'BEGIN { split(names, name, " ") }
        NR > 1 { printf "%s %.2f %.2f\n", name[NR - 1], $2 * 1000, $7 * 1000 }' "$csv"
}

# Peak resident memory in kB of a command (best of three).
peak() {
    local best=""
    for _ in 1 2 3; do
        local kb
        kb=$(/usr/bin/time -f '%M' -o "$work/rss" "$@" >/dev/null 2>&1; tail -1 "$work/rss")
        [[ -z $best || $kb -lt $best ]] && best=$kb
    done
    echo "$best"
}

: >"$work/all"
for size in "${sizes[@]}"; do
    dir=$work/$size
    mkdir -p "$dir"
    "$build/bin/make-bench-catalogue" "$dir" "$size"
    a=$dir/Linnad.dat
    b=$dir/Maa.dat
    cat "$a" "$b" >/dev/null  # into the page cache

    # --exact: one scan, as grep and rg make; without it a search that finds
    # nothing scans both files again with marks ignored.
    hyperfine -N -i "${runs[@]}" --export-csv "$work/one.csv" --style none \
        "$search --dir $dir --exact zzqqxx" \
        "grep -F -i -c zzqqxx $a $b" \
        "rg -F -i -c zzqqxx $a $b" \
        "cat $a $b" \
        "$search --dir $dir --exact 'maakond kooli zzqq'" \
        "$search --dir $dir zzqqxx" >/dev/null 2>>"$work/hyperfine.log"
    hyperfine -i "${runs[@]}" --export-csv "$work/pipe.csv" --style none \
        "cat $a $b | grep -F -i maakond | grep -F -i kooli | grep -F -i zzqq" \
        >/dev/null 2>>"$work/hyperfine.log"
    {
        times "$work/one.csv" pindora grep rg cat pindora3 twice
        times "$work/pipe.csv" pipeline
        echo "rss $(peak "$search" --dir "$dir" zzqqxx) 0"
    } | sed "s/^/$size /" >>"$work/all"
    rm -rf "$dir"
done

# The start of each program alone: two catalogue files that hold nothing.
empty=$work/empty
mkdir -p "$empty"
printf '\032' >"$empty/Linnad.dat"
printf '\032' >"$empty/Maa.dat"
hyperfine -N -i "${runs[@]}" --export-csv "$work/start.csv" --style none \
    "$search --dir $empty --exact zzqqxx" \
    "grep -F -i -c zzqqxx $empty/Linnad.dat $empty/Maa.dat" >/dev/null 2>>"$work/hyperfine.log"
read -r startSearch startGrep < <(times "$work/start.csv" pindora grep | awk '{ printf "%s ", $2 } END { print "" }')

# One line of 300 MB: peak memory without a match and with one (printed raw).
long=$work/long
mkdir -p "$long"
: >"$long/Linnad.dat"
"$build/bin/make-bench-catalogue" --one-line "$long/Maa.dat" 300
cat "$long/Maa.dat" >/dev/null
longNoMatch=$(peak "$search" --dir "$long" zzqqxx)
longMatch=$(peak "$search" --dir "$long" --raw maakond)
rm -rf "$long"

# The table.
cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
cores=$(nproc)
ram=$(awk '/MemTotal/ { printf "%.0f GB", $2 / 1048576 }' /proc/meminfo)
kernel=$(uname -r)
load=$(cut -d' ' -f1-3 /proc/loadavg)
{
    echo "Machine: $cpu, $cores cores, $ram RAM, Linux $kernel; load average at the end $load."
    echo
    echo "Times are the mean / the best of at least 15 runs; ratios are of the means / of the best runs."
    echo
    echo "| catalogue | pindora-search --exact, 1 word | grep -F -i -c | rg -F -i -c | cat | ratio to the faster | pindora-search --exact, 3 words | grep pipeline | ratio | pindora-search, 1 word, also without marks | ratio to --exact | peak memory |"
    echo "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|"
    awk -v sizes="${sizes[*]}" '
        { mean[$1, $2] = $3; best[$1, $2] = $4 }
        function faster(s, t) { return t[s, "grep"] < t[s, "rg"] ? t[s, "grep"] : t[s, "rg"] }
        function cell(s, tool) { return sprintf("%.1f / %.1f ms", mean[s, tool], best[s, tool]) }
        END {
            n = split(sizes, order, " ")
            for (i = 1; i <= n; ++i) {
                s = order[i]
                printf "| %d MB | %s | %s | %s | %s | %.2f / %.2f | %s | %s | %.2f / %.2f | %s | %.2f / %.2f | %.1f MB |\n",
                    s, cell(s, "pindora"), cell(s, "grep"), cell(s, "rg"), cell(s, "cat"),
                    mean[s, "pindora"] / faster(s, mean), best[s, "pindora"] / faster(s, best),
                    cell(s, "pindora3"), cell(s, "pipeline"),
                    mean[s, "pindora3"] / mean[s, "pipeline"], best[s, "pindora3"] / best[s, "pipeline"],
                    cell(s, "twice"), mean[s, "twice"] / mean[s, "pindora"],
                    best[s, "twice"] / best[s, "pindora"], mean[s, "rss"] / 1024
            }
        }' "$work/all"
    echo
    echo "Start of the process alone (two empty catalogue files): pindora-search $startSearch ms, grep $startGrep ms (mean)."
    echo
    echo "One line of 300 MB: peak memory $((longNoMatch / 1024)) MB without a match, $((longMatch / 1024)) MB with one (printed with --raw)."
    echo
    # Linear time: the time that each further MB adds, between one size and the
    # next (the start of the process, a few ms, does not grow).
    awk -v sizes="${sizes[*]}" '$2 == "pindora" { t[$1] = $3 } END {
            n = split(sizes, order, " ")
            if (n < 2) exit
            printf "Time that each further MB adds to pindora-search, 1 word:"
            for (i = 2; i <= n; ++i)
                printf " %.3f ms from %d to %d MB%s", (t[order[i]] - t[order[i - 1]]) / (order[i] - order[i - 1]),
                    order[i - 1], order[i], i < n ? "," : ".\n"
        }' "$work/all"
} >"$results/compare.md"

# The plot: time against size, both on log scales.
for tool in pindora grep rg cat; do
    awk -v tool=$tool '$2 == tool { print $1, $3 }' "$work/all" | sort -n >"$work/$tool.dat"
done
gnuplot <<EOF
set terminal pngcairo size 800,520 font "Sans,10"
set output "$results/scan-time.png"
set title "pindora-search, grep, rg and cat: one word that matches nothing, mean time, warm cache"
set xlabel "catalogue size (MB)"
set ylabel "time (ms)"
set logscale xy
set key top left
set grid
plot "$work/pindora.dat" with linespoints lw 2 title "pindora-search", \
     "$work/grep.dat" with linespoints title "grep -F -i -c", \
     "$work/rg.dat" with linespoints title "rg -F -i -c", \
     "$work/cat.dat" with linespoints dt 2 title "cat"
EOF
cat "$results/compare.md"
