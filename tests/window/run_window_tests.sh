#!/usr/bin/env bash
# End-to-end tests of the window build: the real program in an SDL2 window on a private Xvfb
# display, typed at with xdotool, its picture compared at every logical pixel with a headless run of
# the same keys. Usage: run_window_tests.sh [PATH/TO/wave-simulator]  (default build/wave-simulator)
set -euo pipefail
# shellcheck source=tests/window/xvfb_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
session_begin 600 "$0" "$@"

APP_BIN=$(realpath "${1:-$REPO_DIR/build/wave-simulator}")
[ -x "$APP_BIN" ] || { echo "no program at $APP_BIN" >&2; exit 2; }
SHOTS="$SESSION_DIR/shots"
started=$(now_us)
# shellcheck source=tests/support/pass_fail.sh
source "$REPO_DIR/tests/support/pass_fail.sh"

# The window's picture matches the headless shot NAME, allowing it time to get there.
screen_matches() {
    local name=$1 shot=$2
    shift 2
    check "$name" wait_screen "$SHOTS/$shot.png" "$@"
}

headless() {
    "$APP_BIN" --play "$SESSION_DIR/$1.keys" --shots "$SHOTS"
}

# A fresh directory for each run: PrintScreen writes into the program's current directory. The
# picture fills the window here; the guide strip under it has tests of its own (run_guide_tests.sh).
start_run() {
    RUN_DIR=$(mktemp -d "$SESSION_DIR/run.XXXX")
    app_start "$RUN_DIR" --scale 3 --no-guide
    app_window
}

# ends_with_zero NAME SECONDS: the program ends within SECONDS with status 0.
ends_with_zero() {
    if ! app_wait_exit "$2"; then
        fail "$1" "still running after $2 s"
        app_stop
    elif [ "$APP_STATUS" -ne 0 ]; then
        fail "$1" "exit status $APP_STATUS" "$(tail -n 5 "$SESSION_DIR/app.log")"
    else
        pass "$1"
    fi
}

# repeat N KEY: sets REPEATED to N copies of KEY.
repeat() {
    REPEATED=()
    local i
    for ((i = 0; i < $1; i++)); do REPEATED+=("$2"); done
}

# --- headless shots of the same keys -------------------------------------------------------------

# Every key the whole run types, with a shot wherever the window is compared. The second editor
# starts the wave 25 steps left so that the burst of 50 keeps it on the screen, where each step
# shows; the third is typed on the keypad.
cat >"$SESSION_DIR/whole.keys" <<'EOF'
<shot opening> x
<space> y <right>*3 <up>*2 .*3 , <esc>
<shot pattern-first> x
<shot colour-key> x
n <left>*25 <right>*50 <esc>
<shot pattern-burst> x x n
<left>*3 <up>*2 <right> <down>*4 <esc>
<shot pattern-keypad> x x 3
<shot view-above> <right> <left>*2 <up> 0 a <idle> <shot view-turned> <esc>
<idle>*30 <shot closing> x
EOF
# The same tests one key short, and with no keypad keys at all: those pictures must differ, or the
# comparisons above could not see a lost key.
cat >"$SESSION_DIR/short.keys" <<'EOF'
x <esc> x x
n <left>*25 <right>*49 <esc> <shot pattern-burst-49> x x
n <esc> <shot pattern-keypad-none> x x q x
EOF
cat >"$SESSION_DIR/editor.keys" <<'EOF'
<shot opening> x <idle> <shot editor> <break>
EOF
for script in whole short editor; do
    headless "$script" || { fail "headless run of $script.keys"; echo "window tests: $passed passed, $failed failed"; exit 1; }
done
if cmp -s "$SHOTS/pattern-burst.png" "$SHOTS/pattern-burst-49.png" ||
    cmp -s "$SHOTS/pattern-keypad.png" "$SHOTS/pattern-keypad-none.png"; then
    fail "the pattern shots tell a lost key apart"
fi

# --- 1. a whole run ----------------------------------------------------------------------------

