#!/usr/bin/env bash
# The window's guide strip on a private Xvfb display: read back from screenshots in the program's
# own font, under a picture that still equals the headless shot; Alt+G hides and shows it without
# the program seeing a key, and the choice is kept with the window's settings; --no-guide starts
# without it and the window is as tall as before.
# Usage: run_guide_tests.sh [PATH/TO/wave-simulator]  (default build/wave-simulator)
set -euo pipefail
# shellcheck source=tests/window/xvfb_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
session_begin 300 "$0" "$@"

GUIDE_STRIP="$WINDOW_DIR/guide_strip.py"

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
editor_keys="arrows move $dot , . turn $dot n m size | v b wavelength $dot space add $dot z next wave | ? help $dot Esc draw the pattern"
editor_state() {
    echo "wave $1 of $2 $dot x $3 $dot y 100 $dot angle 90° | size 50 $dot wavelength 5"
}
view_keys="← → turn $dot ↑ ↓ tilt $dot 0 1 spin | a z zoom $dot Esc end (the program ends)"

mkdir -p "$SESSION_DIR/run"
app_start "$SESSION_DIR/run" --scale 2
if guide_window; then
    size=$(window_size)
    [ "$size" = "640x592" ] && pass "the first window grows by the strip (640x592)" ||
        fail "the first window grows by the strip (640x592)" "it is $size"
    strip_reads "opening title: the strip says how to go on" "any key: start"
    check "opening title: the picture above the strip equals the headless shot" \
        "$PYTHON" "$GUIDE_STRIP" wait-picture "$APP_WINDOW" "$SHOTS/opening.png"
    keys x
    strip_reads "editor: its keys and the current wave" "$editor_keys | $(editor_state 1 1 160)"
    keys Right
    strip_reads "editor: the state follows a key" "$editor_keys | $(editor_state 1 1 165)"
    # The add-wave question takes any key but n as yes: a g that reached the program would add one.
    keys space
    strip_reads "add-wave question" "n no $dot y add it | any key but n adds it | waves cannot be removed"
    keys alt+g
    check "Alt+G hides the strip" "$PYTHON" "$GUIDE_STRIP" wait-hidden "$APP_WINDOW"
    check "the settings keep the strip hidden" kept_guide no
    keys alt+g n
    strip_reads "Alt+G shows it again, and the program never saw a key" "$editor_keys | $(editor_state 1 1 165)"
    check "the settings keep the strip shown" kept_guide yes
    keys Escape
    strip_reads "pattern" "any key: colour key"
    check "pattern: the picture equals the headless shot" \
        "$PYTHON" "$GUIDE_STRIP" wait-picture "$APP_WINDOW" "$SHOTS/pattern.png"
    keys x
    strip_reads "colour key" "any key: go on | one wave period: level against phase"
    keys x
    strip_reads "menu" "n new test $dot 3 3D view $dot q quit | Esc quits too"
    keys 3
    strip_reads "3D view" "$view_keys | turn 0 $dot tilt 0 $dot spin 0 $dot zoom 0"
    keys a Left
    strip_reads "3D view: the state follows the keys" "$view_keys | turn -15 $dot tilt 0 $dot spin 0 $dot zoom 1"
    keys Escape
    strip_reads "closing title" "any key: end | the program ends"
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
    check "--no-guide is kept with the settings" kept_guide no
else
    fail "--no-guide: the window opens"
fi
app_stop

# A window manager makes fullscreen the whole display, 1280 x 1024: the 4:3 picture leaves 64 rows
# under it, too few for the strip at the picture's scale, so the strip goes over its bottom.
wm_start
app_start "$SESSION_DIR/run" --fullscreen
if guide_window; then
    check "fullscreen: over the bottom of the picture" \
        "$PYTHON" "$GUIDE_STRIP" wait-text "$APP_WINDOW" "any key: start" --fullscreen
    keys x
    check "fullscreen: as many rows as the guide needs" \
        "$PYTHON" "$GUIDE_STRIP" wait-text "$APP_WINDOW" "$editor_keys | $(editor_state 1 1 160)" --fullscreen
else
    fail "fullscreen: the window opens"
fi
app_stop

echo "guide strip tests: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
