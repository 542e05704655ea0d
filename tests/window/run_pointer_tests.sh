#!/usr/bin/env bash
# The mouse in the window, on a private Xvfb display under openbox, moved, pressed, dragged and
# turned with xdotool: each picture it leaves equals the headless shot of the keys it stands for
# (pointer/pointer_keys.h), a whole drag is one step back, the probe reads the pixel under it in
# the strip, and a click on a key of the strip sends that key.
# Usage: run_pointer_tests.sh [PATH/TO/wave-simulator]  (default build/wave-simulator)
set -euo pipefail
# shellcheck source=tests/window/xvfb_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
session_begin 300 "$0" "$@"
use_guide_geometry
wm_start

# The editor's title texts go 3 s after set-up: the window is compared after that, as the shots
# are after a <wait 3>. The editor shows a key's effect on the poll after the one that took it,
# hence the idles.
cat >"$SESSION_DIR/pointer.keys" <<'KEYS'
x <wait 3> <idle>*2 <shot editor-untitled>
<right>*12 <up>*8 <idle>*2 <shot editor-drag> .*3 n b <idle>*2 <shot editor-dragged>
<space> y z <left>*4 <idle>*2 <shot editor-picked>
<esc> <enter> <shot colour-key> <enter> 3 <shot view-above> a*2 <right>*3 <up>*2 <idle> <shot view-dragged> <break>
KEYS
cat >"$SESSION_DIR/strip.keys" <<'KEYS'
x <esc> <shot pattern> <enter> <enter> n <wait 3> <idle>*2 <shot new-test> <break>
KEYS
# A jump of the pointer from the wave's centre 100 columns to the right: 20 steps.
cat >"$SESSION_DIR/jump.keys" <<'KEYS'
x <wait 3> <idle>*2 <shot jump-start> <right>*20 <idle>*2 <shot editor-jump> <break>
KEYS
# A click at (200, 100) after ten Lefts, and one at (250, 100) after two Rights taken back.
cat >"$SESSION_DIR/stopped.keys" <<'KEYS'
x <wait 3> <idle>*2 <left>*10 <right>*18 <idle>*2 <shot click-after-lefts>
<right>*2 <idle>*2 <shot two-rights> <left>*2 <right>*10 <idle>*2 <shot click-after-undo> <break>
KEYS
# A click at (250, 120) after four Rights and two steps back, all typed while a --keys script ran.
cat >"$SESSION_DIR/scripted.keys" <<'KEYS'
x <wait 3> <idle>*2 <right>*18 <down>*4 <idle>*2 <shot click-after-script> <break>
KEYS
# Long enough to be typed into: keys the editor passes over.
{
    echo x
    echo '<ext 200>*30000'
} >"$SESSION_DIR/long.keys"
for script in pointer strip stopped scripted jump; do
    "$APP_BIN" --play "$SESSION_DIR/$script.keys" --shots "$SHOTS" || { echo "the headless run of $script failed" >&2; exit 1; }
done

mouse() {
    timeout 10 xdotool "$@"
}

# at PX PY: the window's pixel at the middle of the picture's pixel (PX, PY) at SCALE, 4:3, from
# the window's top left, where the picture starts.
at() {
    echo "$(($1 * SCALE + SCALE / 2)) $((($2 * SCALE * 12 + SCALE * 6) / 10))"
}

