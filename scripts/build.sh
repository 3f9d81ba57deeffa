#!/usr/bin/env bash
# Installs the missing Debian packages (scripts/install-deps.sh), configures and builds the
# project into build/ (or $MOXU_BUILD_DIR). MOXU_SANITIZE=1 builds with ASan and UBSan.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/install-deps.sh
build=${MOXU_BUILD_DIR:-build}
sanitize=OFF
[[ ${MOXU_SANITIZE:-0} == 1 ]] && sanitize=ON
cmake -S . -B "$build" -DMOXU_SANITIZE=$sanitize
cmake --build "$build" -j "$(nproc)"
