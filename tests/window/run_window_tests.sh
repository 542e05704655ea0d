#!/usr/bin/env bash
# End-to-end tests of the window build: the real program in an SDL2 window on a private Xvfb
# display, typed at with xdotool, its picture compared at every logical pixel with a headless run of
# the same keys; first on the bare display, then under a window manager (openbox), where every road
# out of the program is taken QUIT_ROUNDS times (default 20). With WINDOW_SHOTS=DIR, pictures of
# the window in fullscreen are kept there.
# Usage: run_window_tests.sh [PATH/TO/wave-simulator]  (default build/wave-simulator)
set -euo pipefail
# shellcheck source=tests/window/xvfb_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
session_begin 1500 "$0" "$@"

started=$(now_us)
skipped=0
quit_rounds=${QUIT_ROUNDS:-20}

# skip NAME WHY: a check that could not be made here, and why.
skip() {
    echo "SKIP $1: $2"
    skipped=$((skipped + 1))
}

# The window's picture matches the headless shot NAME, allowing it time to get there.
screen_matches() {
    local name=$1 shot=$2
    shift 2
    check "$name" wait_screen "$SHOTS/$shot.png" "$@"
}

headless() {
    "$APP_BIN" --play "$SESSION_DIR/$1.keys" --shots "$SHOTS"
}

