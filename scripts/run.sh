#!/usr/bin/env bash
# Sets up the program alone (see setup.sh: no tests are built) and starts Wendora Explorer
# from its program folder.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/setup.sh" --program
build_dir=${WENDORA_BUILD_DIR:-$top/build}

# Chromium refuses its sandbox to root; an ordinary user keeps it.
if [[ $(id -u) -eq 0 ]]; then
    export QTWEBENGINE_DISABLE_SANDBOX=1
fi
exec "$build_dir/program/WendoraExplorer"
