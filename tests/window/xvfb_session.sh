# shellcheck shell=bash disable=SC2034  # APP_STATUS and the like are read by the sourcing scripts
# Sourced by tests/window/run_window_tests.sh and bench/idle_cpu.sh: a private Xvfb display, the
# program in a window on it, keys typed into that window, and a cleanup that leaves nothing of ours
# running however the script ends.
#
#   session_begin SECONDS "$0" "$@"   the first line after sourcing: re-runs the script under a
#                                      time limit, installs what is missing, starts Xvfb; sets
#                                      APP_BIN to the program the script's first argument names
#                                      (build/wave-simulator by default) and SHOTS to a folder for
#                                      headless shots, and brings in tests/support/pass_fail.sh
#   wm_start                          openbox on the display, for the rest of the session
#   app_start DIR ARGS...             the program in DIR; sets APP_PID and APP_STARTED (now_us), and
#                                      APP_HOME, a folder of the run's own beside DIR: its settings in
#                                      APP_HOME/config, its screenshots in APP_HOME/pictures, and its
#                                      output in APP_OUT and APP_ERR there (APP_SETTINGS and
#                                      APP_FILE_LIMIT and APP_USER: see app_start)
#   app_window                        waits for its window and focuses it; sets APP_WINDOW
#   keys KEY...                       xdotool key names, typed into the focused window
#   pointer_aside                     the mouse pointer to the screen's bottom right corner: off a
#                                      window in the middle of the screen, and off the picture and
#                                      the guide's keys of a fullscreen one (over the picture the
#                                      strip would show the probe's line, and the view its marks)
#   use_guide_geometry [BUILD_DIR]    exports GUIDE_GEOMETRY for guide_strip.py: the tool that prints
#                                      the window's own layout and font (tests/window/guide_geometry.cpp),
#                                      from the build beside APP_BIN unless BUILD_DIR names another
#   app_wait_exit SECONDS             sets APP_STATUS once the program has ended; 1 if it does not
#   app_stop                          ends the program if it still runs
#   ended_cleanly SECONDS             the program ended within SECONDS with status 0 and wrote
#                                      nothing to stderr; sets WHY otherwise
#   ends_with_zero NAME [SECONDS]     passes NAME when ended_cleanly (5 s by default), else fails it
#   app_cpu_ticks, xvfb_cpu_ticks     user plus system CPU time so far of the program or the X
#                                      server, in clock ticks
#   wait_screen SHOT.png [ARGS...]    until the window shows the headless shot (window_pixels.py
#                                      wait-match; ARGS such as --exclude 64, --timeout S)
#   wait_closing_title SHOT.png       until the window shows a closing title like the shot
#   saved_view_matches WHAT NAME      Ctrl+F5 typed, then checks WHAT: within 10 s a *-view.png
#                                      comes in APP_HOME/pictures with the bytes of the headless
#                                      SHOTS/NAME-view.png, and the picture beside it those of NAME.png
#
# Programs to call: $PYTHON "$WINDOW_PIXELS" (see window_pixels.py), SESSION_DIR for scratch files.

WINDOW_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
REPO_DIR=$(cd "$WINDOW_DIR/../.." && pwd)
WINDOW_PIXELS="$WINDOW_DIR/window_pixels.py"
# Debian's own interpreter, which is the one that sees python3-xlib, whatever python3 is on PATH.
PYTHON=/usr/bin/python3

XVFB_PID=""
WM_PID=""
APP_PID=""
APP_WINDOW=""
APP_STATUS=""
SESSION_DIR=""

session_begin() {
    local limit=$1
    shift
    # One limit for the whole script: every wait below has its own, but a hang in a tool would
    # otherwise hold the caller forever. --foreground lets the script's trap do the cleaning up.
    if [ "${WINDOW_SESSION_TIMED:-}" != "$1" ]; then
        export WINDOW_SESSION_TIMED="$1"
        exec timeout --foreground --kill-after=60 "$limit" bash "$@"
    fi
    "$REPO_DIR/scripts/ensure_packages.sh" xvfb xdotool x11-utils x11-xserver-utils x11-apps python3-xlib openbox
    SESSION_DIR=$(mktemp -d)
    trap session_cleanup EXIT
    trap 'echo "interrupted or out of time" >&2; exit 124' TERM INT HUP
    xvfb_start
    APP_BIN=$(realpath "${2:-$REPO_DIR/build/wave-simulator}")
    [ -x "$APP_BIN" ] || { echo "no program at $APP_BIN" >&2; exit 2; }
    SHOTS="$SESSION_DIR/shots"
    # shellcheck source=tests/support/pass_fail.sh
    source "$REPO_DIR/tests/support/pass_fail.sh"
}

