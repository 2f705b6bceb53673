#!/usr/bin/env bash
# Installs a Wendora Explorer package on a fresh Debian 12 root and starts it
# there, as an ordinary user, on an X server of this machine; then takes a
# screenshot. Proves that the package's dependencies are complete: the root
# holds nothing but a minimal Debian and what apt installs for the package.
# Needs root and Debian's package mirror; takes a few minutes. Not part of the
# tests.
# Usage: tools/clean-root-check.sh <package.deb> [screenshot.png]
#   WENDORA_CLEAN_ROOT   the folder to build the root in (default /var/tmp/wendora-clean-root);
#                        it is made anew at every run and left behind for a look
#   WENDORA_DEBIAN_MIRROR  the mirror (default http://deb.debian.org/debian)
set -euo pipefail

deb=$(realpath "$1")
shot=$(realpath -m "${2:-clean-root.png}")
root=${WENDORA_CLEAN_ROOT:-/var/tmp/wendora-clean-root}
mirror=${WENDORA_DEBIAN_MIRROR:-http://deb.debian.org/debian}
marker=.wendora-clean-root # only a folder this script made is ever removed

[[ $(id -u) -eq 0 ]] || {
    echo "Run as root (debootstrap, chroot and mount need it)." >&2
    exit 1
}
[[ -f $deb ]] || {
    echo "No package at $deb" >&2
    exit 1
}
# Everything mounted for the root is mounted in a namespace of this run's own,
# so nothing reaches this machine's mounts and nothing outlives the run.
if [[ -z ${WENDORA_CLEAN_ROOT_NAMESPACE:-} ]]; then
    exec env WENDORA_CLEAN_ROOT_NAMESPACE=1 unshare --mount --propagation private "$0" "$deb" "$shot"
fi

missing=()
for tool in debootstrap:debootstrap Xvfb:xvfb xdotool:xdotool import:imagemagick; do
    command -v "${tool%%:*}" >/dev/null || missing+=("${tool#*:}")
done
if ((${#missing[@]})); then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [[ -e $root ]]; then
    [[ -e $root/$marker ]] || {
        echo "$root exists and was not made by this script; choose another WENDORA_CLEAN_ROOT" >&2
        exit 1
    }
    rm -rf "$root"
fi

echo "== A minimal Debian 12 in $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >/tmp/wendora-debootstrap.log
touch "$root/$marker"

display=
xvfb_pid=
trap '[[ -n $xvfb_pid ]] && kill "$xvfb_pid"' EXIT
mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }

echo "== Installing $(basename "$deb") with apt"
cp "$deb" "$root/tmp/"
in_root apt-get update -q >/dev/null
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "/tmp/$(basename "$deb")" |
    tail -n 3
in_root dpkg-query --show wendora-explorer
ls -l "$root/opt/wendora-explorer/config.dat"

echo "== Every library the programs load is there"
for program in /opt/wendora-explorer/WendoraExplorer /opt/wendora-explorer/Help.exe \
    /usr/lib/qt6/libexec/QtWebEngineProcess \
    /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqxcb.so; do
    if in_root ldd "$program" | grep 'not found'; then
        echo "$program lacks a library" >&2
        exit 1
    fi
done

echo "== Starting wendora-explorer as an ordinary user"
# The password "test" in the list (record 1, bytes 13 to 20, each code moved up
# by one), as a supervisor sets it, so that the main window comes first.
printf 'uftu    ' | dd of="$root/opt/wendora-explorer/config.dat" bs=1 seek=13 conv=notrunc status=none
in_root useradd --create-home child
for n in $(seq 90 120); do
    [[ -e /tmp/.X11-unix/X$n ]] || {
        display=:$n
        break
    }
done
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/tmp/wendora-xvfb.log 2>&1 &
xvfb_pid=$!
deadline=$((SECONDS + 20))
until [[ -S /tmp/.X11-unix/X${display#:} ]]; do
    ((SECONDS < deadline)) || {
        echo "Xvfb did not start" >&2
        exit 1
    }
    sleep 0.2
done
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
in_root runuser -u child -- env HOME=/home/child DISPLAY="$display" \
    wendora-explorer >/tmp/wendora-clean-root-run.log 2>&1 &
pid=$!

# Wait for the full-screen main window and for the home page's title in its caption.
export DISPLAY=$display
deadline=$((SECONDS + 120))
window=
while ((SECONDS < deadline)); do
    kill -0 "$pid" 2>/dev/null || {
        cat /tmp/wendora-clean-root-run.log >&2
        echo "The program ended" >&2
        exit 1
    }
    for id in $(xdotool search --onlyvisible --name '^Wendora Explorer' 2>/dev/null); do
        if xdotool getwindowgeometry "$id" | grep -q 'Geometry: 1280x1024' &&
            [[ $(xdotool getwindowname "$id") =~ ^Wendora\ Explorer\ -\ *[^[:space:]] ]]; then
            window=$id
        fi
    done
    [[ -n $window ]] && break
    sleep 0.5
done
[[ -n $window ]] || {
    cat /tmp/wendora-clean-root-run.log >&2
    echo "No main window with a page in it within 120 s" >&2
    exit 1
}
echo "Window: \"$(xdotool getwindowname "$window")\""
# The favourites column fills once the home page is in: wait until it shows
# more than one colour (its pictures come from images/ in the program folder).
deadline=$((SECONDS + 60))
until import -window root "$shot" &&
    [[ $(convert "$shot" -crop 80x600+5+90 -format '%[fx:standard_deviation>0.05]' info:) == 1 ]]; do
    ((SECONDS < deadline)) || {
        echo "The favourites column stayed empty" >&2
        exit 1
    }
    sleep 0.5
done
echo "Screenshot: $shot"
if [[ -e "$root/home/child/.local/share/Wendora Explorer/errors.log" ]]; then
    cat "$root/home/child/.local/share/Wendora Explorer/errors.log" >&2
    echo "The program reported errors" >&2
    exit 1
fi
kill "$pid" 2>/dev/null || true # runuser passes it on to the program
wait "$pid" 2>/dev/null || true
echo "The package installs and starts on a clean Debian 12 root."
