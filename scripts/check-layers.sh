#!/usr/bin/env bash
# Fails when a floor includes a floor above it: platform/ includes only platform/; core/ includes
# only platform/ and core/; no folder but app/ includes app/. Prints each offending include.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

subsystems='registration|ledger|settlements|vat|budget_expenditures|budget_revenues|admin_tool|plugin'
status=0
check() {  # folder, pattern of forbidden include roots
    local hits
    hits=$(grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($2)/" "$1" \
           --include='*.h' --include='*.hpp' --include='*.cpp' 2>/dev/null || true)
    if [[ -n $hits ]]; then
        echo "check-layers: $1 includes a floor above it:"
        echo "$hits"
        status=1
    fi
}
check platform "core|app|$subsystems"
check core "app|$subsystems"
for folder in registration ledger settlements vat budget_expenditures budget_revenues admin_tool plugin bench; do
    [[ -d $folder ]] && check "$folder" app
done
[[ $status -eq 0 ]] && echo "check-layers: every floor includes only its own and the floors below"
exit $status
