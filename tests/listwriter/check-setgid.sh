#!/usr/bin/env bash
# The list writer installed as the package installs it (set-group-ID to the
# list's group), run by an ordinary account that is not in the group: that
# account cannot write the list itself, and through the writer it changes the
# list only with the password. Needs root to make the group and the account
# switch; skipped (77) otherwise.
# Usage: check-setgid.sh <wendora-list-writer> <wendora-create-config>
set -euo pipefail

writer=$1
create_config=$2
if [[ $(id -u) -ne 0 ]]; then
    echo "SKIP: making a group and running as another account needs root"
    exit 77
fi

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

group=wendora-test-list
account=nobody
work=$(mktemp -d)
made_group=
cleanup() {
    rm -rf "$work"
    [[ -z $made_group ]] || groupdel "$group" || true
}
trap cleanup EXIT
if ! getent group "$group" >/dev/null; then
    groupadd --system "$group"
    made_group=1
fi
chmod 755 "$work"
mkdir "$work/program"
install -m 0755 "$writer" "$work/program/wendora-list-writer"
chgrp "$group" "$work/program/wendora-list-writer"
chmod 2755 "$work/program/wendora-list-writer"
list=$work/program/config.dat
"$create_config" "$list"
# The password "test", as the supervisor's list has one.
printf 'uftu    ' | dd of="$list" bs=1 seek=13 conv=notrunc status=none
chgrp "$group" "$list"
chmod 664 "$list"

as_account() { runuser -u "$account" -- "$@"; }
# One request: path, typed password, change line, then the records it carries.
request() {
    printf 'wendora-list-writer 1\npath %s\npassword %s\n%s\n\n' "$1" "$2" "$3"
}
ask() { as_account "$work/program/wendora-list-writer"; }
state() { echo "$(sha256sum <"$list") $(stat -c '%a %U:%G' "$list")"; }
before=$(state)

echo "== The account cannot write the list itself"
if as_account sh -c ': >>"$0"' "$list" 2>/dev/null; then
    fail "$account can open the list for writing"
fi

echo "== A wrong password changes nothing"
answer=$(request "$list" wrong "change flags 1 1 1 1 1" | ask) && fail "a wrong password was taken: $answer"
[[ $answer == "75 failed"* ]] || fail "a wrong password was answered: $answer"
[[ $(state) == "$before" ]] || fail "a wrong password changed the list"

echo "== The environment does not reach it"
answer=$(request "$list" wrong "change flags 1 1 1 1 1" |
    as_account env LD_PRELOAD=/nonexistent.so QT_PLUGIN_PATH=/nonexistent \
        "$work/program/wendora-list-writer" 2>&1) && fail "taken: $answer"
[[ $answer == "75 failed"* ]] || fail "with a hostile environment: $answer"

echo "== A link to the list is not followed"
mkdir "$work/link"
ln -s "$list" "$work/link/config.dat"
answer=$(request "$work/link/config.dat" test "change flags 1 1 1 1 1" | ask) && fail "taken: $answer"
[[ $answer == "75 refused"* ]] || fail "a link was answered: $answer"
[[ $(state) == "$before" ]] || fail "a link changed the list"

echo "== A list of another group is not written"
other=$work/other/config.dat
mkdir "$work/other"
cp "$list" "$other"
chmod 666 "$other"
other_before=$(sha256sum <"$other")
answer=$(request "$other" test "change flags 1 1 1 1 1" | ask) && fail "taken: $answer"
[[ $answer == "75 refused"* ]] || fail "a list of another group was answered: $answer"
[[ $(sha256sum <"$other") == "$other_before" ]] || fail "a list of another group was changed"

echo "== The password opens it"
answer=$(request "$list" test "change flags 1 0 1 1 1" | ask) || fail "the password was refused: $answer"
[[ $answer == "0 written 0" ]] || fail "the password was answered: $answer"
[[ $(od -An -tu1 -N4 "$list" | tr -s ' ') == " 1 0 1 1" ]] || fail "the settings were not written"
[[ $(stat -c '%a %U:%G' "$list") == "664 root:$group" ]] || fail "the list is now $(stat -c '%a %U:%G' "$list")"
echo "List writer checked as $account"
