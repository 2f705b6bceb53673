#!/usr/bin/env bash
# Builds the project with AddressSanitizer and UndefinedBehaviorSanitizer in a
# build folder of its own and runs the tests there. Any report fails the test
# it comes from, except the known leaks of the libraries below the project
# (tools/sanitizers/lsan.supp, one reason per entry); tools/sanitizers/
# check-reports.sh then shows the reports with a frame in the project's own
# sources. UBSan checks only the code built here, so each of its reports is
# the project's. Run scripts/setup.sh (or test.sh) first: it installs what the
# build needs.
#
# Left out, to keep CI well under its time limit: the tests that run Qt WebEngine
# (label webengine), the slowest of the suite, one at a time, whose engine is not
# built with the sanitizers and runs in the test's own process; and the tests
# that run a script rather than a test program of the build (label script: the
# package, install and session tests, which need the ordinary build, and the
# layer and format checks, which run no code of the project). Extra arguments
# go to ctest.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${WENDORA_SANITIZE_BUILD_DIR:-$top/build-sanitize}
flags="-fsanitize=address,undefined -fno-omit-frame-pointer"

# Built as one unit per target with light optimisation and line tables only,
# with Ninja in a new build folder (as scripts/setup.sh): the reports keep their
# file and line, and the build takes a fraction of the time of an ordinary
# one, which keeps CI inside its limit.
generator=()
[[ -f $build_dir/CMakeCache.txt ]] || generator=(-G Ninja)
cmake "${generator[@]}" -S "$top" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_UNITY_BUILD=ON \
    -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
    -DWENDORA_WERROR=OFF -DWENDORA_FUZZ=OFF
skipped='webengine|script'
mapfile -t tests < <(cd "$build_dir" && ctest -N -LE "$skipped" |
                         sed -n 's/^ *Test *#[0-9]*: //p')
# The tests' own programs, and the program folder that some of them start.
cmake --build "$build_dir" --parallel "$(nproc)" --target stage_program "${tests[@]}"

logs="$build_dir/sanitizer-reports"
rm -rf "$logs"
mkdir -p "$logs"
supp="$top/tools/sanitizers"
# AddressSanitizer's and LeakSanitizer's reports go to files of their own (the
# two runtimes share the log setting), UBSan's to the test's output.
export ASAN_OPTIONS="log_path=$logs/report:detect_leaks=1"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="log_path=$logs/report:print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1
unset DISPLAY

status=0
(cd "$build_dir" && ctest --output-on-failure --timeout 600 -j2 -LE "$skipped" "$@") ||
    status=1
"$top/tools/sanitizers/check-reports.sh" "$top" "$logs" || status=1
exit $status