session_cleanup() {
    app_stop
    if [ -n "$WM_PID" ]; then
        kill "$WM_PID" 2>/dev/null || true
        wait "$WM_PID" 2>/dev/null || true
        WM_PID=""
    fi
    if [ -n "$XVFB_PID" ]; then
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=""
    fi
    [ -n "$SESSION_DIR" ] && rm -rf "$SESSION_DIR"
    SESSION_DIR=""
}

xvfb_start() {
    # -displayfd lets the server take the first free display number itself, lock file and all,
    # so that runs side by side (or a desktop's own :0) never collide.
    local number_file="$SESSION_DIR/display" deadline=$((SECONDS + 15))
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$number_file" 2>"$SESSION_DIR/xvfb.log" &
    XVFB_PID=$!
    until grep -q '^[0-9]' "$number_file" 2>/dev/null; do
        if ! kill -0 "$XVFB_PID" 2>/dev/null || [ $SECONDS -ge $deadline ]; then
            echo "Xvfb did not start:" >&2
            cat "$SESSION_DIR/xvfb.log" >&2
            exit 1
        fi
        sleep 0.05
    done
    DISPLAY=":$(head -n 1 "$number_file")"
    export DISPLAY
    # Num Lock starts off on a new server; the keypad tests rely on that, so it is made sure of.
    if xset q | grep -q 'Num Lock: *on'; then xdotool key Num_Lock; fi
}

wm_start() {
    openbox --sm-disable >"$SESSION_DIR/openbox.log" 2>&1 &
    WM_PID=$!
    local deadline=$((SECONDS + 15))
    # A window manager announces itself on the root window once it has taken over.
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        if ! kill -0 "$WM_PID" 2>/dev/null || [ $SECONDS -ge $deadline ]; then
            echo "openbox did not start:" >&2
            cat "$SESSION_DIR/openbox.log" >&2
            kill -0 "$XVFB_PID" 2>/dev/null || echo "Xvfb has ended:" >&2
            tail -n 5 "$SESSION_DIR/xvfb.log" >&2
            exit 1
        fi
        sleep 0.05
    done
}

APP_HOME=""
APP_OUT=""
APP_ERR=""
app_start() {
    local dir=$1
    shift
    APP_STATUS=""
    APP_WINDOW=""
    APP_HOME=$(mktemp -d "$SESSION_DIR/home.XXXX")
    APP_OUT="$APP_HOME/app.out"
    APP_ERR="$APP_HOME/app.err"
    # APP_SETTINGS, when set, is the text of the settings file the run finds.
    if [ -n "${APP_SETTINGS:-}" ]; then
        mkdir -p "$APP_HOME/config/wave-simulator"
        printf '%s' "$APP_SETTINGS" >"$APP_HOME/config/wave-simulator/settings"
    fi
    # Without WAYLAND_DISPLAY unset the program would try Wayland first on a desktop that has it.
    # Settings and pictures folders of each run's own keep the user's out of reach, and keep one
    # run's kept settings (--fullscreen, say) from the next.
    # APP_FILE_LIMIT, when set, is the largest file in KiB the run may write, as a full disk would
    # stop it (a write past it fails, rather than ending the program).
    # APP_USER, when set by a script that runs as root, is the numeric id the program runs as, as a
    # desktop's user is not root: its run's folder becomes that user's, and the session's folder
    # may be passed through (not listed) to reach it.
    local as_user=()
    if [ -n "${APP_USER:-}" ]; then
        chmod 711 "$SESSION_DIR"
        chown -R "$APP_USER:$APP_USER" "$APP_HOME"
        as_user=(setpriv --reuid="$APP_USER" --regid="$APP_USER" --clear-groups)
    fi
    APP_STARTED=$(now_us)
    (cd "$dir" && if [ -n "${APP_FILE_LIMIT:-}" ]; then trap '' XFSZ && ulimit -f "$APP_FILE_LIMIT"; fi &&
        exec "${as_user[@]}" env -u WAYLAND_DISPLAY XDG_CONFIG_HOME="$APP_HOME/config" XDG_PICTURES_DIR="$APP_HOME/pictures" \
            "$APP_BIN" "$@") >"$APP_OUT" 2>"$APP_ERR" &
    APP_PID=$!
}

app_window() {
    APP_WINDOW=$(timeout 10 xdotool search --sync --onlyvisible --all --pid "$APP_PID" --name '^Wave simulator' |
        head -n 1) || true
    [ -n "$APP_WINDOW" ] || { echo "  no window appeared" >&2; return 1; }
    # With no window manager the focus only follows the pointer, which happens to sit over the
    # window; it is set outright so that xdotool key, which types through XTEST like a real
    # keyboard into whatever has the focus, cannot miss. (key --window, by XSendEvent, works with
    # this SDL too, but a program may ignore synthetic events, and a person's keys are not.)
    # A window manager gives the focus itself, and is asked to.
    if [ -n "$WM_PID" ]; then
        timeout 5 xdotool windowactivate --sync "$APP_WINDOW" >/dev/null 2>&1 || true
    else
        timeout 5 xdotool windowfocus --sync "$APP_WINDOW" || true
    fi
    [ "$(xdotool getwindowfocus)" = "$APP_WINDOW" ] || { echo "  the window did not take the focus" >&2; return 1; }
}

