#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What --geojson adds to a search of the shipped catalogue: pindora-search as a whole process
# with the committed data, on two cores (taskset -c 0,1 unless told otherwise), with hyperfine.
# Two searches, each plain and with --geojson: `--all küla`, which finds 4,460 lines, each looked
# up in the map, and a word found nowhere (nor without marks), for which the map is opened and
# nothing in it is needed. The four commands are timed in rounds, one after the other in each, so
# that a machine that slows down for a while slows all four alike; prints the median over the
# rounds of each command's mean time and of the ratios of the means, and the goals.
#
#   bench/geojson.sh [CORES] [ROUNDS] [RUNS]   (taskset's list, 0,1; 15 rounds of 60 runs each)
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/lib.sh
cores=${1:-0,1}
rounds=${2:-15}
runs=${3:-60}
InstallPackages hyperfine cmake ninja-build g++ libbenchmark-dev
cmake --preset bench >/dev/null
cmake --build --preset bench --target pindora-search >/dev/null
search="$PWD/build-bench/bin/pindora-search --dir $PWD/data"
export LC_ALL=C.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for ((round = 1; round <= rounds; ++round)); do
    taskset -c "$cores" hyperfine -N --warmup 5 --runs "$runs" --export-csv "$work/$round.csv" \
        "$search --all küla" "$search --geojson --all küla" \
        "$search zzqqxx" "$search --geojson zzqqxx" >/dev/null
done
# hyperfine's CSV: command, mean, stddev, median, user, system, min, max (seconds).
awk -F, -v cores="$cores" -v rounds="$rounds" -v runs="$runs" '
    function median(list, n,    i, j, t) {
        for (i = 2; i <= n; ++i)
            for (j = i; j > 1 && list[j - 1] > list[j]; --j) { t = list[j]; list[j] = list[j - 1]; list[j - 1] = t }
        return n % 2 ? list[(n + 1) / 2] : (list[n / 2] + list[n / 2 + 1]) / 2
    }
    FNR == 1 { ++r; next }
    { mean[FNR - 1, r] = $2 * 1000 }
    END {
        printf "pindora-search on cores %s, %d rounds of %d runs of each: medians of the rounds\n\n", cores, rounds, runs
        printf "| search | plain | --geojson | ratio | goal |\n|---|---:|---:|---:|---|\n"
        split("--all küla|zzqqxx (found nowhere)", what, "|")
        split("1.3|1.1", goal, "|")
        for (i = 0; i < 2; ++i) {
            for (k = 1; k <= r; ++k) {
                a[k] = mean[2 * i + 1, k]; b[k] = mean[2 * i + 2, k]; q[k] = b[k] / a[k]
            }
            ratio = median(q, r)
            printf "| `%s` | %.3f ms | %.3f ms | %.2f | at most %s: %s |\n", what[i + 1], median(a, r),
                median(b, r), ratio, goal[i + 1], ratio <= goal[i + 1] ? "met" : "not met"
        }
    }' $(for ((round = 1; round <= rounds; ++round)); do echo "$work/$round.csv"; done)
