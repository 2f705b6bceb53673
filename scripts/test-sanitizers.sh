#!/usr/bin/env bash
# Builds the project with AddressSanitizer and UndefinedBehaviorSanitizer in a
# build folder of its own and runs the tests there. Fails on any sanitizer
# report with a frame in the project's own sources; reports from the libraries
# below it that are known and harmless are suppressed by tools/sanitizers/*.supp,
# one reason per entry. Run scripts/setup.sh (or test.sh) first: it installs
# what the build needs.
#
# Left out, to keep CI well under its time limit: the tests that run Qt WebEngine
# (label webengine), the slowest of the suite, one at a time, whose engine is not
# built with the sanitizers and runs in the test's own process; the package
# test, which needs the ordinary build; and the layer and format checks, which
# run no code of the project. Extra arguments go to ctest.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${WENDORA_SANITIZE_BUILD_DIR:-$top/build-sanitize}
flags="-fsanitize=address,undefined -fno-omit-frame-pointer"

cmake -S "$top" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
    -DWENDORA_WERROR=OFF -DWENDORA_FUZZ=OFF
skipped='^(package|layers|format)$'
mapfile -t tests < <(cd "$build_dir" && ctest -N -LE webengine -E "$skipped" |
                         sed -n 's/^ *Test *#[0-9]*: //p')
# The tests' own programs, and the program folder that some of them start.
cmake --build "$build_dir" --parallel "$(nproc)" --target stage_program "${tests[@]}"

logs="$build_dir/sanitizer-reports"
rm -rf "$logs"
mkdir -p "$logs"
supp="$top/tools/sanitizers"
# Every report goes to a file of its own, and the tests go on after one: the
# reports are judged below, by where they come from.
export ASAN_OPTIONS="log_path=$logs/asan:detect_leaks=1:suppressions=$supp/asan.supp"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="log_path=$logs/ubsan:print_stacktrace=1:halt_on_error=0:suppressions=$supp/ubsan.supp"
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1
unset DISPLAY

status=0
(cd "$build_dir" && ctest --output-on-failure --timeout 600 -j2 -LE webengine -E "$skipped" "$@") ||
    status=1
"$top/tools/sanitizers/check-reports.sh" "$top" "$logs" || status=1
exit $status
