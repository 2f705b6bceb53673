#!/usr/bin/env bash
# cmake --install as the conventions want it: every file under the install
# prefix, DESTDIR honoured, and a prefix of an ordinary account's own (such as
# ~/.local) giving that account a working program, menu entry and icon without
# root. Run as root, the prefix install runs as the account nobody.
# Usage: check-install.sh <build folder> <program folder below the prefix>
set -euo pipefail

# shellcheck source=tests/package/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

build_dir=$1
program_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"

# Files named like the program's, changed since the mark, outside the folder
# under test: an install that writes anywhere but there.
touch "$work/mark"
written_outside() {
    find /usr /opt /etc /var/lib "$HOME" -xdev -newer "$work/mark" \
        \( -iname '*wendora*' -o -name WendoraExplorer -o -name Help.exe -o -name config.dat \) \
        -not -path "$1/*" -not -path "$build_dir/*" -print 2>/dev/null || true
}

# What an installation into prefix (below root, the DESTDIR) must hold.
check_layout() {
    local root=$1 prefix=$2 folder=$1$2/$program_dir entry
    for file in WendoraExplorer Help.exe wendora-create-config; do
        [[ -x $folder/$file ]] || fail "$prefix/$program_dir/$file missing or not executable"
    done
    for file in "$folder/html/WendoraHelpPage.htm" "$folder/html/pictures/back.gif" \
        "$folder/images/menu6.gif" "$root$prefix/share/icons/hicolor/64x64/apps/wendora-explorer.png" \
        "$root$prefix/share/doc/wendora-explorer/README.md"; do
        [[ -f $file ]] || fail "${file#"$root"} missing"
    done
    [[ $(stat -c %s "$folder/config.dat") == $((199 * 302)) ]] || fail "no fresh list in $folder"
    [[ $(stat -c %a "$folder/config.dat") == 644 ]] || fail "the fresh list is not 644"
    [[ $(realpath "$root$prefix/bin/wendora-explorer") == $(realpath "$folder/WendoraExplorer") ]] ||
        fail "the launcher $prefix/bin/wendora-explorer does not lead to the program"
    entry=$root$prefix/share/applications/wendora-explorer.desktop
    desktop-file-validate "$entry" || fail "the menu entry is not valid"
    grep -qxF "Exec=$prefix/bin/wendora-explorer" "$entry" ||
        fail "the menu entry does not start $prefix/bin/wendora-explorer: $(grep Exec "$entry")"
}

echo "== DESTDIR staging"
DESTDIR=$work/stage cmake --install "$build_dir" --prefix /usr/local >"$work/install.log" 2>&1 || {
    cat "$work/install.log" >&2
    fail "cmake --install with DESTDIR"
}
check_layout "$work/stage" /usr/local
stray=$(find "$work/stage" -mindepth 1 -maxdepth 2 -not -path "$work/stage/usr" -not -path "$work/stage/usr/local")
[[ -z $stray ]] || fail "written into the staging folder outside the prefix: $stray"
stray=$(written_outside "$work/stage")
[[ -z $stray ]] || fail "written outside the staging folder: $stray"

echo "== --prefix of an ordinary account's own"
account=$(id -un)
if [[ $(id -u) -eq 0 ]]; then
    account=nobody
fi
home=$work/home
mkdir -p "$home"
chown "$account" "$home"
as_account() {
    if [[ $(id -un) == "$account" ]]; then
        "$@"
    else
        runuser -u "$account" -- "$@"
    fi
}
# cmake --install lists what it wrote in the build folder, which is root's here.
manifest=$build_dir/install_manifest.txt
if [[ $account != $(id -un) ]]; then
    touch "$manifest"
    chown "$account" "$manifest"
    trap 'chown root "$manifest"; rm -rf "$work"' EXIT
fi
as_account cmake --install "$build_dir" --prefix "$home/.local" >"$work/install.log" 2>&1 || {
    cat "$work/install.log" >&2
    fail "cmake --install --prefix as $account"
}
check_layout "" "$home/.local"
[[ $(stat -c %U "$home/.local/$program_dir/config.dat") == "$account" ]] ||
    fail "the list does not belong to $account, who installed it"
stray=$(find "$home" -mindepth 1 -maxdepth 1 -not -name .local)
[[ -z $stray ]] || fail "written into the home outside the prefix: $stray"
stray=$(written_outside "$home")
[[ -z $stray ]] || fail "written outside the prefix: $stray"

echo "== The program installed there starts"
set_password "$home/.local/$program_dir/config.dat"
show_window "$home/.local/bin/wendora-explorer" "$home/.local/$program_dir"
echo "Installed into a DESTDIR staging and into a prefix of $account's own; nothing written outside"
