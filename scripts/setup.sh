#!/usr/bin/env bash
# Installs the missing Debian packages, configures, builds and stages the program folder.
# Used by run.sh, test.sh and bench.sh; safe to run again at any time.
# Usage: setup.sh [--program]
#   --program  only the program, the help viewer and the list writer, with the
#              packages they need (packages/debian.txt); without it also the
#              tests, benchmarks and fuzz targets (packages/debian-tests.txt).
# WENDORA_WERROR=ON makes compiler warnings errors (CI sets it).
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${WENDORA_BUILD_DIR:-$top/build}

lists=("$top/packages/debian.txt")
testing=ON
if [[ ${1:-} == --program ]]; then
    testing=OFF
else
    lists+=("$top/packages/debian-tests.txt")
fi

missing=()
while read -r pkg; do
    [[ -z $pkg || $pkg == \#* ]] && continue
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$pkg")
    fi
done < <(cat "${lists[@]}")

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    if [[ $(id -u) -ne 0 ]]; then
        sudo_cmd=(sudo)
    fi
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# A new build folder uses Ninja, which keeps every core busy (about half the
# time of make here); one made earlier keeps its generator, since it holds the
# staged program folder with its list.
generator=()
[[ -f $build_dir/CMakeCache.txt ]] || generator=(-G Ninja)
cmake "${generator[@]}" -S "$top" -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_TESTING=$testing -DWENDORA_WERROR="${WENDORA_WERROR:-OFF}"
cmake --build "$build_dir" --parallel "$(nproc)"
echo "Program folder: $build_dir/program"
