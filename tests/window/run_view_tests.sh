#!/usr/bin/env bash
# The wave view in the window, on a private Xvfb display under openbox: at the window's own
# resolution it equals the headless NAME-view.png of the same waves, size and time (steady, so that
# time does not matter), on the pattern pixel for pixel and in the editor everywhere but where the
# window blends a wedge's edge; its keys never reach the program; a drag moves it at once; and the
# screenshot saves the view beside the picture; its keys in the guide can be clicked; an experiment's header opens it; the choices made by its keys are kept with the settings unless the command line chose the view; Alt+R records the moving view.
# Usage: run_view_tests.sh [PATH/TO/wave-simulator]  (default build/wave-simulator)
set -euo pipefail
# shellcheck source=tests/window/xvfb_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
session_begin 400 "$0" "$@"
use_guide_geometry
wm_start
VIEW_PIXELS="$WINDOW_DIR/view_pixels.py"

# The editor's title texts go 3 s after set-up: the window is compared after that. The editor
# shows a key's effect on the poll after the one that took it, hence the idles.
cat >"$SESSION_DIR/view.keys" <<'KEYS'
x <space> y <right>*6 <wait 3> <idle>*2 <shot editor> <esc> <shot pattern> <break>
KEYS
"$APP_BIN" --play "$SESSION_DIR/view.keys" --shots "$SHOTS" --view steady ||
    { echo "the headless run failed" >&2; exit 1; }

# title_says TEXT: the window's title comes to end with TEXT (a note), within 10 s.
title_says() {
    local deadline=$(($(now_us) + 10000000))
    until [[ "$(xdotool getwindowname "$APP_WINDOW")" == *"$1" ]]; do
        [ "$(now_us)" -lt $deadline ] || return 1
        sleep 0.05
    done
}

# setting_becomes REGEX: a line of the run's settings file comes to match REGEX whole, within 10 s.
setting_becomes() {
    local deadline=$(($(now_us) + 10000000))
    until grep -Eqx "$1" "$APP_HOME/config/wave-simulator/settings" 2>/dev/null; do
        [ "$(now_us)" -lt $deadline ] || { cat "$APP_HOME/config/wave-simulator/settings"; return 1; }
        sleep 0.05
    done
}

view_matches() {
    local name=$1 view=$2
    shift 2
    check "$name" "$PYTHON" "$VIEW_PIXELS" wait-view "$APP_WINDOW" "$SHOTS/$view-view.png" "$@"
}

mkdir -p "$SESSION_DIR/run"
app_start "$SESSION_DIR/run" --scale 3 --no-guide --view steady
if app_window; then
    pointer_aside
    keys x space y Right Right Right Right Right Right
    view_matches "editor: the steady view under the wedges equals the headless view" editor --over "$SHOTS/editor.png"
    saved_view_matches "Ctrl+F5 saves the view beside the picture" editor
    # Not one of the view's keys reaches the program: its picture comes back as it was.
    keys alt+v
    check "Alt+V hides the view: the program's picture as headless" wait_screen "$SHOTS/editor.png"
    keys alt+s alt+p alt+o alt+o alt+p alt+s alt+v
    view_matches "Alt+S, Alt+P and Alt+O twice each leave the view as it was" editor --over "$SHOTS/editor.png"
    "$PYTHON" "$WINDOW_PIXELS" save-png "$APP_WINDOW" "$SESSION_DIR/before-drag.png"
    timeout 10 xdotool mousemove --window "$APP_WINDOW" 480 360 mousedown 1 mousemove --window "$APP_WINDOW" 300 250 \
        mouseup 1
    check "a drag in the editor moves the view itself" \
        "$PYTHON" "$VIEW_PIXELS" wait-change "$APP_WINDOW" "$SESSION_DIR/before-drag.png"
    pointer_aside
    app_stop
else
    fail "the window opens"
fi
check "a view chosen on the command line is not saved" \
    bash -c "! grep -q '^view' '$APP_HOME/config/wave-simulator/settings' 2>/dev/null"

# The pattern, with the view from the settings file; the keys' choices go back to it.
APP_SETTINGS=$'# mine\nview = steady\n'
app_start "$SESSION_DIR/run" --scale 3 --no-guide
unset APP_SETTINGS
if app_window; then
    pointer_aside
    keys x space y Right Right Right Right Right Right Escape
    view_matches "pattern: the steady view takes the picture's place, as headless" pattern
    keys alt+s
    check "Alt+S keeps the moving view in the settings, on the line of the view" setting_becomes 'view = moving'
    check "... and only that line: the user's comment stays" setting_becomes '# mine'
    keys alt+o
    check "Alt+O keeps round sources in the settings" setting_becomes 'sources = round +# .*'
    keys alt+o alt+s
    view_matches "the pattern, which goes on at any key, never saw Alt+S or Alt+O" pattern
    app_stop
else
    fail "the window opens"
fi

