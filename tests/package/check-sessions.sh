#!/usr/bin/env bash
# Starts the child's login session as the login screen would, through the
# session script, on an X server of its own, as an ordinary account (cage
# refuses to run as root: as root, the account wendora-kiosk-test is made), and
# works it as a user does with xdotool:
#   wayland  cage runs the program (cage's X11 back end draws the output into a
#            window of the X server, so screenshots show what a screen would).
#            The first-password dialog shows; the password typed into it is
#            stored; the main window fills the output; Exit's password dialog
#            stands above it; the right password ends the program and cage.
#   x11      the program alone on the X server: the main window fills the
#            screen; Exit with the password ends the session's process.
# Screenshots go to the screenshot folder.
# Usage: check-sessions.sh wayland|x11 <program folder> <create-config program> <screenshot folder>
set -euo pipefail

mode=$1
program_dir=$2
create_config=$3
shots=$4
account=wendora-kiosk-test
width=1024
height=768
password=abc
# Where the toolbar's Exit button lies in a main window 1024 pixels wide.
exit_button=(610 25)

fail() {
    echo "FAIL: $*" >&2
    [[ -s ${work:-/nonexistent}/session.log ]] && tail -20 "$work/session.log" >&2
    exit 1
}
skip() {
    echo "SKIP: $*"
    exit 77
}

for tool in Xvfb xdotool convert compare; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (packages/debian-tests.txt)"
done
[[ $mode != wayland ]] || command -v cage >/dev/null || fail "cage is not installed (packages/debian-tests.txt)"

# The account the session runs in.
if [[ $(id -u) -eq 0 ]]; then
    if ! id "$account" >/dev/null 2>&1; then
        useradd --system --user-group --no-create-home --shell /usr/sbin/nologin "$account" ||
            skip "running as root, and no ordinary account $account could be made for the session"
    fi
    # setpriv runs the command in place of itself, so that the session's process
    # is the one this script started.
    as_user() { setpriv --reuid="$account" --regid="$account" --init-groups -- "$@"; }
else
    account=$(id -un)
    as_user() { "$@"; }
fi

work=$(mktemp -d)
xvfb_pid=
session_pid=
# A session left behind by a failure: cage may not end on a polite request
# while its program runs, so it is killed after a moment.
stop() {
    kill "$1" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}
