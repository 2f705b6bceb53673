#!/usr/bin/env bash
# The layer check over copies of src/, each with one fault put in: it must
# fail and say where. The tree as it is must pass.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
check="$here/../../tools/check-layers.sh"
src="$here/../../src"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
# name | file to change | line appended | what the check must say
cases=(
    'a rule includes a window|rules/AddressRules.cpp|#include "browser/frmBrowser.h"|layer violation: rules/AddressRules.cpp includes browser/'
    'the core includes a rule|core/ConfigFile.cpp|#include "rules/RootSuggestion.h"|layer violation: core/ConfigFile.cpp includes rules/'
    'side by side layers|lockdown/basLockdown.cpp|#include "help/HelpLauncher.h"|layer violation: lockdown/basLockdown.cpp includes help/'
    'a file of another folder|core/CMakeLists.txt|target_sources(wendora_core PRIVATE ../browser/MenuPage.cpp)|layer violation: core/CMakeLists.txt names a file of another folder'
    'sources added to another library|rules/CMakeLists.txt|target_sources(wendora_core PRIVATE Extra.cpp)|layer violation: rules/CMakeLists.txt adds sources to wendora_core'
)
run_case() {
    local name=$1 file=$2 line=$3 expected=$4 output
    rm -rf "$work/src"
    cp -r "$src" "$work/src"
    [[ -n $file ]] && printf '%s\n' "$line" >>"$work/src/$file"
    if output=$("$check" "$work/src" 2>&1); then
        [[ -z $expected ]] && return
        echo "FAIL: $name: the check passed"
    elif [[ -n $expected && $output == *"$expected"* ]]; then
        return
    else
        echo "FAIL: $name: the check said: $output"
    fi
    failures=$((failures + 1))
}

run_case 'the tree as it is' '' '' ''
for entry in "${cases[@]}"; do
    IFS='|' read -r name file line expected <<<"$entry"
    run_case "$name" "$file" "$line" "$expected"
done
((failures == 0)) && echo "all layer cases passed"
exit $((failures > 0))