keys() {
    timeout 30 xdotool key --delay 15 "$@"
}

use_guide_geometry() {
    GUIDE_GEOMETRY=${1:-$(dirname "$APP_BIN")}/tests/wave_guide_geometry
    export GUIDE_GEOMETRY
    [ -x "$GUIDE_GEOMETRY" ] || { echo "no $GUIDE_GEOMETRY: build the release build first" >&2; exit 2; }
}

pointer_aside() {
    local size
    size=$(xdotool getdisplaygeometry)
    timeout 10 xdotool mousemove $((${size% *} - 1)) $((${size#* } - 1))
}

# Microseconds since the epoch, for timing a wait more finely than $SECONDS does.
now_us() {
    echo "${EPOCHREALTIME/./}"
}

app_wait_exit() {
    local deadline
    deadline=$(($(now_us) + ${1%.*} * 1000000))
    [ -n "$APP_PID" ] || return 1
    # bash reaps its children as they end, so kill -0 fails once the program is gone.
    while kill -0 "$APP_PID" 2>/dev/null; do
        [ "$(now_us)" -lt $deadline ] || return 1
        sleep 0.02
    done
    APP_STATUS=0
    wait "$APP_PID" || APP_STATUS=$?
    APP_PID=""
}

app_stop() {
    [ -n "$APP_PID" ] || return 0
    kill "$APP_PID" 2>/dev/null || true
    if ! app_wait_exit 3; then
        kill -KILL "$APP_PID" 2>/dev/null || true
        wait "$APP_PID" 2>/dev/null || true
    fi
    APP_PID=""
}

# ended_cleanly SECONDS: the program ended within SECONDS with status 0 and wrote nothing to stderr;
# sets WHY otherwise.
ended_cleanly() {
    WHY=""
    if ! app_wait_exit "$1"; then
        WHY="still running after $1 s"
        app_stop
    elif [ "$APP_STATUS" -ne 0 ]; then
        WHY="exit status $APP_STATUS: $(tail -n 3 "$APP_ERR")"
    elif [ -s "$APP_ERR" ]; then
        WHY="stderr: $(tail -n 3 "$APP_ERR")"
    fi
    [ -z "$WHY" ]
}

# ends_with_zero NAME [SECONDS]: the program ends within SECONDS (5) with status 0, silently.
ends_with_zero() {
    if ended_cleanly "${2:-5}"; then pass "$1"; else fail "$1" "$WHY"; fi
}

app_cpu_ticks() {
    cpu_ticks "$APP_PID"
}

xvfb_cpu_ticks() {
    cpu_ticks "$XVFB_PID"
}

cpu_ticks() {
    local stat
    stat=$(<"/proc/$1/stat")
    # Fields after the command name, which is in parentheses and may hold spaces: utime and stime
    # are the 14th and 15th of the whole line, so the 12th and 13th after it.
    # shellcheck disable=SC2086  # split into fields on purpose; they are all numbers
    set -- ${stat##*) }
    echo $((${12} + ${13}))
}

wait_screen() {
    local shot=$1
    shift
    "$PYTHON" "$WINDOW_PIXELS" wait-match "$APP_WINDOW" "$shot" --timeout 15 "$@"
}

# The closing title moves every frame, so it is told by its colours and its black, not matched.
wait_closing_title() {
    "$PYTHON" "$WINDOW_PIXELS" wait-dark "$APP_WINDOW" --like "$1"
}

saved_view_matches() {
    local what=$1 name=$2 saved="" deadline
    keys ctrl+F5
    deadline=$(($(now_us) + 10000000))
    while [ -z "$saved" ] && [ "$(now_us)" -lt $deadline ]; do
        saved=$(find "$APP_HOME/pictures" -name '*-view.png' 2>/dev/null | head -n 1)
        [ -n "$saved" ] || sleep 0.05
    done
    if [ -n "$saved" ]; then
        # The file is renamed into place whole, so once it is there it can be read.
        check "$what, with the bytes of the headless view" cmp "$saved" "$SHOTS/$name-view.png"
        check "... and the exact picture beside it, with the bytes of the headless shot" \
            cmp "${saved%-view.png}.png" "$SHOTS/$name.png"
    else
        fail "$what" "no *-view.png in $APP_HOME/pictures"
    fi
}
