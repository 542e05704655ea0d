#!/usr/bin/env bash
# The window's guide on a private Xvfb display: read back from screenshots in the program's own
# font, beside a picture that still equals the headless shot at every window pixel, so that no pixel
# of the guide lies in it: a strip under the picture in a window (a small one too), the side borders
# in fullscreen at 1920 x 1080. Alt+G hides and shows it without the program seeing a key, and the
# choice is kept with the window's settings; --no-guide starts without it and the window is as tall
# as before; Alt+K lists the window's keys, and a screenshot's note goes beside the picture.
# Usage: run_guide_tests.sh [PATH/TO/wave-simulator]  (default build/wave-simulator)
set -euo pipefail
# shellcheck source=tests/window/xvfb_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
session_begin 300 "$0" "$@"

GUIDE_STRIP="$WINDOW_DIR/guide_strip.py"
use_guide_geometry

# strip_reads NAME ROW | ROW ...: the strip shows these rows of text.
strip_reads() {
    check "$1" "$PYTHON" "$GUIDE_STRIP" wait-text "$APP_WINDOW" "$2"
}

window_size() {
    xdotool getwindowgeometry "$APP_WINDOW" | sed -n 's/^ *Geometry: //p'
}

# app_window, with the pointer out of the way of the strip's text.
guide_window() {
    app_window && pointer_aside
}

# kept_guide yes|no: the run's settings file comes to keep the guide so.
kept_guide() {
    local file="$APP_HOME/config/wave-simulator/settings" deadline=$((SECONDS + 5))
    until grep -qx "guide = $1 *#.*" "$file" 2>/dev/null; do
        [ $SECONDS -lt $deadline ] || { echo "  the settings file says: $(grep '^guide' "$file" 2>/dev/null)"; return 1; }
        sleep 0.05
    done
}

cat >"$SESSION_DIR/guide.keys" <<'KEYS'
<shot opening> x <right> <space> n <esc> <shot pattern> x x 3 <esc> x
KEYS
"$APP_BIN" --play "$SESSION_DIR/guide.keys" --shots "$SHOTS" || { echo "the headless run failed" >&2; exit 1; }

dot="·"
editor_keys="arrows move $dot , turn left $dot . turn right | n smaller $dot m bigger $dot v shorter waves | b longer waves $dot space add $dot z next wave | ? help $dot Esc draw the pattern"
editor_state() {
    echo "wave $1 of $2 $dot x $3 $dot y 100 $dot angle 90° | size 50 $dot wavelength setting 5 (magenta) | crests 31 px apart"
}
window_keys="Alt+Enter fullscreen | Ctrl+F5 screenshot $dot Alt+R record a GIF | Alt+G guide on/off $dot Alt+K window keys | Ctrl+Break quit $dot Ctrl+Z undo | Ctrl+Y redo"
edit_again="Ctrl+Backspace: edit these waves again"
# Where the waves can be watched, the wave view's keys stay when the rest give way.
# Alt+K's list: the window's keys and the view's, in one run of rows, then the ruler's.
listed_keys="Alt+Enter fullscreen | Ctrl+F5 screenshot $dot Alt+R record a GIF | Alt+G guide on/off $dot Alt+K window keys | Ctrl+Break quit $dot Ctrl+Z undo | Ctrl+Y redo $dot Alt+V wave view | Alt+S moving/steady $dot Alt+P pause view | Alt+O round/fans $dot Alt+M ruler"
ruler_keys="arrows ruler's end $dot Backspace clears it"
view_keys="← → turn $dot ↑ ↓ tilt $dot 0 spin clockwise | 1 spin anticlockwise $dot a zoom in | z zoom out $dot Esc end (the program ends)"