# A fresh directory for each run, its working directory. start_run [ARGS...], by default
# --scale 3. The picture fills the window here; the guide strip under it has tests of its own
# (run_guide_tests.sh).
start_run() {
    RUN_DIR=$(mktemp -d "$SESSION_DIR/run.XXXX")
    if [ $# -eq 0 ]; then set -- --scale 3; fi
    app_start "$RUN_DIR" "$@" --no-guide
    app_window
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
<shot opening> x <idle> <shot editor> <wait 3> <idle> <shot editor-untitled> <break>
EOF
# More keys than SDL's own queue holds, typed while the program is stopped. The editor shows a
# key's effect on the poll after the one that took it, hence the idles.
backlog_keys=40000
cat >"$SESSION_DIR/backlog.keys" <<EOF
x b*$backlog_keys <idle>*3 <shot backlog> <break>
EOF
# The 3D view as it opens, filmed with Alt+R.
cat >"$SESSION_DIR/view.keys" <<'EOF'
x <esc> x x 3 <idle> <shot view-filmed> <break>
EOF
for script in whole short editor backlog view; do
    headless "$script" || { fail "headless run of $script.keys"; echo "window tests: $passed passed, $failed failed, $skipped skipped"; exit 1; }
done
if cmp -s "$SHOTS/pattern-burst.png" "$SHOTS/pattern-burst-49.png" ||
    cmp -s "$SHOTS/pattern-keypad.png" "$SHOTS/pattern-keypad-none.png"; then
    fail "the pattern shots tell a lost key apart"
fi

# --- 1. a whole run ----------------------------------------------------------------------------

# saved_note_checks KEY WHAT: the title names the file that KEY saved, for about 3 s; sets
# SAVED_NAME.
saved_note_checks() {
    local key=$1 what=$2 title="" name="" deadline shown_at gone_at=""
    keys "$key"
    shown_at=$(now_us)
    deadline=$((shown_at + 5000000))
    while [ "$(now_us)" -lt $deadline ]; do
        title=$(xdotool getwindowname "$APP_WINDOW")
        name=$(sed -nE 's/^Wave simulator (-|—) saved (wave-simulator-[0-9-]+\.png)$/\2/p' <<<"$title")
        [ -z "$name" ] || break
        sleep 0.05
    done
    SAVED_NAME=$name
    if [ -z "$name" ]; then
        fail "$what: the title names the saved file" "title: $title"
        return 1
    fi
    pass "$what: the title names the saved file"
    deadline=$((shown_at + 8000000))
    while [ "$(now_us)" -lt $deadline ]; do
        if [ "$(xdotool getwindowname "$APP_WINDOW")" = "Wave simulator" ]; then
            gone_at=$(now_us)
            break
        fi
        sleep 0.05
    done
    # A loaded machine may keep the note longer, but it never goes early.
    local held=$(((${gone_at:-$deadline} - shown_at) / 100000))
    if [ -n "$gone_at" ] && [ $held -ge 28 ]; then
        pass "$what: the note stays about 3 s ($((held / 10)).$((held % 10)) s)"
    else
        fail "$what: the note stays about 3 s" "title back to plain after $((held / 10)).$((held % 10)) s (or not within 8 s)"
    fi
}

# screenshot_files_check WHAT DIR NAME SHOT: both files are in DIR, and are the picture of SHOT.
screenshot_files_check() {
    local what=$1 dir=$2 name=$3 shot=$4 stem
    stem=${name%.png}
    if [ "$(cd "$dir" 2>/dev/null && echo *)" = "$stem-4x3.png $name" ]; then
        pass "$what: both files are saved in $(basename "$dir")"
    else
        fail "$what: both files are saved in $(basename "$dir")" "it holds: $(cd "$dir" 2>/dev/null && echo *)"
        return
    fi
    check "$what: the exact file has the bytes of the headless shot" cmp "$dir/$name" "$shot"
    check "$what: the 4:3 copy is 1280x960 and shows the picture" \
        "$PYTHON" "$WINDOW_PIXELS" copy-matches "$dir/$stem-4x3.png" "$shot"
}

printscreen_checks() {
    local before after stamp
    before=$(date +%Y-%m-%d-%H%M%S)
    saved_note_checks Print "PrintScreen" || return
    after=$(date +%Y-%m-%d-%H%M%S)
    stamp=${SAVED_NAME#wave-simulator-}
    stamp=${stamp%.png}
    if [[ ! $stamp < $before && ! $stamp > $after ]]; then
        pass "PrintScreen: the file is named with the date and time"
    else
        fail "PrintScreen: the file is named with the date and time" "$SAVED_NAME, pressed between $before and $after"
    fi
    screenshot_files_check "PrintScreen" "$APP_HOME/pictures/wave-simulator" "$SAVED_NAME" "$SHOTS/pattern-first.png"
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
    # The editor shows its title text for its first 3 s, and a slow start may use them up: the
    # pixels of the title are left out.
    wait_screen "$SHOTS/editor.png" --ignore-where-differs "$SHOTS/editor-untitled.png"
}

# ends_at_once NAME [SECONDS]: the program ends silently with status 0 within SECONDS (default 2),
# as after a break.
ends_at_once() {
    local from
    from=$(now_us)
    if ended_cleanly "${2:-2}"; then
        pass "$1 ($((($(now_us) - from) / 1000)) ms)"
    else
        fail "$1" "$WHY"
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
        # The ribbon takes about 1.5 s; a break typed later would prove nothing about the drawing,
        # and on a slow machine the window may come too late for it.
        local typed_after=$((($(now_us) - APP_STARTED) / 1000))
        if [ $typed_after -lt 1200 ]; then
            ends_at_once "Ctrl+Break while the opening title draws ends the program with status 0"
        else
            skip "Ctrl+Break while the opening title draws" "typed only ${typed_after} ms after the start"
            app_stop
        fi
    else
        fail "Ctrl+Break while the opening title draws ends the program with status 0" "no window"
        app_stop
    fi
}

close_run() {
    # No window manager runs yet, so the close request is made as one would make it: the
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
    for signal in INT TERM HUP; do
        if start_run && wait_screen "$SHOTS/opening.png"; then
            kill -s "$signal" "$APP_PID"
            ends_at_once "SIG$signal at the opening title ends the program with status 0"
        else
            fail "SIG$signal at the opening title ends the program with status 0" "the opening title did not show"
            app_stop
        fi
    done
}

# --- 4. a backlog: keys sent to a stopped program ---------------------------------------------

# burst N: N presses of b, typed at once, in xdotool calls of at most 10000 keys.
burst() {
    local i sent list=()
    for ((i = 0; i < 10000 && i < $1; i++)); do list+=(b); done
    for ((sent = 0; sent < $1; sent += ${#list[@]})); do
        timeout 300 xdotool key --delay 0 "${list[@]:0:$(($1 - sent))}"
    done
}

backlog_runs() {
    if to_editor; then
        kill -STOP "$APP_PID"
        burst "$backlog_keys"
        kill -CONT "$APP_PID"
        screen_matches "$backlog_keys keys sent to a stopped program all arrive" backlog --timeout 240
        keys ctrl+Pause
        ends_at_once "and it still ends with status 0, silently"
    else
        fail "$backlog_keys keys sent to a stopped program all arrive" "the editor did not show"
        app_stop
    fi
    # Each road out behind a backlog. The close request comes behind 100,000 keys, more than SDL's
    # queue holds, and is honoured before them: SDL's X11 layer would take minutes over so many
    # (its time per key grows with the keys still waiting). The others come behind 10000 keys,
    # which the window reads first (about 0.7 s here), so their limits are wide; the time taken is
    # shown.
    local road count limit
    for road in close ctrl+Pause TERM INT; do
        count=10000
        limit=$((count / 400))
        if [ "$road" = close ]; then
            count=100000
            limit=10
        fi
        if ! to_editor; then
            fail "$road behind $count waiting keys" "the editor did not show"
            app_stop
            continue
        fi
        kill -STOP "$APP_PID"
        burst "$count"
        case $road in
        close) "$PYTHON" "$WINDOW_PIXELS" close "$APP_WINDOW" >/dev/null ;;
        ctrl+Pause) keys ctrl+Pause ;;
        *) kill -s "$road" "$APP_PID" ;;
        esac
        kill -CONT "$APP_PID"
        ends_at_once "$road behind $count waiting keys ends the program, none lost" "$limit"
    done
}

# --- 5. a GIF of the 3D view ------------------------------------------------------------------

# waits_for_title PATTERN: until the window's title matches the glob PATTERN, for at most 10 s.
waits_for_title() {
    local deadline=$((SECONDS + 10))
    until [[ $(xdotool getwindowname "$APP_WINDOW") == $1 ]]; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}

# Alt+R in the 3D view, whose frames change colours: the sanitized program ends with status 0, and
# silently, only if the recording leaked nothing.
view_gif_run() {
    local name="Alt+R in the 3D view: a whole GIF, then status 0 and nothing on stderr" gif
    if ! to_editor; then
        fail "$name" "the editor did not show"
        app_stop
        return
    fi
    keys Escape x x 3
    if ! wait_screen "$SHOTS/view-filmed.png" --exclude 64; then
        fail "$name" "the 3D view did not show"
        app_stop
        return
    fi
    keys alt+r
    waits_for_title "*recording *" || fail "$name" "no note of the recording"
    # The view moves on at every frame: a second of them.
    sleep 1
    keys alt+r
    waits_for_title "*saved *.gif" || fail "$name" "no note of the saved GIF"
    keys Escape x
    gif=$(find "$APP_HOME/pictures" -name '*.gif' | head -n 1)
    if ended_cleanly 30 && [ -n "$gif" ] && [ "$(head -c 6 "$gif")" = GIF89a ] &&
        [ "$(tail -c 1 "$gif" | od -An -tx1 | tr -d ' ')" = 3b ]; then
        pass "$name"
    else
        fail "$name" "${WHY:-no whole GIF: $(find "$APP_HOME/pictures" | tr '\n' ' ')}"
    fi
}

# --- 6. under a window manager -----------------------------------------------------------------

# The window's frame, as the window manager gives it: left, right, top, bottom.
frame_extents() {
    xprop -id "$APP_WINDOW" _NET_FRAME_EXTENTS | sed -nE 's/.*= ([0-9]+), ([0-9]+), ([0-9]+), ([0-9]+)$/\1 \2 \3 \4/p'
}

scale_fits_display() {
    if ! start_run --scale 5; then
        fail "--scale 5 fits the display with its frame, 4:3" "no window"
        app_stop
        return
    fi
    local X Y WIDTH HEIGHT left right top bottom info
    # xwininfo, as xdotool counts the frame twice in the position of a reparented window.
    info=$(xwininfo -id "$APP_WINDOW")
    X=$(sed -nE 's/^ *Absolute upper-left X: *(-?[0-9]+)$/\1/p' <<<"$info")
    Y=$(sed -nE 's/^ *Absolute upper-left Y: *(-?[0-9]+)$/\1/p' <<<"$info")
    WIDTH=$(sed -nE 's/^ *Width: *([0-9]+)$/\1/p' <<<"$info")
    HEIGHT=$(sed -nE 's/^ *Height: *([0-9]+)$/\1/p' <<<"$info")
    read -r left right top bottom <<<"$(frame_extents)"
    if [ $((Y - ${top:-0})) -ge 0 ] && [ $((Y + HEIGHT + ${bottom:-0})) -le 1080 ] &&
        [ $((X - ${left:-0})) -ge 0 ] && [ $((X + WIDTH + ${right:-0})) -le 1920 ] &&
        [ $((WIDTH * 3 - HEIGHT * 4)) -le 4 ] && [ $((HEIGHT * 4 - WIDTH * 3)) -le 4 ]; then
        pass "--scale 5 fits the display with its frame, 4:3 (${WIDTH}x${HEIGHT} at $X,$Y)"
    else
        fail "--scale 5 fits the display with its frame, 4:3" \
            "${WIDTH}x${HEIGHT} at $X,$Y, frame $left $right $top $bottom, on 1920x1080"
    fi
    keys ctrl+Pause
    ends_at_once "and Ctrl+Break ends it"
}

fullscreen_screenshot() {
    if ! start_run --fullscreen --screenshots chosen || ! wait_screen "$SHOTS/opening.png"; then
        fail "Ctrl+F5 in fullscreen" "the opening title did not show in fullscreen"
        app_stop
        return
    fi
    keys ctrl+F5
    check "Ctrl+F5 in fullscreen: the note shows beside the picture" "$PYTHON" "$WINDOW_PIXELS" note-shown "$APP_WINDOW"
    local name
    name=$(cd "$RUN_DIR/chosen" 2>/dev/null && find . -name '*.png' ! -name '*-4x3.png' -printf '%f\n' | head -n 1)
    screenshot_files_check "Ctrl+F5 into --screenshots" "$RUN_DIR/chosen" "${name:-none}" "$SHOTS/opening.png"
    check "the picture outside the note is the headless shot" wait_screen "$SHOTS/opening.png"
    [ -z "${WINDOW_SHOTS:-}" ] || "$PYTHON" "$WINDOW_PIXELS" save-png "$APP_WINDOW" "$WINDOW_SHOTS/fullscreen.png"
    keys ctrl+Pause
    ends_at_once "and Ctrl+Break ends it"
}

# quit_by ROAD: one run from its start to its end by ROAD; sets WHY when it was not clean.
quit_by() {
    WHY=""
    if ! start_run 2>/dev/null || ! wait_screen "$SHOTS/opening.png" >/dev/null; then
        WHY="the opening title did not show"
        app_stop
        return 1
    fi
    case $1 in
    keys) keys x Escape x x q x ;;
    close) keys alt+F4 ;;  # openbox's own binding: it asks the window to close
    break) keys ctrl+Pause ;;
    INT | TERM) kill -s "$1" "$APP_PID" ;;
    esac
    ended_cleanly 30
}

