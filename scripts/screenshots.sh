#!/usr/bin/env bash
# Pictures of the program for the README: the first day of a new unit in a fresh program folder
# (first administrator, login, two accounts typed into the chart of accounts, the journal
# register built, a cash document of two lines saved with F8, the trial balance), driven by
# mouse clicks and keys through the real windows. The test program of that day
# (tests/first_day) renders each window offscreen (QWidget::grab) and writes
#   main-window.png  chart-of-accounts.png  registration.png  trial-balance.png
# into the folder given. No X server is needed: the windows are drawn by Qt's offscreen platform
# with the fonts fontconfig finds (DejaVu on Debian). optipng or pngcrush, when installed,
# make the files smaller; nothing is installed here.
#   scripts/screenshots.sh FOLDER
# The build folder is build/ (or $MOXU_BUILD_DIR); the test program is built there when needed.
set -euo pipefail
if [[ $# -ne 1 ]]; then
    echo "usage: scripts/screenshots.sh FOLDER" >&2
    exit 2
fi
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
build=${MOXU_BUILD_DIR:-$root/build}
[[ $build == /* ]] || build=$root/$build

if [[ ! -f $build/CMakeCache.txt ]]; then
    cmake -S "$root" -B "$build" >/dev/null
fi
cmake --build "$build" --target test_first_day -j "${MOXU_JOBS:-2}"
program=$build/tests/first_day/test_first_day
if [[ ! -x $program ]]; then
    echo "screenshots.sh: $program was not built (Qt Widgets or Firebird missing?)" >&2
    exit 1
fi

rm -f "$out"/{main-window,chart-of-accounts,registration,trial-balance}.png
MOXU_SCREENSHOTS=$out MOXU_SOURCE_DIR=$root "$program" --gtest_brief=1
for picture in main-window chart-of-accounts registration trial-balance; do
    if [[ ! -s $out/$picture.png ]]; then
        echo "screenshots.sh: $out/$picture.png was not written" >&2
        exit 1
    fi
done

if command -v optipng >/dev/null; then
    optipng -quiet -o5 -strip all "$out"/*.png
elif command -v pngcrush >/dev/null; then
    for f in "$out"/*.png; do
        pngcrush -q -ow -brute "$f"
    done
else
    echo "screenshots.sh: neither optipng nor pngcrush found, the pictures stay as Qt wrote them" >&2
fi
ls -l "$out"/*.png
