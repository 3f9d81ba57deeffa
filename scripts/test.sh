#!/usr/bin/env bash
# Builds the project (scripts/build.sh), starts one private Firebird server for the server tests
# (scripts/fbserver.sh in a temporary folder, stopped by its PID whatever happens) and runs every
# test with ctest. The build folder is build/ (or $MOXU_BUILD_DIR).
#   scripts/test.sh [--sanitize]
# --sanitize builds into build-sanitize/ with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs the whole suite under them (leak reports off: the engine and Qt keep their memory to exit).
set -euo pipefail
if [[ ${1:-} == --sanitize ]]; then
    export MOXU_SANITIZE=1
    export MOXU_BUILD_DIR=${MOXU_BUILD_DIR:-build-sanitize}
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
    export ASAN_OPTIONS=detect_leaks=0
elif [[ -n ${1:-} ]]; then
    echo "usage: scripts/test.sh [--sanitize]" >&2
    exit 2
fi

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
build=${MOXU_BUILD_DIR:-build}

scripts/build.sh

server_dir=$(mktemp -d "${TMPDIR:-/tmp}/moxu-test-server.XXXXXX")
ctest_pid=
# shellcheck disable=SC2317  # called from the trap
stop_server() {
    if [[ -n $ctest_pid ]]; then
        kill -TERM "$ctest_pid" 2>/dev/null || true
    fi
    "$root/scripts/fbserver.sh" stop "$server_dir" >/dev/null || true
    rm -rf "$server_dir"
}
trap stop_server EXIT
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

started=$(scripts/fbserver.sh start "$server_dir")
port=$(sed -n 's/^port=//p' <<<"$started")
echo "test.sh: private Firebird server on 127.0.0.1:$port ($(sed -n 's/^pid=/pid /p' <<<"$started"))"

export MOXU_TEST_FB_HOST=127.0.0.1
export MOXU_TEST_FB_PORT=$port
MOXU_TEST_FB_PASSWORD=$(cat "$server_dir/sysdba.password")
export MOXU_TEST_FB_PASSWORD

# In the background, so that a signal reaches the trap at once instead of after ctest ends.
ctest_log="$server_dir/ctest.log"
ctest --test-dir "$build" --output-on-failure --no-tests=error -j"$(nproc)" > >(tee "$ctest_log") 2>&1 &
ctest_pid=$!
status=0
wait "$ctest_pid" || status=$?
ctest_pid=
for _ in $(seq 50); do  # tee may still be writing ctest's last lines
    grep -q "Total Test time" "$ctest_log" && break
    sleep 0.1
done

# The ten slowest tests, so that a test program that grows too slow is seen early.
echo "test.sh: the ten slowest tests"
sed -nE 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) [ .*]+(Passed|[*]*Failed|[*]*Timeout|[^0-9]*) +([0-9.]+) sec$/\3 \1/p' "$ctest_log" |
    sort -rn | head -10 | awk '{ printf "  %8.1f s  %s\n", $1, $2 }'
# ctest's own summary stays the last line.
grep -E "tests passed, [0-9]+ tests? failed out of" "$ctest_log" | tail -1 || true
exit "$status"
