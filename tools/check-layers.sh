#!/usr/bin/env bash
# Fails when a folder of src/ includes a header of a layer above it: the
# folders are layers, each using only those listed before it.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../src"

# listwriter is a program of its own on the core: nothing else uses it.
layers=(core platform lockdown help supervisor configure browser app listwriter)
# lockdown and help stand side by side: neither uses the other.
declare -A peers=([lockdown]=help [help]=lockdown)

rank() {
    local i
    for i in "${!layers[@]}"; do
        [[ ${layers[$i]} == "$1" ]] && { echo "$i"; return; }
    done
    echo -1
}

status=0
while IFS=: read -r file _ include; do
    from=${file%%/*}
    to=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$include")
    [[ $to == "$include" || $from == "$to" ]] && continue
    from_rank=$(rank "$from")
    to_rank=$(rank "$to")
    ((to_rank < 0)) && continue
    if ((to_rank > from_rank)) || [[ ${peers[$from]:-} == "$to" ]]; then
        echo "layer violation: $file includes $to/ ($include)"
        status=1
    fi
done < <(grep -rn '#include "[a-z]*/' --include='*.h' --include='*.cpp' -- *)
exit $status