printscreen_checks() {
    local before after title="" name="" deadline shown_at gone_at=""
    before=$(date +%Y-%m-%d-%H%M%S)
    keys Print
    shown_at=$(now_us)
    deadline=$((shown_at + 2000000))
    while [ "$(now_us)" -lt $deadline ]; do
        title=$(xdotool getwindowname "$APP_WINDOW")
        name=$(sed -nE 's/^Wave simulator (-|—) saved (wave-simulator-[0-9-]+\.png)$/\2/p' <<<"$title")
        [ -z "$name" ] || break
        sleep 0.05
    done
    after=$(date +%Y-%m-%d-%H%M%S)
    if [ -z "$name" ]; then
        fail "PrintScreen: the title names the saved file" "title: $title"
        return
    fi
    pass "PrintScreen: the title names the saved file"
    local stamp=${name#wave-simulator-}
    stamp=${stamp%.png}
    if [[ ! $stamp < $before && ! $stamp > $after && $(cd "$RUN_DIR" && echo *) == "$name" ]]; then
        pass "PrintScreen: saved in the current directory, named with the date and time"
    else
        fail "PrintScreen: saved in the current directory, named with the date and time" \
            "name $name, pressed between $before and $after, directory holds: $(cd "$RUN_DIR" && echo *)"
    fi
    check "PrintScreen: the file equals the headless shot" \
        "$PYTHON" "$WINDOW_PIXELS" same-picture "$RUN_DIR/$name" "$SHOTS/pattern-first.png"
    deadline=$((shown_at + 6000000))
    while [ "$(now_us)" -lt $deadline ]; do
        if [ "$(xdotool getwindowname "$APP_WINDOW")" = "Wave simulator" ]; then
            gone_at=$(now_us)
            break
        fi
        sleep 0.05
    done
    local held=$(((${gone_at:-$deadline} - shown_at) / 100000))
    if [ -n "$gone_at" ] && [ $held -ge 25 ] && [ $held -le 45 ]; then
        pass "PrintScreen: the title shows the name for about 3 s"
    else
        fail "PrintScreen: the title shows the name for about 3 s" \
            "title back to plain after $((held / 10)).$((held % 10)) s (or not within 6 s)"
    fi
}

whole_run() {
    start_run || { fail "whole run: the window opens"; app_stop; return; }
    screen_matches "opening title" opening
    keys x space y Right Right Right Up Up period period period comma Escape
    screen_matches "pattern after adding, moving and turning a wave" pattern-first
    printscreen_checks
    keys x
    screen_matches "colour key" colour-key
    # n is typed while the dissolve runs, which reads no keys: it must wait in the queue.
    keys x n
    repeat 25 Left
    keys "${REPEATED[@]}"
    repeat 50 Right
    timeout 30 xdotool key --delay 0 "${REPEATED[@]}"
    keys Escape
    screen_matches "50 Right keys typed at once all arrive" pattern-burst
    keys x x n
    if xset q | grep -q 'Num Lock: *off'; then
        keys KP_Left KP_Left KP_Left KP_Up KP_Up KP_Right KP_Down KP_Down KP_Down KP_Down Escape
        screen_matches "keypad arrows with Num Lock off move the wave" pattern-keypad
    else
        fail "keypad arrows with Num Lock off move the wave" "Num Lock is on"
        keys Escape
    fi
    keys x x 3
    screen_matches "3D view from above" view-above --exclude 64
    keys Right Left Left Up 0 a
    screen_matches "3D view turned, tilted, spun and zoomed" view-turned --exclude 64
    keys Escape
    check "closing title" wait_closing_title "$SHOTS/closing.png"
    keys x
    ends_with_zero "a key at the closing title ends the run with status 0" 5
}

# --- 2. Ctrl+Break, 3. closing the window, and signals ------------------------------------------

# to_editor: a new run brought to the editor, checked by its picture.
to_editor() {
    start_run || return 1
    wait_screen "$SHOTS/opening.png" || return 1
    keys x
    # The editor shows its title text for its first 3 s; the shot has it too.
    wait_screen "$SHOTS/editor.png" --timeout 2.5
}

# ends_at_once NAME: the program ends within a second with status 0, as after a break.
ends_at_once() {
    local from
    from=$(now_us)
    if app_wait_exit 1 && [ "$APP_STATUS" -eq 0 ]; then
        pass "$1 ($((($(now_us) - from) / 1000)) ms)"
    else
        fail "$1" "status ${APP_STATUS:-none: still running after 1 s}"
        app_stop
    fi
}

break_runs() {
    if to_editor; then
        keys ctrl+Pause
        ends_at_once "Ctrl+Pause in the editor ends the program with status 0"
    else
        fail "Ctrl+Pause in the editor ends the program with status 0" "the editor did not show"
        app_stop
    fi
    # Break is Pause's second level on X11, so xdotool reaches it with Shift added; typed while the
    # opening ribbon is still being drawn, it must not wait for the drawing to end.
    if start_run; then
        keys ctrl+Break
        # The ribbon takes about 1.5 s; a break typed later would prove nothing about the drawing.
        if [ $(($(now_us) - APP_STARTED)) -lt 1200000 ]; then
            ends_at_once "Ctrl+Break while the opening title draws ends the program with status 0"
        else
            fail "Ctrl+Break while the opening title draws ends the program with status 0" \
                "the window came too late to type during the drawing"
            app_stop
        fi
    else
        fail "Ctrl+Break while the opening title draws ends the program with status 0" "no window"
        app_stop
    fi
}

close_run() {
    # No window manager runs here, so the close request is made as one would make it: the
    # WM_DELETE_WINDOW message. Destroying the window or killing the client would test nothing.
    if to_editor; then
        check "WM_DELETE_WINDOW sent" "$PYTHON" "$WINDOW_PIXELS" close "$APP_WINDOW"
        ends_at_once "closing the window ends the program with status 0"
    else
        fail "closing the window ends the program with status 0" "the editor did not show"
        app_stop
    fi
}

signal_runs() {
    local signal
    for signal in INT TERM; do
        if start_run && wait_screen "$SHOTS/opening.png"; then
            kill -s "$signal" "$APP_PID"
            ends_at_once "SIG$signal at the opening title ends the program with status 0"
        else
            fail "SIG$signal at the opening title ends the program with status 0" "the opening title did not show"
            app_stop
        fi
    done
}

whole_run
break_runs
close_run
signal_runs

echo "($((($(now_us) - started) / 1000000)) s)"
echo "window tests: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
