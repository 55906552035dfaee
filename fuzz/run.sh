#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz targets with clang into build-fuzz/ (the preset "fuzz" of
# CMakePresets.json) and runs each one for SECONDS (default 10), starting from
# its seed corpus in fuzz/corpus/. Names after SECONDS pick targets
# (line_reader, search_run, ...); none means all.
#
# New inputs that reach new code are kept in build-fuzz/corpus/<name>, so a
# later run goes on from there; a failing input is saved in
# build-fuzz/crashes/ and the full output in build-fuzz/logs/<name>.log.
# Exit code 1 when any target failed.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
shift || true
build=build-fuzz

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz >/dev/null

if (($# == 0)); then
    set -- $(cd "$build/bin" && ls fuzz_* | sed 's/^fuzz_//')
fi
mkdir -p "$build/crashes" "$build/logs"
failed=()
for name in "$@"; do
    mkdir -p "$build/corpus/$name"
    log="$build/logs/$name.log"
    if "$build/bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
        -artifact_prefix="$build/crashes/$name-" "$build/corpus/$name" "fuzz/corpus/$name" \
        >"$log" 2>&1; then
        verdict=ok
    else
        verdict=FAILED
        failed+=("$name")
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1)
    printf '%-12s %-7s %s executions, %s, corpus %s files\n' "$name" "$verdict" "${runs:-?}" \
        "${cov:-cov: ?}" "$(ls "$build/corpus/$name" | wc -l)"
done
if ((${#failed[@]})); then
    echo "Failed: ${failed[*]} (see $build/logs and $build/crashes)" >&2
    exit 1
fi
