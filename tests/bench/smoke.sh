#!/usr/bin/env bash
# Runs the small benchmark once, quickly, in a fresh temporary folder removed afterwards.
#   tests/bench/smoke.sh MOXU_BENCH FBSERVER_SCRIPT
set -euo pipefail
bench=$1
fbserver=$2
work=$(mktemp -d /tmp/moxu-bench-smoke-XXXXXX)
rc=0
"$bench" run --rozmiar small --szybko --katalog "$work" --fbserver "$fbserver" | tee "$work/table.txt" || rc=$?
# Figures that must stand in the table, produced (a row with a program figure, not "NOT PRODUCED").
for figure in "13 chronological listing" "14 bulletin by type" "15 statement" "16 settlement card, months 0-12" \
    "17 settlement card save and restore" "18 trial balance from stored turnovers" \
    "19 settlement statement, December" "20 settlement listing, months 0-12" \
    "21 VAT register &Start, busiest month" "22 VAT-7 &Start, busiest month" \
    "23 JPK rebuild, months 1-12" \
    "24 expenditure record card, months 1-12" \
    "28 expenditure statement, plan N" "28 expenditure statement, plan T" \
    "25 VAT register prints and workbook" \
    "27 Sturno backup" "27 Sturno restore" \
    "29 JPK_VAT (3) files, months 1-12" \
    "30 JPK_V7M (2) files, months 1-12" \
    "31a revenue statement, December, mode A" "31b revenue statement, December, mode S with subtotals" \
    "31c revenue statement, December, parameter selection" \
    "32 cost card, months 1-12" \
    "26 month data export, busiest month"; do
    if ! grep -F "| $figure" "$work/table.txt" | grep -qv "NOT PRODUCED"; then
        echo "figure missing: $figure"
        rc=1
    fi
done
if ((rc != 0)); then
    echo "--- measurement outputs ---"
    tail -n 20 "$work"/out/*.txt 2>/dev/null || true
fi
# A server the benchmark started is stopped by the benchmark itself; make sure of it.
if [[ -f $work/fbserver/server.pid ]]; then
    bash "$fbserver" stop "$work/fbserver" >/dev/null || true
fi
rm -rf "$work"
exit "$rc"
