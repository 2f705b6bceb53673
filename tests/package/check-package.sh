#!/usr/bin/env bash
# Builds the Debian package with cpack and proves it: its control fields and
# files, no build-tree paths in its programs, dependencies that apt can resolve,
# and the program it unpacks starting on an X server of its own and showing its
# window, with nothing taken from the build tree.
# With WENDORA_TEST_SYSTEM_INSTALL=1 (set by .ci/run, as root on a throwaway
# machine) the package is also installed with apt, started from the PATH,
# reinstalled, removed and purged, to prove what happens to the list each time;
# then installed for a supervisor named through debconf, and the child's account
# sets the first password and makes every change the password opens through
# the list writer, while it still cannot write the list itself.
# Usage: check-package.sh <build folder> <version> <program folder> <system prefix> <child_session>
set -euo pipefail

# shellcheck source=tests/package/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

build_dir=$1
version=$2
prefix=$3        # the program folder, /opt/wendora-explorer
system_prefix=$4 # where the launcher, the menu entry and the icon go, /usr
child_session=$5 # the supervisor's changes, driven in the child's account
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
    libqt6webenginecore6-bin libqt6webengine6-data fonts-dejavu-core fonts-liberation2 debconf; do
    [[ ",$depends," =~ [,\ ]$dep[,\ ] ]] || fail "Depends lacks $dep"
done