# drag PX PY PX PY...: presses at the first pixel of the picture, moves through the others in
# steps, lets go at the last.
drag() {
    # shellcheck disable=SC2046  # at gives two numbers
    mouse mousemove --window "$APP_WINDOW" $(at "$1" "$2") mousedown 1
    shift 2
    while [ $# -gt 0 ]; do
        # shellcheck disable=SC2046
        mouse mousemove --window "$APP_WINDOW" $(at "$1" "$2")
        sleep 0.02
        shift 2
    done
    mouse mouseup 1
}

# screen_matches NAME SHOT [ARGS...]: the window comes to show the headless shot; if not, the keys
# that the program took are shown from its record.
screen_matches() {
    local name=$1 shot=$2 output
    shift 2
    if output=$(wait_screen "$SHOTS/$shot.png" "$@" 2>&1); then
        pass "$name"
    else
        fail "$name" "$output" "the program took: $(grep -v '^#' "$RECORD" | tr '\n' ' ')"
    fi
}

# --- the editor and the 3D view, the picture alone -----------------------------------------------

SCALE=3
mkdir -p "$SESSION_DIR/run"
RECORD="$SESSION_DIR/run.keys"
app_start "$SESSION_DIR/run" --scale $SCALE --no-guide --record "$RECORD"
if app_window; then
    keys x
    screen_matches "editor, its titles gone" editor-untitled
    # From the wave's centre up and right, past where it ends and back: 12 steps right, 8 up.
    drag 160 100 180 90 240 40 230 55 220 60
    screen_matches "a drag moves the wave by the keys it stands for" editor-drag
    # The whole drag is one step of the session's history.
    keys ctrl+z
    screen_matches "Ctrl+Z takes the whole drag back" editor-untitled
    keys ctrl+y
    screen_matches "Ctrl+Y brings it back" editor-drag
    # Three notches up turn it, one down with Shift shrinks it, one up with Super lengthens its waves.
    mouse click --repeat 3 --delay 30 4
    mouse keydown shift click 5 keyup shift
    mouse keydown super click 4 keyup super
    screen_matches "a drag and the wheel leave the picture of their keys" editor-dragged
    keys space y
    # The new wave sits on the first: a press there picks the first (z), and a drag moves it.
    drag 220 60 210 60 200 60
    screen_matches "a press on a shared centre picks the next wave, a drag moves it" editor-picked
    # A screenshot goes into the record as a shot, for the replay below.
    keys ctrl+F5
    screenshot_saved() { compgen -G "$APP_HOME/pictures/wave-simulator/*-4x3.png" >/dev/null; }
    deadline=$((SECONDS + 10))
    until screenshot_saved || [ $SECONDS -ge $deadline ]; do sleep 0.05; done
    screenshot_saved && pass "the screenshot is saved" || fail "the screenshot is saved"
    keys Escape
    # A click goes on from the pattern and the colour key; the menu is left to a key.
    # shellcheck disable=SC2046
    mouse mousemove --window "$APP_WINDOW" $(at 100 100) click 1
    screen_matches "a click goes on from the pattern to the colour key" colour-key
    mouse click 1
    keys 3
    screen_matches "3D view" view-above --exclude 64
    mouse click --repeat 2 --delay 30 4
    # Three steps right and two up, a step for every twelfth of the picture's width.
    drag 100 100 130 100 185 100 185 80 185 52
    screen_matches "a wheel turn and a drag in the 3D view give the picture of their keys" view-dragged --exclude 64
    app_stop
    # The record holds nothing but keys, and its replay gives the screenshot the window saved.
    saved=""
    for file in "$APP_HOME"/pictures/wave-simulator/*.png; do
        [[ $file == *-4x3.png ]] || saved=$(basename "$file")
    done
    if "$APP_BIN" --play "$RECORD" --shots "$SESSION_DIR/replay" >/dev/null 2>&1 &&
        cmp -s "$SESSION_DIR/replay/$saved" "$APP_HOME/pictures/wave-simulator/$saved"; then
        pass "the record of the pointer's keys replays to the same shot"
    else
        fail "the record of the pointer's keys replays to the same shot" "saved: $saved; replayed: $(ls "$SESSION_DIR/replay")" \
            "$(grep -v '^#' "$RECORD")"
    fi
else
    fail "the window opens"
fi

# --- a jump of the pointer, shown whole at once ---------------------------------------------------
# The program takes the jump's steps in as many polls, and its picture of the last comes two polls
# after it: the first picture the window shows after the jump has the wave where the jump ends,
# and nothing of the way there.

mkdir -p "$SESSION_DIR/jump"
app_start "$SESSION_DIR/jump" --scale $SCALE --no-guide
if app_window; then
    keys x
    screen_matches "editor, its titles gone, for a jump" jump-start
    # shellcheck disable=SC2046  # at gives two numbers
    mouse mousemove --window "$APP_WINDOW" $(at 160 100) mousedown 1
    # shellcheck disable=SC2046
    check "the first picture after a jump of the pointer shows the wave where it ends" \
        "$PYTHON" "$WINDOW_DIR/frame_watch.py" first-frame "$APP_WINDOW" "$SHOTS/editor-jump.png" --to $(at 260 100)
    mouse mouseup 1
    app_stop
else
    fail "the window opens"
fi

# --- keys that wait while the program is stopped -----------------------------------------------
# A click is reached from where every key before it leaves the wave: keys typed, and the history's
# steps back, that waited while the program could not take them.

mkdir -p "$SESSION_DIR/stopped"
app_start "$SESSION_DIR/stopped" --scale $SCALE --no-guide
if app_window; then
    keys x
    screen_matches "editor, its titles gone, to be stopped" editor-untitled
    kill -STOP "$APP_PID"
    # shellcheck disable=SC2046  # ten words
    keys $(printf 'Left %.0s' {1..10})
    # shellcheck disable=SC2046
    mouse mousemove --window "$APP_WINDOW" $(at 200 100) click 1
    kill -CONT "$APP_PID"
    screen_matches "a click after keys that waited while the program was stopped lands where it was made" \
        click-after-lefts
    keys Right Right
    screen_matches "two Rights" two-rights
    kill -STOP "$APP_PID"
    keys ctrl+z ctrl+z
    # shellcheck disable=SC2046
    mouse mousemove --window "$APP_WINDOW" $(at 250 100) click 1
    kill -CONT "$APP_PID"
    screen_matches "a click after steps back that waited lands where it was made" click-after-undo
    app_stop
else
    fail "the window opens"
fi

mkdir -p "$SESSION_DIR/scripted"
app_start "$SESSION_DIR/scripted" --scale $SCALE --no-guide --keys "$SESSION_DIR/long.keys"
if app_window; then
    keys Right Right Right Right ctrl+z ctrl+z
    # shellcheck disable=SC2046
    mouse mousemove --window "$APP_WINDOW" $(at 250 120) click 1
    screen_matches "a click while a script types lands where it was made, after the keys typed before it" \
        click-after-script
    app_stop
else
    fail "the window opens"
fi

# --- the guide strip: the probe, and a key clicked -----------------------------------------------

SCALE=2
mkdir -p "$SESSION_DIR/strip"
app_start "$SESSION_DIR/strip" --scale $SCALE --guide
if app_window; then
    # shellcheck disable=SC2046
    mouse mousemove --window "$APP_WINDOW" $(at 160 100) click 1
    keys Escape
    check "pattern: the picture equals the headless shot" \
        "$PYTHON" "$WINDOW_DIR/guide_strip.py" wait-picture "$APP_WINDOW" "$SHOTS/pattern.png"
    # shellcheck disable=SC2046
    mouse mousemove --window "$APP_WINDOW" $(at 120 80)
    level=$("$PYTHON" -c 'import sys; sys.path.insert(0, sys.argv[1]); import window_pixels as w
print(w.read_png(sys.argv[2])[0][80 * 320 + 120])' "$WINDOW_DIR" "$SHOTS/pattern.png")
    check "the probe reads the pixel under the pointer" "$PYTHON" "$WINDOW_DIR/guide_strip.py" wait-text \
        "$APP_WINDOW" "any key: colour key | Ctrl+Backspace: edit these waves again | x 120 · y 80 · level $level (31 is calm)" \
        --within
    # A press that moves, as a finger reading the pattern does, and is let go where it moved to goes
    # nowhere; the probe shows the place it moved to after the release, so the release has been
    # acted on.
    # shellcheck disable=SC2046
    mouse mousedown 1 mousemove --window "$APP_WINDOW" $(at 135 80) mousemove --window "$APP_WINDOW" $(at 150 80) mouseup 1
    # shellcheck disable=SC2046
    mouse mousemove --window "$APP_WINDOW" $(at 121 80)
    check "a press that moves on the pattern only reads the probe" "$PYTHON" "$WINDOW_DIR/guide_strip.py" wait-text \
        "$APP_WINDOW" "any key: colour key | Ctrl+Backspace: edit these waves again | x 121 · y 80 · level" --within
    # shellcheck disable=SC2046
    mouse mousemove --window "$APP_WINDOW" $(at 120 80) click 1
    check "the strip: a click goes on from the pattern to the colour key" "$PYTHON" "$WINDOW_DIR/guide_strip.py" wait-text \
        "$APP_WINDOW" "any key: go on" --within
    mouse click 1
    check "the menu" "$PYTHON" "$WINDOW_DIR/guide_strip.py" wait-text "$APP_WINDOW" \
        "n new test · 3 3D view · q quit" --within
    # The strip's first row starts with the menu's n: half a margin and a row below the picture.
    mouse mousemove --window "$APP_WINDOW" $((4 * SCALE)) $((240 * SCALE + 8 * SCALE)) click 1
    check "a click on the strip's n starts a new test" \
        "$PYTHON" "$WINDOW_DIR/guide_strip.py" wait-picture "$APP_WINDOW" "$SHOTS/new-test.png"
    app_stop
else
    fail "the window opens"
fi

echo "pointer window tests: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
