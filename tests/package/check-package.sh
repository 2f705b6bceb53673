#!/usr/bin/env bash
# Builds the Debian package with cpack and proves it: its control fields and
# files, no build-tree paths in its programs, dependencies that apt can resolve,
# and the program it unpacks starting on an X server of its own and showing its
# window, with nothing taken from the build tree.
# With WENDORA_TEST_SYSTEM_INSTALL=1 (set by .ci/run, as root on a throwaway
# machine) the package is also installed with apt, started from the PATH,
# reinstalled, removed and purged, to prove what happens to the list each time.
# Usage: check-package.sh <build folder> <version> <program folder> <system prefix>
set -euo pipefail

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# Gives a list the password "test" (record 1, bytes 13 to 20: each code moved up
# by one, blank-filled), as a supervisor's list has one: a fresh list makes the
# program ask for a password before it shows its main window.
set_password() {
    printf 'uftu    ' | dd of="$1" bs=1 seek=13 conv=notrunc status=none
}

# Starts the launcher with its own home folder on a new X server and waits for
# the program's main window: full-screen, with the title of the home page of a
# fresh list, the welcome page in the program folder, in its caption (so the
# page engine and the help pages work). Then checks that nothing was reported
# to errors.log.
show_window() {
    local launcher=$1 home=$work/home-$RANDOM page_title
    page_title=$(sed -n 's:.*<title>\(.*\)</title>.*:\1:p' "$2/html/WendoraHelpIntro.htm")
    mkdir -p "$home"
    HOME=$home XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
        QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
        "${BASH_SOURCE[0]}" --wait-for-window "$launcher" "$page_title" >"$work/show.log" 2>&1 ||
        {
            cat "$work/show.log" >&2
            fail "$launcher did not show its window"
        }
    grep '^Window' "$work/show.log"
    if [[ -e "$home/.local/share/Wendora Explorer/errors.log" ]]; then
        cat "$home/.local/share/Wendora Explorer/errors.log" >&2
        fail "$launcher reported errors while starting"
    fi
}

# Runs inside xvfb-run: starts the program, polls for its main window.
wait_for_window() {
    local launcher=$1 caption="Wendora Explorer - $2" deadline=$((SECONDS + 90)) pid id
    "$launcher" &
    pid=$!
    while ((SECONDS < deadline)); do
        kill -0 "$pid" 2>/dev/null || fail "the program ended before showing its window"
        for id in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
            if xdotool getwindowgeometry "$id" | grep -q 'Geometry: 1280x1024' &&
                [[ $(xdotool getwindowname "$id") == "$caption"* ]]; then
                echo "Window $id: \"$(xdotool getwindowname "$id")\", 1280x1024"
                kill "$pid"
                wait "$pid" || true
                return
            fi
        done
        sleep 0.5
    done
    fail "no full-screen window captioned \"$caption\" within 90 s"
}

if [[ ${1:-} == --wait-for-window ]]; then
    wait_for_window "$2" "$3"
    exit 0
fi

build_dir=$1
version=$2
prefix=$3        # the program folder, /opt/wendora-explorer
system_prefix=$4 # where the launcher, the menu entry and the icon go, /usr
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== Building the package"
cpack --config "$build_dir/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    {
        cat "$work/cpack.log" >&2
        fail "cpack"
    }
