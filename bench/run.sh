#!/usr/bin/env bash
# The benchmark: a generated year of books saved through the program's own save, timed against
# bare statements, the bare database and the plain-text ledgers `ledger` and `hledger`.
#
#   bench/run.sh [small|large] [--quick]
#
# Builds moxu_bench in release mode (in $MOXU_BENCH_BUILD, default build-bench beside the source
# tree), creates fresh embedded databases and a private Firebird server (scripts/fbserver.sh, on
# 127.0.0.1, stopped by its PID at the end) in a fresh work folder ($MOXU_BENCH_WORK, default a
# temporary folder, removed afterwards unless MOXU_BENCH_KEEP=1), and prints one table. The exit
# code is 0 only when every figure was produced and the turnover invariant held after the save
# run, the rebuild and every server run. --quick measures each figure once on fewer documents
# (the CI smoke step).
set -euo pipefail

size=${1:-small}
quick=()
[[ ${2:-} == --quick ]] && quick=(--szybko)
case $size in
    small | large) ;;
    *) echo "usage: bench/run.sh [small|large] [--quick]" >&2; exit 2 ;;
esac

source_dir=$(cd "$(dirname "$0")/.." && pwd -P)
build=${MOXU_BENCH_BUILD:-$source_dir/../build-bench}
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target moxu_bench -j "$jobs" >/dev/null

work=${MOXU_BENCH_WORK:-$(mktemp -d /tmp/moxu-bench-XXXXXX)}
mkdir -p "$work"
cleanup() {
    # A server left by an interrupted run is stopped by its PID file, never by name.
    if [[ -f $work/fbserver/server.pid ]]; then
        bash "$source_dir/scripts/fbserver.sh" stop "$work/fbserver" >/dev/null || true
    fi
    if [[ ${MOXU_BENCH_KEEP:-0} != 1 ]]; then
        rm -rf "$work"
    else
        echo "work folder kept: $work" >&2
    fi
}
trap cleanup EXIT

# A server given by the test command (MOXU_TEST_FB_HOST/PORT/PASSWORD) is used as it is.
"$build/bench/moxu_bench" run --rozmiar "$size" "${quick[@]}" --katalog "$work" \
    --fbserver "$source_dir/scripts/fbserver.sh"
