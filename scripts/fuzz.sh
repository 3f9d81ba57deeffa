#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz (clang, libFuzzer, AddressSanitizer, UndefinedBehavior-
# Sanitizer) into build-fuzz/ and runs each for the given seconds (default 60) on a copy of its
# seed corpus (tests/fuzz/corpus/<target>). Prints the executions and time of each target; a
# crash stops the run with the target's report and the input that crashed it.
#   scripts/fuzz.sh [seconds]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
seconds=${1:-60}
[[ $seconds =~ ^[1-9][0-9]*$ ]] || { echo "fuzz.sh: seconds must be a positive number" >&2; exit 2; }
build=${MOXU_FUZZ_BUILD_DIR:-build-fuzz}

cmake -S tests/fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j3

work=$(mktemp -d "${TMPDIR:-/tmp}/moxu-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
status=0
for target in "$build"/fuzz_*; do
    # The build folder also holds the targets' generated-code folders (fuzz_<name>_autogen).
    [[ -f $target && -x $target ]] || continue
    name=${target##*/fuzz_}
    mkdir -p "$work/$name"
    cp -r "tests/fuzz/corpus/$name/." "$work/$name/" 2>/dev/null || true
    log="$work/$name.log"
    start=$(date +%s.%N)
    if TMPDIR="$work" ASAN_OPTIONS=detect_leaks=0 "$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$work/$name-" "$work/$name" >"$log" 2>&1; then
        result=ok
    else
        result=CRASH
        status=1
    fi
    end=$(date +%s.%N)
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    printf 'fuzz: %-8s %s  %s executions in %.1f s\n' "$name" "$result" "${runs:-?}" "$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')"
    if [[ $result == CRASH ]]; then
        tail -40 "$log"
        for a in "$work/$name"-*; do
            [[ -e $a ]] && cp "$a" "$root/" && echo "fuzz: crashing input kept as $root/${a##*/}"
        done
    fi
done
exit $status