mkdir -p "$SESSION_DIR/run"
app_start "$SESSION_DIR/run" --scale 2
if guide_window; then
    size=$(window_size)
    [ "$size" = "640x656" ] && pass "the first window grows by the strip (640x656)" ||
        fail "the first window grows by the strip (640x656)" "it is $size"
    strip_reads "opening title: the strip says how to go on, and lists the window's keys" "any key: start | $window_keys"
    check "opening title: the picture above the strip equals the headless shot" \
        "$PYTHON" "$GUIDE_STRIP" wait-picture "$APP_WINDOW" "$SHOTS/opening.png"
    keys x
    strip_reads "editor: its keys, undo and the current wave" \
        "$editor_keys | Ctrl+Z: undo | $(editor_state 1 1 160) | Alt+K: window keys"
    keys Right
    strip_reads "editor: the state follows a key" \
        "$editor_keys | Ctrl+Z: undo | $(editor_state 1 1 165) | Alt+K: window keys"
    # The add-wave question takes any key but n as yes: a g that reached the program would add one.
    keys space
    strip_reads "add-wave question" "n no $dot y add it | any key but n adds it | Ctrl+Z takes a wave back | $window_keys"
    keys alt+g
    check "Alt+G hides the strip" "$PYTHON" "$GUIDE_STRIP" wait-hidden "$APP_WINDOW"
    check "the settings keep the strip hidden" kept_guide no
    keys alt+g n
    strip_reads "Alt+G shows it again, and the program never saw a key" \
        "$editor_keys | Ctrl+Z: undo | $(editor_state 1 1 165) | Alt+K: window keys"
    check "the settings keep the strip shown" kept_guide yes
    # Esc read as the key that closes the list closes it and does not draw the pattern as well.
    keys alt+k
    strip_reads "editor: Alt+K lists the window's keys" \
        "The window's own keys: | $listed_keys | $ruler_keys | Ctrl+Z: undo"
    keys Escape
    strip_reads "the Esc that closes the list does nothing more" \
        "$editor_keys | Ctrl+Z: undo | $(editor_state 1 1 165) | Alt+K: window keys"
    keys Escape
    strip_reads "pattern" "any key: colour key | $edit_again | $listed_keys"
    check "pattern: the picture equals the headless shot" \
        "$PYTHON" "$GUIDE_STRIP" wait-picture "$APP_WINDOW" "$SHOTS/pattern.png"
    keys x
    strip_reads "colour key" "any key: go on | $edit_again | one wave period: level against phase | level 0 darkest, 31 calm, 63 brightest | $window_keys"
    keys x
    strip_reads "menu" "n new test $dot 3 3D view $dot q quit | $edit_again | Esc quits too | $window_keys"
    keys 3
    strip_reads "3D view: its keys, the state and the window's keys" \
        "$view_keys | $edit_again | turn 0 $dot tilt 0 $dot spin 0 $dot zoom 0 | $window_keys"
    keys alt+k
    strip_reads "Alt+K lists the window's keys, the state giving way to them" \
        "The window's own keys: | $listed_keys | $ruler_keys | $edit_again"
    keys a Left
    strip_reads "3D view: the next key takes the list away and nothing more, and the state follows the keys" \
        "$view_keys | $edit_again | turn -15 $dot tilt 0 $dot spin 0 $dot zoom 0 | $window_keys"
    keys Escape
    strip_reads "closing title" "any key: end | $edit_again | the program ends | $window_keys"
    keys x
    if app_wait_exit 5 && [ "$APP_STATUS" -eq 0 ]; then pass "the run ends with status 0"; else fail "the run ends with status 0"; fi
else
    fail "the window opens"
fi
app_stop

app_start "$SESSION_DIR/run" --scale 2 --no-guide
if guide_window; then
    size=$(window_size)
    [ "$size" = "640x480" ] && pass "--no-guide: the window is as tall as the picture" ||
        fail "--no-guide: the window is as tall as the picture" "it is $size"
    check "--no-guide: no strip" "$PYTHON" "$GUIDE_STRIP" wait-hidden "$APP_WINDOW"
    if [ ! -e "$APP_HOME/config/wave-simulator/settings" ]; then
        pass "--no-guide applies to its run only: no settings file is made"
    else
        fail "--no-guide applies to its run only: no settings file is made" "$(cat "$APP_HOME/config/wave-simulator/settings")"
    fi
else
    fail "--no-guide: the window opens"
fi
app_stop

# Options on the command line apply to their run only; Alt+Enter replaces only its own setting.
settings_before=$'scale = 4\nscaling = nearest\n'
APP_SETTINGS=$settings_before app_start "$SESSION_DIR/run" --scale 2 --scaling sharp --guide
if guide_window; then
    file="$APP_HOME/config/wave-simulator/settings"
    strip_reads "--scale 2: the window opens" "any key: start | $window_keys"
    [ "$(cat "$file")" = "${settings_before%$'\n'}" ] && pass "a --scale run leaves the settings file as it was" ||
        fail "a --scale run leaves the settings file as it was" "it says: $(cat "$file")"
    keys alt+Return
    kept_fullscreen() { grep -qx "fullscreen = yes *#.*" "$file" 2>/dev/null; }
    deadline=$((SECONDS + 5))
    until kept_fullscreen || [ $SECONDS -ge $deadline ]; do sleep 0.05; done
    # The user's lines stay as they were written; the setting the file lacked is added after them.
    if kept_fullscreen && [ "$(cat "$file")" = "${settings_before}fullscreen = yes   # yes or no" ]; then
        pass "Alt+Enter keeps fullscreen, and the file's scale and scaling stay"
    else
        fail "Alt+Enter keeps fullscreen, and the file's scale and scaling stay" "it says: $(cat "$file")"
    fi