debs=("$work"/out/*.deb)
((${#debs[@]} == 1)) || fail "expected one package, found: ${debs[*]}"
deb=${debs[0]}
echo "$(basename "$deb")"

echo "== Control fields"
field() { dpkg-deb --field "$deb" "$1"; }
[[ $(field Package) == wendora-explorer ]] || fail "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || fail "Version: $(field Version), expected $version"
[[ $(field Architecture) == "$(dpkg --print-architecture)" ]] || fail "Architecture: $(field Architecture)"
depends=$(field Depends)
echo "Depends: $depends"
# libqt6webenginewidgets6 is found by dpkg-shlibdeps; the others are named by hand.
for dep in libqt6webenginewidgets6 libqt6widgets6 libqt6printsupport6 libx11-6 libxext6 \
    libqt6webenginecore6-bin libqt6webengine6-data fonts-dejavu-core; do
    [[ ",$depends," =~ [,\ ]$dep[,\ ] ]] || fail "Depends lacks $dep"
done

echo "== Files"
root=$work/root
dpkg-deb --raw-extract "$deb" "$root"
for file in WendoraExplorer Help.exe wendora-create-config; do
    [[ -x $root$prefix/$file ]] || fail "$prefix/$file missing or not executable"
    if readelf --dynamic "$root$prefix/$file" | grep -E 'RPATH|RUNPATH'; then
        fail "$prefix/$file carries a library search path"
    fi
    if grep -qF "$build_dir" "$root$prefix/$file"; then
        fail "$prefix/$file names the build folder $build_dir"
    fi
done
for file in html/WendoraHelpPage.htm html/WendoraHelpIntro.htm html/WendoraHelp.css \
    html/pictures/back.gif images/Default0.gif images/menu6.gif \
    "$system_prefix/share/applications/wendora-explorer.desktop" \
    "$system_prefix/share/icons/hicolor/64x64/apps/wendora-explorer.png"; do
    [[ $file == /* ]] || file=$prefix/$file
    [[ -f $root$file ]] || fail "$file missing"
done
# The list is written by postinst: a packed one would replace a supervisor's on upgrade.
[[ ! -e $root$prefix/config.dat ]] || fail "the package ships config.dat"
[[ -x $root/DEBIAN/postinst && -x $root/DEBIAN/postrm ]] || fail "maintainer scripts not executable"
launcher=$system_prefix/bin/wendora-explorer
[[ $(readlink "$root$launcher") == "$(realpath -m --relative-to="$system_prefix/bin" "$prefix/WendoraExplorer")" ]] ||
    fail "launcher: $launcher -> $(readlink "$root$launcher")"
entry=$root$system_prefix/share/applications/wendora-explorer.desktop
desktop-file-validate "$entry" || fail "the menu entry is not valid"
grep -qx 'Name=Wendora Explorer' "$entry" || fail "the menu entry's name"
grep -qx 'Exec=wendora-explorer' "$entry" || fail "the menu entry does not start the launcher"
# The login screen's sessions start the session script in the program folder.
session_script=$prefix/wendora-session
[[ -x $root$session_script ]] || fail "$session_script missing or not executable"
for session in "xsessions/wendora-explorer.desktop x11 Wendora Explorer" \
    "wayland-sessions/wendora-explorer-wayland.desktop wayland Wendora Explorer (Wayland)"; do
    read -r file kind name <<<"$session"
    entry=$root$system_prefix/share/$file
    [[ -f $entry ]] || fail "$system_prefix/share/$file missing"
    desktop-file-validate "$entry" || fail "the session entry $file is not valid"
    grep -qxF "Name=$name" "$entry" || fail "the session entry $file is not called \"$name\""
    grep -qxF "Exec=$session_script $kind" "$entry" || fail "the session entry $file does not start $session_script $kind"
done
recommends=$(field Recommends)
echo "Recommends: $recommends"
for dep in cage qt6-wayland; do
    [[ ",$recommends," =~ [,\ ]$dep[,\ ] ]] || fail "Recommends lacks $dep"
done

echo "== Dependencies"
apt-get install --simulate --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
    {
        cat "$work/apt.log" >&2
        fail "apt cannot install the package"
    }
grep -E '^(Inst|Conf) ' "$work/apt.log" || true

echo "== The unpacked program starts"
"$root$prefix/wendora-create-config" "$root$prefix/config.dat"
set_password "$root$prefix/config.dat"
show_window "$root$launcher" "$root$prefix"

if [[ ${WENDORA_TEST_SYSTEM_INSTALL:-} != 1 ]]; then
    echo "Installing on this machine skipped (only with WENDORA_TEST_SYSTEM_INSTALL=1)"
    exit 0
fi
[[ $(id -u) -eq 0 ]] || fail "WENDORA_TEST_SYSTEM_INSTALL=1 needs root"
if dpkg-query --show wendora-explorer >/dev/null 2>&1 || [[ -e $prefix ]]; then
    echo "Installing on this machine skipped: wendora-explorer or $prefix is here already"
    exit 0
fi

apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -y -q --no-install-recommends "$@"; }
trap 'apt_get purge wendora-explorer >/dev/null 2>&1 || true; rm -rf "$work"' EXIT
list=$prefix/config.dat

echo "== Installed with apt"
apt_get install "$deb" >"$work/apt.log" 2>&1 || {
    cat "$work/apt.log" >&2
    fail "apt-get install"
}
[[ $(stat -c %s "$list") == $((199 * 302)) ]] || fail "postinst did not write a fresh list"
[[ $(stat -c %a "$list") == 644 ]] || fail "a fresh list is $(stat -c %a "$list"), not 644"
[[ $(command -v wendora-explorer) == "$launcher" ]] || fail "wendora-explorer is not $launcher on the PATH"
set_password "$list"
show_window wendora-explorer "$prefix"

echo "== Reinstalled: the supervisor's list stays, with its owner and permissions"
chgrp nogroup "$list"
chmod 664 "$list"
state() { echo "$(sha256sum <"$list") $(stat -c '%a %U:%G' "$list")"; }
before=$(state)
apt_get install --reinstall "$deb" >"$work/apt.log" 2>&1 || {
    cat "$work/apt.log" >&2
    fail "apt-get install --reinstall"
}
[[ $(state) == "$before" ]] || fail "reinstalling changed the list: $(state), was $before"

echo "== Removed: the list stays; purged: it goes"
apt_get remove wendora-explorer >/dev/null
[[ ! -e $launcher ]] || fail "removing left the launcher"
[[ $(state) == "$before" ]] || fail "removing changed the list"
apt_get purge wendora-explorer >/dev/null
[[ ! -e $list && ! -e $prefix ]] || fail "purging left $prefix behind"
echo "Package checked and installed, reinstalled, removed and purged"
