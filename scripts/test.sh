#!/usr/bin/env bash
# Sets up everything (see setup.sh) and runs every test. Needs no display:
# the tests run on Qt's offscreen platform, and those that need an X server
# start their own under xvfb-run.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/setup.sh"
build_dir=${WENDORA_BUILD_DIR:-$top/build}

export QT_QPA_PLATFORM=offscreen
export QTWEBENGINE_DISABLE_SANDBOX=1
unset DISPLAY
cd "$build_dir"
# Two at a time; the WebEngine and X server tests keep to themselves (RUN_SERIAL).
ctest --output-on-failure --timeout 300 -j2 "$@"