else
    fail "a --scale run opens"
fi
app_stop

# A small window: the picture shrinks to leave the strip its rows.
app_start "$SESSION_DIR/run" --scale 2
if guide_window; then
    xdotool windowsize "$APP_WINDOW" 333 251
    deadline=$((SECONDS + 5))
    until [ "$(window_size)" = 333x251 ] || [ $SECONDS -ge $deadline ]; do sleep 0.05; done
    [ "$(window_size)" = 333x251 ] && pass "the window takes 333x251" || fail "the window takes 333x251" "it is $(window_size)"
    strip_reads "a 333x251 window: the strip under the picture" "any key: start | $window_keys"
    check "a 333x251 window: the picture equals the headless shot, no guide in it" \
        "$PYTHON" "$GUIDE_STRIP" wait-picture "$APP_WINDOW" "$SHOTS/opening.png"
else
    fail "a small window opens"
fi
app_stop

# Alt+R: once the recording's note has gone, a mark beside the picture, never in it, and in the
# title says that it runs; the saved note names the folder, as a screenshot's does.
app_start "$SESSION_DIR/run" --scale 2 --screenshots "$SESSION_DIR/gifs"
if guide_window; then
    keys alt+r
    check "Alt+R: the note says that a recording starts" \
        "$PYTHON" "$GUIDE_STRIP" wait-text "$APP_WINDOW" "recording" --within
    check "Alt+R: once its note has gone, the recording's mark beside the picture" \
        "$PYTHON" "$GUIDE_STRIP" wait-text "$APP_WINDOW" "[REC] Alt+R stops the GIF | any key: start" --within
    title=$(xdotool getwindowname "$APP_WINDOW")
    [[ $title == *"[REC]" ]] && pass "Alt+R: and in the title" || fail "Alt+R: and in the title" "title: $title"
    check "Alt+R: the picture beside the mark equals the headless shot" \
        "$PYTHON" "$GUIDE_STRIP" wait-picture "$APP_WINDOW" "$SHOTS/opening.png"
    keys alt+r
    check "Alt+R again: the note names the GIF and its folder" \
        "$PYTHON" "$GUIDE_STRIP" wait-text "$APP_WINDOW" "| in ${SESSION_DIR:0:6}" --within
else
    fail "Alt+R: the window opens"
fi
app_stop

# A window manager makes fullscreen the whole display, 1920 x 1080: the guide goes into the side
# borders, the keys on the left and notes and the state on the right, and the picture keeps its size.
wm_start
app_start "$SESSION_DIR/run" --fullscreen --screenshots "$SESSION_DIR/pictures"
if guide_window; then
    check "fullscreen: the keys and the window's keys in the left border" \
        "$PYTHON" "$GUIDE_STRIP" wait-text "$APP_WINDOW" "any key: start | Alt+Enter | fullscreen | Ctrl+F5 | screenshot" --within
    check "fullscreen: the picture equals the headless shot, no guide in it" \
        "$PYTHON" "$GUIDE_STRIP" wait-picture "$APP_WINDOW" "$SHOTS/opening.png"
    keys ctrl+F5
    check "fullscreen: the screenshot's note in the right border, its file's name broken at its dashes" \
        "$PYTHON" "$GUIDE_STRIP" wait-text "$APP_WINDOW" "Ctrl+Z undo | Ctrl+Y redo | Saved | wave- | simulator- | 20" --within
    check "fullscreen: the picture beside the note equals the headless shot" \
        "$PYTHON" "$GUIDE_STRIP" wait-picture "$APP_WINDOW" "$SHOTS/opening.png"
    keys x
    check "fullscreen: the next key takes the note away; the editor's keys and state" \
        "$PYTHON" "$GUIDE_STRIP" wait-text "$APP_WINDOW" \
        "arrows move | , turn left | . turn right | n smaller | m bigger | v shorter | waves | b longer waves | space add | z next wave | ? help | Esc draw the | pattern | Ctrl+Z: undo | Alt+Enter | fullscreen | Ctrl+F5 | screenshot | Alt+R record a | GIF | Alt+G guide | on/off | Alt+K window | keys | Ctrl+Break | quit | Ctrl+Z undo | Ctrl+Y redo | Alt+V wave | view | Alt+S | moving/steady | Alt+P pause | view | Alt+O | round/fans | Alt+M ruler | wave 1 of 1 | x 160 $dot y 100 | angle 90° | size 50 | wavelength | setting 5 | (magenta) | crests 31 px | apart"
else
    fail "fullscreen: the window opens"
fi
app_stop

echo "guide strip tests: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