# Ctrl+Pause held down as the window opens and takes the focus: the held key's repeats are no
# request to end the program; let go and pressed again, it is.
held_break_run() {
    local name="Ctrl+Pause held as the window opens does not end it; pressed again, it does"
    xdotool keydown ctrl+Pause
    if ! start_run || ! wait_screen "$SHOTS/opening.png"; then
        xdotool keyup ctrl+Pause
        fail "$name" "the opening title did not show (status ${APP_STATUS:-none})"
        app_stop
        return
    fi
    xdotool keyup ctrl+Pause
    if ! kill -0 "$APP_PID" 2>/dev/null; then
        fail "$name" "it ended while the keys were held"
        return
    fi
    keys ctrl+Pause
    ends_at_once "$name"
}

quit_rounds_under_wm() {
    local road round bad
    for road in keys close break INT TERM; do
        bad=()
        for ((round = 1; round <= quit_rounds; round++)); do
            quit_by "$road" || bad+=("round $round: $WHY")
        done
        if [ ${#bad[@]} -eq 0 ]; then
            pass "under openbox, $quit_rounds quits in a row by $road: status 0, nothing on stderr"
        else
            fail "under openbox, $quit_rounds quits in a row by $road: status 0, nothing on stderr" "${bad[@]}"
        fi
    done
}

whole_run
break_runs
close_run
signal_runs
backlog_runs
view_gif_run
wm_start
scale_fits_display
fullscreen_screenshot
held_break_run
quit_rounds_under_wm

echo "($((($(now_us) - started) / 1000000)) s)"
echo "window tests: $passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ]