echo "== Files"
root=$work/root
dpkg-deb --raw-extract "$deb" "$root"
for file in WendoraExplorer Help.exe wendora-create-config wendora-list-writer; do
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
    "$system_prefix/share/doc/wendora-explorer/README.md" \
    "$system_prefix/share/icons/hicolor/64x64/apps/wendora-explorer.png"; do
    [[ $file == /* ]] || file=$prefix/$file
    [[ -f $root$file ]] || fail "$file missing"
done
# The list is written by postinst: a packed one would replace a supervisor's on upgrade.
[[ ! -e $root$prefix/config.dat ]] || fail "the package ships config.dat"
[[ -x $root/DEBIAN/config && -x $root/DEBIAN/postinst && -x $root/DEBIAN/postrm ]] ||
    fail "maintainer scripts not executable"
grep -qx 'Template: wendora-explorer/supervisor' "$root/DEBIAN/templates" ||
    fail "the package does not ask for the supervisor"
launcher=$system_prefix/bin/wendora-explorer
[[ $(readlink "$root$launcher") == "$(realpath -m --relative-to="$system_prefix/bin" "$prefix/WendoraExplorer")" ]] ||
    fail "launcher: $launcher -> $(readlink "$root$launcher")"
entry=$root$system_prefix/share/applications/wendora-explorer.desktop
desktop-file-validate "$entry" || fail "the menu entry is not valid"
grep -qx 'Name=Wendora Explorer' "$entry" || fail "the menu entry's name"
grep -qx "Exec=$launcher" "$entry" || fail "the menu entry does not start the launcher"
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
for dep in cage xwayland qt6-wayland; do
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

# An installation not run through sudo unless a step says so.
apt_get() { env -u SUDO_USER DEBIAN_FRONTEND=noninteractive apt-get -y -q --no-install-recommends "$@"; }
install_package() {
    apt_get install "$deb" >"$work/apt.log" 2>&1 || {
        cat "$work/apt.log" >&2
        fail "apt-get install"
    }
}
preseed() { echo "wendora-explorer wendora-explorer/$1 $2 $3" | debconf-set-selections; }
# Two ordinary accounts of the test's own: the supervisor and the child.
supervisor=wendora-test-sup
child=wendora-test-kid
accounts_made=()
for account in "$supervisor" "$child"; do
    if ! getent passwd "$account" >/dev/null; then
        useradd --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$account"
        accounts_made+=("$account")
    fi
done
chmod 755 "$work"
trap 'apt_get purge wendora-explorer >/dev/null 2>&1 || true
      for a in "${accounts_made[@]}"; do userdel "$a" || true; done
      rm -rf "$work"' EXIT
list=$prefix/config.dat
writer=$prefix/wendora-list-writer
owner() { stat -c '%a %U:%G' "$list"; }

echo "== Installed with apt, without sudo and without an answer: the list is root's"
install_package
[[ $(stat -c %s "$list") == $((199 * 302)) ]] || fail "postinst did not write a fresh list"
[[ $(owner) == "664 root:wendora-list" ]] || fail "a fresh list is $(owner), not 664 root:wendora-list"
[[ $(stat -c '%a %U:%G' "$writer") == "2755 root:wendora-list" ]] ||
    fail "the list writer is $(stat -c '%a %U:%G' "$writer"), not set-group-ID to wendora-list"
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
! getent group wendora-list >/dev/null || fail "purging left the group wendora-list"

echo "== Installed through sudo: the list belongs to the account that ran sudo"
SUDO_USER=$child DEBIAN_FRONTEND=noninteractive apt-get -y -q --no-install-recommends \
    install "$deb" >"$work/apt.log" 2>&1 || {
    cat "$work/apt.log" >&2
    fail "apt-get install through sudo"
}
[[ $(owner) == "664 $child:wendora-list" ]] || fail "the list is $(owner), not 664 $child:wendora-list"
apt_get purge wendora-explorer >/dev/null
debconf-show wendora-explorer | grep -q . && fail "purging kept the debconf answers"

echo "== Installed for a supervisor named through debconf"
preseed supervisor string "$supervisor"
install_package
[[ $(owner) == "664 $supervisor:wendora-list" ]] || fail "the list is $(owner), not 664 $supervisor:wendora-list"

echo "== The child's account sets the first password, through the list writer"
outcome=$(run_as "$child" bash -c 'source "$0" && choose_first_password "$1" "$2"' "$test_lib" \
    wendora-explorer secret) || fail "the child's try did not run: $outcome"
[[ $outcome == "main window" ]] || {
    cat "$work/home-$child/.local/share/Wendora Explorer/errors.log" >&2 || true
    fail "the child's first password was answered with: $outcome"
}
[[ $(stored_password "$list") == "tfdsfu  " ]] || fail "the password stored is \"$(stored_password "$list")\""

echo "== Every change the password opens saves from the child's account"
run_as "$child" xvfb-run -a -s "-screen 0 1280x1024x24" "$child_session" "$list" "$writer" secret \
    >"$work/child.log" 2>&1 || {
    cat "$work/child.log" >&2
    fail "a change from the child's account did not land"
}
grep -E '^(PASS|FAIL|Totals)' "$work/child.log"
[[ $(owner) == "664 $supervisor:wendora-list" ]] || fail "the changes left the list $(owner)"

echo "== The child's account cannot write the list, nor change it with a wrong password"
if run_as "$child" sh -c ': >>"$0"' "$list" 2>/dev/null; then
    fail "the child's account can open the list for writing"
fi
before=$(sha256sum <"$list")
answer=$(printf 'wendora-list-writer 1\npath %s\npassword wrong\nchange flags 0 0 0 0 0\n\n' "$list" |
    run_as "$child" "$writer") && fail "a wrong password was taken: $answer"
[[ $answer == "75 failed"* ]] || fail "a wrong password was answered: $answer"
[[ $(sha256sum <"$list") == "$before" ]] || fail "a wrong password changed the list"

echo "== The supervisor's account writes the list itself"
run_as "$supervisor" sh -c ': >>"$0"' "$list" || fail "the supervisor cannot open the list for writing"

echo "== dpkg-reconfigure: the list changes hands only when asked to"
reconfigure() {
    DEBIAN_FRONTEND=noninteractive dpkg-reconfigure wendora-explorer >"$work/reconfigure.log" 2>&1 || {
        cat "$work/reconfigure.log" >&2
        fail "dpkg-reconfigure"
    }
}
preseed supervisor string "$child"
preseed hand-over boolean false
reconfigure
[[ $(owner) == "664 $supervisor:wendora-list" ]] || fail "a list not handed over is now $(owner)"
preseed hand-over boolean true
before=$(sha256sum <"$list")
reconfigure
[[ $(owner) == "664 $child:wendora-list" ]] || fail "the list handed over is $(owner), not 664 $child:wendora-list"
[[ $(sha256sum <"$list") == "$before" ]] || fail "handing the list over changed it"
echo "Package checked and installed, reinstalled, removed, purged, and installed for a supervisor"
