#!/usr/bin/env bash
# Sets up everything (see setup.sh) and runs the benchmarks, printing each
# figure beside a reference measured in the same run. Not part of the tests.
# Usage: scripts/bench.sh [runs of the start-up benchmark, default 5]
#                         [minutes of each long-session run, default 1]
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/setup.sh" >/dev/null
build_dir=${WENDORA_BUILD_DIR:-$top/build}
runs=${1:-5}
session_minutes=${2:-1}

if [[ $(id -u) -eq 0 ]]; then
    export QTWEBENGINE_DISABLE_SANDBOX=1 # for every program alike
fi
"$build_dir/bench/bench_rules"
echo
"$build_dir/bench/bench_configfile"
echo
xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb \
    "$build_dir/bench/bench_startup" "$build_dir/program/WendoraExplorer" \
    "$build_dir/bench/bench_one_view" "$build_dir/bench/bench_two_views" "$runs"
echo
# Starts an Xvfb of its own for each program it runs side by side.
"$build_dir/bench/bench_session" "$build_dir/program/WendoraExplorer" \
    "$build_dir/bench/bench_two_views" "$session_minutes"
