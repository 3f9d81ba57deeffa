#!/usr/bin/env bash
# Kills a saving program N times (default 30) with SIGKILL at random moments and checks the books
# after every kill (the test program test_crash). MOXU_TEST_SEED repeats a run; the seed of a
# run is printed with its summary line. Builds the test program first.
#   scripts/crash.sh [N]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
build=${MOXU_BUILD_DIR:-build}
kills=${1:-30}
[[ $kills =~ ^[1-9][0-9]*$ ]] || { echo "crash.sh: N must be a positive number" >&2; exit 2; }

cmake --build "$build" -j3 --target test_crash crash_peer
MOXU_SOURCE_DIR=$root MOXU_CRASH_KILLS=$kills "$build/tests/crash/test_crash" --gtest_brief=1
