#!/usr/bin/env bash
# The probe and the marks on the wave view in the window, on a private Xvfb display under openbox,
# with the lesson's experiment (two round sources of wavelength 3 at (130, 195) and (190, 195), the
# steady view): the probe in the strip reads the view with its path difference, lambda and all; the
# marks show on the view at the two centres and their midpoint while the pointer is on it, in the
# editor and on the pattern, and nowhere else; Ctrl+F5 saves the picture and the view without them;
# and the probe and the marks go when the pointer leaves the window, even where its moves were held
# back behind keys that waited; and the probe follows the picture moved under a mouse that stood still.
# Usage: run_marks_tests.sh [PATH/TO/wave-simulator]  (default build/wave-simulator)
set -euo pipefail
# shellcheck source=tests/window/xvfb_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
session_begin 300 "$0" "$@"
use_guide_geometry
wm_start
VIEW_PIXELS="$WINDOW_DIR/view_pixels.py"
STRIP="$WINDOW_DIR/guide_strip.py"

# The editor's title texts go 3 s after set-up: the window is compared after that.
{
    cat "$REPO_DIR/examples/lesson-two-sources.keys"
    echo '<wait 3> <idle>*2 <shot editor> <esc> <shot pattern> <break>'
} >"$SESSION_DIR/lesson.keys"
{
    cat "$REPO_DIR/examples/lesson-two-sources.keys"
    echo '<wait 3> <idle>*2 <right>*2 <idle>*2 <shot editor-rights> <break>'
} >"$SESSION_DIR/rights.keys"
for script in lesson rights; do
    "$APP_BIN" --play "$SESSION_DIR/$script.keys" --shots "$SHOTS" --view steady --round-sources --view-size 640x480 ||
        { echo "the headless run of $script failed" >&2; exit 1; }
done

# at PX PY: the window's pixel at the middle of the picture's pixel (PX, PY) at scale 2, 4:3, from
# the window's top left, where the picture starts.
at() {
    echo "$(($1 * 2 + 1)) $((($2 * 2 * 12 + 2 * 6) / 10))"
}

MARKS=(--at "130.5,195.5" --at "190.5,195.5" --at "160.5,195.5")

mkdir -p "$SESSION_DIR/run"
app_start "$SESSION_DIR/run" --scale 2 --no-guide --example lesson-two-sources
if app_window; then
    pointer_aside
    check "editor: the steady view under the wedges, no marks with the pointer off the view" \
        "$PYTHON" "$VIEW_PIXELS" wait-view "$APP_WINDOW" "$SHOTS/editor-view.png" --over "$SHOTS/editor.png"
    # shellcheck disable=SC2046  # at gives two numbers
    timeout 10 xdotool mousemove --window "$APP_WINDOW" $(at 241 45)
    check "editor: the pointer on the view shows its marks at the centres and their midpoint, and nothing else" \
        "$PYTHON" "$VIEW_PIXELS" wait-marks "$APP_WINDOW" "$SHOTS/editor-view.png" --over "$SHOTS/editor.png" "${MARKS[@]}"
    keys Escape
    check "pattern: the marks on the view in the picture's place" \
        "$PYTHON" "$VIEW_PIXELS" wait-marks "$APP_WINDOW" "$SHOTS/pattern-view.png" "${MARKS[@]}"
    saved_view_matches "Ctrl+F5 with the marks on show saves the view without them" pattern
    pointer_aside
    check "the pointer gone from the window, the marks go" \
        "$PYTHON" "$VIEW_PIXELS" wait-view "$APP_WINDOW" "$SHOTS/pattern-view.png"
    # The guide turned on under a mouse that stands still shrinks the picture beside it: the probe
    # reads the pixel now under the mouse, where the window's layout puts the picture.
    timeout 10 xdotool mousemove --window "$APP_WINDOW" 483 100
    keys alt+g
    read -r _ left top width height < <("$GUIDE_GEOMETRY" layout 640 480 | grep '^picture')
    x=$(((2 * (483 - left) + 1) * 320 / (2 * width)))
    y=$(((2 * (100 - top) + 1) * 200 / (2 * height)))
    check "the guide turned on, the probe reads the pixel now under the mouse, x $x · y $y" \
        "$PYTHON" "$STRIP" wait-text "$APP_WINDOW" "x $x · y $y · amplitude" --within
    app_stop
else
    fail "the window opens"
fi

# The strip: the quiet point of m = 1 that the README's lesson names, 1.49 lambda, at (241, 45).
app_start "$SESSION_DIR/run" --scale 2 --guide --example lesson-two-sources
if app_window; then
    pointer_aside
    keys Escape
    check "the pattern with the steady view" "$PYTHON" "$STRIP" wait-text "$APP_WINDOW" "view steady" --within \
        --timeout 20
    # shellcheck disable=SC2046
    timeout 10 xdotool mousemove --window "$APP_WINDOW" $(at 241 45)
    # The strip wraps the line at its parts.
    for part in "x 241 · y 45 · amplitude " "quiet" "r1 186.6 · r2 158.4 px" \
        "difference 28.2 px = 1.49 λ: quiet line" "angle 28.4°"; do
        check "the probe reads the view: $part" "$PYTHON" "$STRIP" wait-text "$APP_WINDOW" "$part" --within
    done
    pointer_aside
    check "the pointer gone from the window, the probe goes" \
        "$PYTHON" "$STRIP" wait-text "$APP_WINDOW" "x 241" --absent
    app_stop
else
    fail "the window opens"
fi

# A move onto the view, made while the program was stopped with a key waiting, is held back until
# that key has been acted on; the mouse left the window meanwhile, so the move must not bring the
# marks back. The second key comes after the move: once the window shows both, the move has been
# acted on.
app_start "$SESSION_DIR/run" --scale 2 --no-guide --example lesson-two-sources
if app_window; then
    pointer_aside
    check "editor, to be stopped" \
        "$PYTHON" "$VIEW_PIXELS" wait-view "$APP_WINDOW" "$SHOTS/editor-view.png" --over "$SHOTS/editor.png"
    kill -STOP "$APP_PID"
    keys Right
    # shellcheck disable=SC2046
    timeout 10 xdotool mousemove --window "$APP_WINDOW" $(at 241 45)
    pointer_aside
    keys Right
    kill -CONT "$APP_PID"
    check "a move held back behind a key, acted on after the mouse left, shows no marks" \
        "$PYTHON" "$VIEW_PIXELS" wait-view "$APP_WINDOW" "$SHOTS/editor-rights-view.png" --over "$SHOTS/editor-rights.png"
    app_stop
else
    fail "the window opens"
fi

echo "marks window tests: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
