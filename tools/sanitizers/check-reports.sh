#!/usr/bin/env bash
# Shows the sanitizer reports that a test run left in a folder (one file per
# report, as scripts/test-sanitizers.sh asks for):
#   tools/sanitizers/check-reports.sh <source root> <reports folder>
# A report with a frame in the project's own sources (src/, tests/) fails the
# run and is shown whole; one that lies wholly in the libraries below (Qt, Qt
# WebEngine, fontconfig, D-Bus) is named only: it also failed its test, and
# once understood it goes into lsan.supp with its reason.
set -euo pipefail

top=${1:?source root}
logs=${2:?reports folder}
# A frame names a file of the project when the path it gives, relative to the
# build folder (../../src/...) or absolute, is a file of the source tree.
in_project() {
    local path
    while read -r path; do
        path=${path%:*}
        path=${path#"$top"/}
        while [[ $path == ../* ]]; do path=${path#../}; done
        [[ $path == src/* || $path == tests/* ]] && [[ -f $top/$path ]] && return 0
    done < <(grep -oE '(/|\.\./)[^ ()]+\.(cpp|h):[0-9]+' "$1")
    return 1
}

failed=0
shopt -s nullglob
for report in "$logs"/*; do
    if in_project "$report"; then
        echo "=== Sanitizer report with a frame in the project's sources: $report"
        cat "$report"
        failed=1
    else
        echo "--- Sanitizer report outside the project's sources: $report:" \
            "$(grep -m1 -E 'ERROR|runtime error|SUMMARY' "$report" || head -n1 "$report")"
    fi
done
if ((failed)); then
    echo "Sanitizer reports in the project's own code: see above."
fi
exit $failed
