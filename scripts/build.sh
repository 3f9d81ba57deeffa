#!/usr/bin/env bash
# Installs the missing Debian packages (scripts/install-deps.sh), configures and builds the
# project into build/ (or $MOXU_BUILD_DIR).
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
scripts/install-deps.sh
build=${MOXU_BUILD_DIR:-build}
cmake -S . -B "$build"
cmake --build "$build" -j "$(nproc)"
