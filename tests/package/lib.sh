# shellcheck shell=bash
# Shared by the package and install tests: sourced, never run.
# The caller sets `work`, a folder of its own.

test_lib=$(realpath "${BASH_SOURCE[0]}")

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
        bash -c 'source "$0" && wait_for_window "$1" "$2"' "$test_lib" "$launcher" "$page_title" \
        >"$work/show.log" 2>&1 ||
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


# The eight bytes of record 1 that hold the password.
stored_password() {
    dd if="$1" bs=1 skip=13 count=8 status=none
}

# Runs a command as an ordinary account with a home folder of its own in $work,
# on the X platform, as a user starts the program from the menu.
run_as() {
    local account=$1 home=$work/home-$1
    shift
    mkdir -p "$home"
    chown "$account" "$home"
    runuser -u "$account" -- env HOME="$home" XDG_CONFIG_HOME="$home/.config" \
        XDG_DATA_HOME="$home/.local/share" QT_QPA_PLATFORM=xcb \
        QTWEBENGINE_DISABLE_SANDBOX="${QTWEBENGINE_DISABLE_SANDBOX:-}" "$@"
}

# Starts the launcher on its own X server, as a new user meets the program on a
# list without a password: types the password into both boxes of "Set
# Supervisor Password", presses Enter, and says what came next: "main window"
# or "error report". XDG_DATA_HOME must be set, as run_as sets it.
choose_first_password() {
    local launcher=$1 password=$2
    xvfb-run -a -s "-screen 0 1280x1024x24" \
        bash -c 'source "$0" && type_first_password "$1" "$2"' "$test_lib" "$launcher" "$password"
}

# Runs inside xvfb-run for choose_first_password.
type_first_password() {
    local launcher=$1 password=$2 deadline=$((SECONDS + 90)) pid id=
    "$launcher" &
    pid=$!
    while ((SECONDS < deadline)) && [[ -z $id ]]; do
        kill -0 "$pid" 2>/dev/null || fail "the program ended before asking for a password"
        id=$(xdotool search --onlyvisible --pid "$pid" --name '^Set Supervisor Password$' 2>/dev/null |
            head -n 1) || true
        [[ -n $id ]] || sleep 0.5
    done
    [[ -n $id ]] || fail "no \"Set Supervisor Password\" window within 90 s"
    xdotool windowfocus --sync "$id"
    xdotool type --delay 40 "$password"
    xdotool key Tab
    xdotool type --delay 40 "$password"
    xdotool key Return
    while ((SECONDS < deadline)); do
        kill -0 "$pid" 2>/dev/null || fail "the program ended after the password"
        # xdotool search may succeed without finding a window: what it prints
        # counts. A report is logged before it is shown.
        if [[ -s $XDG_DATA_HOME/Wendora\ Explorer/errors.log &&
            -n $(xdotool search --onlyvisible --pid "$pid" --name '^Error Details$' 2>/dev/null) ]]; then
            echo "error report"
            break
        fi
        if [[ -n $(xdotool search --onlyvisible --pid "$pid" --name '^Wendora Explorer - ' 2>/dev/null) ]]; then
            echo "main window"
            break
        fi
        sleep 0.5
    done
    kill "$pid"
    wait "$pid" || true
}
