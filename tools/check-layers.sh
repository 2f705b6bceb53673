#!/usr/bin/env bash
# Fails when a folder of src/ is not one layer: each folder declares one
# library, wendora_<folder>, in its CMakeLists.txt, adds only its own files to
# it, and includes headers only from the folders whose libraries it links,
# directly or through them. The links are the layer order: nothing else is.
#
# Usage: check-layers.sh [source folder]   (the project's src/ by default)
set -euo pipefail
src=${1:-"$(dirname "${BASH_SOURCE[0]}")/../src"}
cd "$src"

declare -A links=() # folder -> the folders its library links directly
status=0
fail() {
    echo "$*"
    status=1
}

folders=()
for cmake in */CMakeLists.txt; do
    folder=${cmake%%/*}
    folders+=("$folder")
    # The whole file on one line, comments dropped, so that a call may span lines.
    text=$(sed -e 's/#.*//' "$cmake" | tr '\n' ' ')
    grep -Eq "add_library\(wendora_$folder[ )]" <<<"$text" ||
        fail "layer violation: $cmake declares no library wendora_$folder"
    while read -r target; do
        [[ -z $target || $target == "wendora_$folder" ]] && continue
        fail "layer violation: $cmake adds sources to $target"
    done < <(grep -oE 'target_sources\([A-Za-z0-9_]+' <<<"$text" | sed 's/target_sources(//' | sort -u)
    grep -q '\.\./' <<<"$text" && fail "layer violation: $cmake names a file of another folder"
    deps=$(grep -oE "target_link_libraries\(wendora_$folder [^)]*\)" <<<"$text" |
        grep -oE 'wendora_[a-z]+' | sed 's/^wendora_//' | grep -vx -e "$folder" -e settings || true)
    links[$folder]=$(tr '\n' ' ' <<<"$deps")
done

# The folders a folder may include from: its links and theirs, to the bottom.
below() {
    local -A seen=()
    local todo=(${links[$1]}) next
    while ((${#todo[@]})); do
        next=${todo[0]}
        todo=("${todo[@]:1}")
        [[ -n ${seen[$next]:-} ]] && continue
        seen[$next]=1
        todo+=(${links[$next]:-})
    done
    echo "${!seen[@]}"
}

declare -A allowed=()
for folder in "${folders[@]}"; do
    allowed[$folder]=" $(below "$folder") "
done

while IFS=: read -r file _ include; do
    from=${file%%/*}
    to=$(sed -E 's/.*#include "([^/"]+)\/.*/\1/' <<<"$include")
    [[ $to == "$include" || $from == "$to" || ! -d $to || -z ${allowed[$from]+set} ]] && continue
    [[ ${allowed[$from]} == *" $to "* ]] ||
        fail "layer violation: $file includes $to/ ($include); wendora_$from does not link wendora_$to"
done < <(grep -rn '#include "[a-z]*/' --include='*.h' --include='*.cpp' -- *)
exit $status
