#!/usr/bin/env bash
# Runs one fuzz target for longer than the tests do:
#   fuzz/run-fuzz.sh fuzz_addressrules 600     # ten minutes
# The inputs it finds go to <build>/fuzz/corpus/<target>, beside the seeds in
# fuzz/corpus/<target>, which stay as they are; an input that breaks a property
# is kept as <build>/fuzz/<target>-crash-*.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
target=${1:?"which target: fuzz_configfile, fuzz_textcodec or fuzz_addressrules"}
seconds=${2:-600}
fuzz_dir=${WENDORA_BUILD_DIR:-$top/build}/fuzz

cmake --build "$fuzz_dir/targets" --target "$target"
mkdir -p "$fuzz_dir/corpus/$target"
exec "$fuzz_dir/targets/$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$fuzz_dir/$target-" "$fuzz_dir/corpus/$target" "$top/fuzz/corpus/$target"