# The view's keys listed in the guide can be clicked: on the pattern at --scale 2, the seventh row
# reads "Ctrl+Y redo · Alt+V wave view", Alt+V in its fifteenth column.
app_start "$SESSION_DIR/run" --scale 2 --guide
if app_window; then
    pointer_aside
    keys x space y Right Right Right Right Right Right Escape
    check "the pattern" "$PYTHON" "$WINDOW_DIR/guide_strip.py" wait-text "$APP_WINDOW" "Alt+V wave view" --within \
        --timeout 10
    timeout 10 xdotool mousemove --window "$APP_WINDOW" $((14 * 16 + 8)) $((240 * 2 + 4 * 2 + 6 * 16 + 8)) click 1
    check "a click on Alt+V in the guide shows the view" title_says "wave view on"
    check "... and its legend" "$PYTHON" "$WINDOW_DIR/guide_strip.py" wait-text "$APP_WINDOW" "view moving" --within \
        --timeout 10
    app_stop
else
    fail "the window opens"
fi

# The probe reads the steady view of two-sources: at (120, 80) the sources (120, 195) and
# (200, 195) lie 115.0 and sqrt(80^2 + 115^2) = 140.1 px away, 25.1 px = 1.00 x 25.13 px apart,
# and the point is atan(-40 / 115) = -19.2 degrees from the line that bisects them. The pattern's
# guide leaves the strip room for the probe, which gives way in the editor's.
app_start "$SESSION_DIR/run" --scale 2 --guide --example two-sources
if app_window; then
    pointer_aside
    keys Escape
    check "two-sources: the pattern with the steady view" "$PYTHON" "$WINDOW_DIR/guide_strip.py" wait-text \
        "$APP_WINDOW" "view steady" --within --timeout 20
    timeout 10 xdotool mousemove --window "$APP_WINDOW" $((120 * 2 + 1)) $(((80 * 2 * 12 + 2 * 6) / 10))
    check "the probe reads the view's amplitude under the pointer" "$PYTHON" "$WINDOW_DIR/guide_strip.py" wait-text \
        "$APP_WINDOW" "x 120 · y 80 · amplitude " --within --timeout 10
    # The strip wraps the line at its parts.
    for part in "r1 115.0 · r2 140.1 px" "difference 25.1 px = 1.00" "angle -19.2°"; do
        check "... and the path difference there: $part" "$PYTHON" "$WINDOW_DIR/guide_strip.py" wait-text \
            "$APP_WINDOW" "$part" --within --timeout 10
    done
    app_stop
else
    fail "the window opens"
fi

# Alt+R with the moving view on records the view: at --scale 3 the picture's area is 960 x 720,
# so the GIF is 640 x 480, each frame the whole view, at most 25 a second, and moving. With the
# view hidden, Alt+R records the program's exact picture as ever.
# saved_gif: the GIF that the title's note says was saved, once it says so.
saved_gif() {
    title_says ".gif" || return 1
    local title
    title=$(xdotool getwindowname "$APP_WINDOW")
    find "$APP_HOME/pictures" -name "${title##*saved }" | head -n 1
}
app_start "$SESSION_DIR/run" --scale 3 --no-guide --view moving
if app_window; then
    pointer_aside
    keys x space y Right Right Right Right Right Right
    keys alt+r
    check "Alt+R with the view on starts a recording" title_says "(Alt+R stops)"
    "$PYTHON" "$WINDOW_PIXELS" save-png "$APP_WINDOW" "$SESSION_DIR/recording.png"
    check "... while the view moves on" "$PYTHON" "$VIEW_PIXELS" wait-change "$APP_WINDOW" "$SESSION_DIR/recording.png"
    keys alt+r
    gif=$(saved_gif) || gif=""
    check "... and the GIF is the moving view at 640 x 480, at most 25 frames a second" \
        "$PYTHON" "$WINDOW_DIR/gif_frames.py" view "${gif:-none}" 640 480
    keys alt+v
    check "Alt+V hides the view" title_says "wave view off"
    keys alt+r
    check "Alt+R with the view hidden starts a recording" title_says "(Alt+R stops)"
    keys alt+r
    gif=$(saved_gif) || gif=""
    check "... of the program's exact picture, 320 x 200" "$PYTHON" "$WINDOW_DIR/gif_frames.py" picture "${gif:-none}" 1
    app_stop
else
    fail "the window opens"
fi

# An experiment whose header names a view opens with it, for that run alone: the program is
# copied beside an examples folder of its own, with its window module.
bin="$SESSION_DIR/bin"
mkdir -p "$bin/examples"
cp "$APP_BIN" "$(dirname "$APP_BIN")/wave-simulator-window.so" "$bin/"
cat >"$bin/examples/viewed.keys" <<'KEYS'
# name: viewed
# shows: two waves, opened with the steady view
# waves: 2
# view: steady
x <space> y <right>*6
KEYS
APP_BIN="$bin/wave-simulator"
app_start "$SESSION_DIR/run" --scale 3 --no-guide --example viewed
if app_window; then
    pointer_aside
    view_matches "an experiment's '# view: steady' opens it with the steady view" editor --over "$SHOTS/editor.png"
    keys alt+o
    check "Alt+O in it says round sources" title_says "round sources"
    app_stop
else
    fail "the window opens"
fi
check "... and a view an experiment chose is not saved" \
    bash -c "! grep -q '^sources' '$APP_HOME/config/wave-simulator/settings' 2>/dev/null"

echo "view window tests: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