cleanup() {
    [[ -z $session_pid ]] || stop "$session_pid"
    [[ -z $xvfb_pid ]] || stop "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT
chmod 755 "$work"
mkdir -p "$shots"

# The program folder as installed, with a fresh list the session's account may
# write, and that account's own home and runtime folders.
cp -r "$program_dir" "$work/program"
rm -f "$work/program/config.dat"
"$create_config" "$work/program/config.dat"
list=$work/program/config.dat
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
chown -R "$account" "$work/program" "$work/home" "$work/runtime"

# Gives the list the password (record 1, bytes 13 to 20: each code moved up by
# one, blank-filled), as a supervisor's list has one.
stored_password() {
    dd if="$list" bs=1 skip=13 count=8 status=none
}
scrambled=$(tr 'a-y' 'b-z' <<<"$password")
scrambled=$(printf '%-8s' "$scrambled")

Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [[ -s $work/display ]] && break
    sleep 0.1
done
[[ -s $work/display ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$(head -1 "$work/display")

start_session() {
    local extra=()
    [[ -n ${QTWEBENGINE_DISABLE_SANDBOX:-} ]] && extra+=(QTWEBENGINE_DISABLE_SANDBOX=1)
    as_user env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
        DISPLAY="$DISPLAY" WLR_BACKENDS=x11 WLR_RENDERER=pixman "${extra[@]}" \
        "$work/program/wendora-session" "$mode" >"$work/session.log" 2>&1 &
    session_pid=$!
}

# Ends when the session's process has ended, within 30 s.
wait_for_session_end() {
    local deadline=$((SECONDS + 30))
    while kill -0 "$session_pid" 2>/dev/null; do
        ((SECONDS < deadline)) || fail "the session did not end with the program"
        sleep 0.2
    done
    wait "$session_pid" || true
    session_pid=
}

pixel() { convert "$1" -format "%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]" -crop "1x1+$2+$3" info:; }
is_black() { [[ $(pixel "$@") == 0,0,0 ]]; }

# Takes screenshots until one is the same as the one before (the picture has
# settled) and passes the check given; leaves it in $work/shot.png.
wait_for_picture() {
    local what=$1 check=$2 deadline=$((SECONDS + 90))
    rm -f "$work/shot.png" "$work/previous.png"
    while ((SECONDS < deadline)); do
        kill -0 "$session_pid" 2>/dev/null || fail "the session ended while waiting for $what"
        import -window root "$work/shot.png"
        if [[ -e $work/previous.png ]] &&
            [[ $(compare -metric AE "$work/shot.png" "$work/previous.png" null: 2>&1) == 0 ]] &&
            $check "$work/shot.png"; then
            return
        fi
        mv "$work/shot.png" "$work/previous.png"
        sleep 0.5
    done
    cp "$work/previous.png" "$shots/$mode-failed.png" 2>/dev/null || true
    fail "no picture of $what within 90 s (the last: $shots/$mode-failed.png)"
}

# Presses a key until the picture shows its effect: under cage nothing tells
# when a window that has just appeared has the keyboard, so a key pressed at
# once may be lost.
press() {
    local key=$1 what=$2 check=$3
    for _ in 1 2 3 4 5; do
        xdotool key "$key"
        sleep 1
        import -window root "$work/shot.png"
        $check "$work/shot.png" && break
    done
    wait_for_picture "$what" "$check"
}

# cage shows nothing but black where no window is.
first_password_alone() { ! is_black "$1" 100 100 && is_black "$1" $((width - 2)) $((height - 2)); }
corners_covered() {
    ! is_black "$1" 1 1 && ! is_black "$1" $((width - 2)) 1 &&
        ! is_black "$1" 1 $((height - 2)) && ! is_black "$1" $((width - 2)) $((height - 2))
}
same() { [[ $(compare -metric AE "$1" "$2" null: 2>&1) == 0 ]]; }
# A dialog over the main window: the middle has changed, the corners not.
exit_dialog_on_top() { corners_covered "$1" && ! same "$1" "$shots/wayland-session.png"; }
another_box_on_top() { exit_dialog_on_top "$1" && ! same "$1" "$shots/wayland-exit-password.png"; }
same_as_main_window() { same "$1" "$shots/wayland-session.png"; }

wayland() {
    start_session
    wait_for_picture "the first-password dialog" first_password_alone
    cp "$work/shot.png" "$shots/wayland-first-password.png"
    # The keyboard of cage's output window: the pointer stands in it.
    xdotool mousemove $((width / 2)) $((height / 2))
    xdotool type --delay 50 "$password"
    xdotool key Tab
    xdotool type --delay 50 "$password"
    xdotool key Return
    local deadline=$((SECONDS + 30))
    until [[ $(stored_password) == "$scrambled" ]]; do
        ((SECONDS < deadline)) || fail "the password typed was not stored: \"$(stored_password)\""
        sleep 0.2
    done
    echo "The first password typed under cage is stored in config.dat"

    wait_for_picture "the main window filling the output" corners_covered
    cp "$work/shot.png" "$shots/wayland-session.png"
    echo "The main window fills the output"

    xdotool mousemove "${exit_button[@]}" click 1
    wait_for_picture "Exit's password dialog above the main window" exit_dialog_on_top
    cp "$work/shot.png" "$shots/wayland-exit-password.png"
    echo "Exit's password dialog stands above the main window"
    # Esc closes it and hands the keyboard back to the main window, where
    # Ctrl+O shows its message box; Enter closes that.
    press Escape "the main window alone again" same_as_main_window
    press ctrl+o "the Ctrl+O message above the main window" another_box_on_top
    press Return "the main window alone again" same_as_main_window
    echo "Closed dialogs hand the keyboard back to the main window"

    xdotool mousemove "${exit_button[@]}" click 1
    wait_for_picture "Exit's password dialog" exit_dialog_on_top
    xdotool type --delay 50 "$password"
    xdotool key Return
    wait_for_session_end
    echo "The right password ended the program, and cage with it"
}

# Waits for a window of this name to show and take the keyboard.
wait_for_window() {
    local deadline=$((SECONDS + 30)) id=
    until id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null) &&
        [[ $(xdotool getwindowfocus 2>/dev/null) == "$id" ]]; do
        ((SECONDS < deadline)) || fail "no window named $1 with the keyboard within 30 s"
        sleep 0.2
    done
}
wait_for_no_window() {
    local deadline=$((SECONDS + 30))
    while xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || fail "the window named $1 stayed open"
        sleep 0.2
    done
}

x11() {
    printf '%s' "$scrambled" | dd of="$list" bs=1 seek=13 conv=notrunc status=none
    start_session
    local deadline=$((SECONDS + 90)) id= found=
    while [[ -z $found ]]; do
        ((SECONDS < deadline)) || fail "no main window filling the screen within 90 s"
        kill -0 "$session_pid" 2>/dev/null || fail "the session ended before its window showed"
        for id in $(xdotool search --onlyvisible --name '^Wendora Explorer - ' 2>/dev/null); do
            if xdotool getwindowgeometry "$id" | grep -q "Geometry: ${width}x${height}"; then
                found=$id
            fi
        done
        sleep 0.5
    done
    echo "The main window fills the screen: $(xdotool getwindowname "$found")"
    import -window root "$shots/x11-session.png"

    # Exit's password dialog takes the keyboard (with no window manager, the
    # dialog takes it itself: the pointer stays on the Exit button); Esc closes
    # it and hands the keyboard back to the main window, where Ctrl+O shows its
    # message box.
    xdotool mousemove "${exit_button[@]}" click 1
    wait_for_window '^Exit Wendora Explorer$'
    import -window root "$shots/x11-exit-password.png"
    xdotool key Escape
    wait_for_no_window '^Exit Wendora Explorer$'
    xdotool key ctrl+o
    wait_for_window '^Wendora Explorer$'
    xdotool key Return
    wait_for_no_window '^Wendora Explorer$'
    echo "Closed dialogs hand the keyboard back to the main window"

    xdotool mousemove "${exit_button[@]}" click 1
    wait_for_window '^Exit Wendora Explorer$'
    xdotool type --delay 50 "$password"
    xdotool key Return
    wait_for_session_end
    echo "Exit with the password ended the session's process"
}

case $mode in
wayland | x11) $mode ;;
*) fail "unknown session: $mode" ;;
esac
