#!/usr/bin/env bash
# Draws every picture of the program again and puts it in its place in the repository:
# art/toolbar, art/configure, art/cursors, art/icon.png, art/logo.gif, art/close.png and the
# Default and menu pictures in images/. Needs qt6-base-dev, cmake, g++, fonts-dejavu-core and
# imagemagick.
# The same sources give the same files byte for byte, so a clean run changes nothing.
set -euo pipefail

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build_dir=${ARTWORK_BUILD_DIR:-$top/build-art}
stage=$build_dir/stage

cmake -S "$top/tools/artwork" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build_dir" --parallel 2 >/dev/null
rm -rf "$stage"
QT_QPA_PLATFORM=offscreen "$build_dir/wendora_artwork" "$stage"

failed=0
while read -r path width height kind; do
    staged=$stage/$path.png
    target=$top/$path
    mkdir -p "$(dirname "$target")"
    case $path in
    *.gif)
        if [[ $kind == button ]]; then
            # Buttons: 16 colours on a see-through background, whatever the button's face.
            convert "$staged" -channel A -threshold 50% +channel +dither -colors 16 -strip "$target"
        else
            # Flat colours on white: no dithering, so edges stay clean and the result repeatable.
            convert "$staged" -background white -alpha remove -alpha off +dither -colors 256 \
                -strip "$target"
        fi
        ;;
    *) cp "$staged" "$target" ;;
    esac
    size=$(identify -format '%wx%h' "$target")
    if [[ $size != "${width}x${height}" ]]; then
        echo "$path: $size, expected ${width}x${height}" >&2
        failed=1
    fi
done <"$stage/manifest.txt"

rm -f "$top/images/.keep"
if ((failed)); then
    exit 1
fi
echo "$(wc -l <"$stage/manifest.txt") pictures written."
