#!/usr/bin/env bash
# The ruler in the window, on a private Xvfb display under openbox: Alt+M turns ruler mode on, a
# drag on the picture lays the ruler and the strip reads it, the arrows move its end from the
# current wave's centre, Backspace clears it; its line lies over the picture in the window alone,
# so the program's picture, its screenshot and its record stay as they were, and out of ruler mode
# the arrows and drags are the program's again; the worked lesson's ruler readings.
# Usage: run_ruler_tests.sh [PATH/TO/wave-simulator]  (default build/wave-simulator)
set -euo pipefail
# shellcheck source=tests/window/xvfb_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/xvfb_session.sh"
session_begin 200 "$0" "$@"
use_guide_geometry
wm_start

# The editor's title texts go 3 s after set-up: the window is compared after that. The editor
# shows a key's effect on the poll after the one that took it, hence the idles.
cat >"$SESSION_DIR/ruler.keys" <<'KEYS'
x <wait 3> <idle>*2 <shot editor> <right> <idle>*2 <shot moved> <break>
KEYS
"$APP_BIN" --play "$SESSION_DIR/ruler.keys" --shots "$SHOTS" || { echo "the headless run failed" >&2; exit 1; }

SCALE=2
# at PX PY: the window's pixel at the middle of the picture's pixel (PX, PY), 4:3, from the
# window's top left, where the picture starts.
at() {
    echo "$(($1 * SCALE + SCALE / 2)) $((($2 * SCALE * 12 + SCALE * 6) / 10))"
}

strip_reads() {
    check "$1" "$PYTHON" "$WINDOW_DIR/guide_strip.py" wait-text "$APP_WINDOW" "$2" --within --timeout 10
}

picture_is() {
    check "$1" "$PYTHON" "$WINDOW_DIR/guide_strip.py" wait-picture "$APP_WINDOW" "$SHOTS/$2.png"
}

title_says() {
    local deadline=$(($(now_us) + 10000000))
    until [[ "$(xdotool getwindowname "$APP_WINDOW")" == *"$1"* ]]; do
        [ "$(now_us)" -lt $deadline ] || return 1
        sleep 0.05
    done
}

# colour_at PX PY: the window's colour at the middle of the picture's pixel, as "R G B".
colour_at() {
    # shellcheck disable=SC2046  # at gives two numbers
    "$PYTHON" -c 'import sys; sys.path.insert(0, sys.argv[1]); import window_pixels as w
print(*w.capture(int(sys.argv[2]))[2](int(sys.argv[3]), int(sys.argv[4])))' "$WINDOW_DIR" "$APP_WINDOW" $(at "$1" "$2")
}

mkdir -p "$SESSION_DIR/run"
RECORD="$SESSION_DIR/run.keys"
app_start "$SESSION_DIR/run" --scale $SCALE --guide --record "$RECORD"
if app_window; then
    pointer_aside
    keys x
    picture_is "the editor, its titles gone" editor
    keys alt+m
    check "Alt+M turns ruler mode on" title_says "ruler on"
    strip_reads "... and the strip says how to lay the ruler" "ruler: drag on the picture"
    strip_reads "... and names the ruler's keys in place of the program's arrows" "arrows ruler"
    # From (100, 50) to (120, 50): 20 px, 20 / (2 pi x 5) = 0.64 of the default crest spacing.
    # shellcheck disable=SC2046  # at gives two numbers
    timeout 10 xdotool mousemove --window "$APP_WINDOW" $(at 100 50) mousedown 1 \
        mousemove --window "$APP_WINDOW" $(at 110 52) sleep 0.05 mousemove --window "$APP_WINDOW" $(at 120 50) \
        sleep 0.05 mouseup 1
    pointer_aside
    strip_reads "a drag in ruler mode reads the ruler" "ruler 20.0 px = 0.64"
    strip_reads "... and its angle" "angle 0.0°"
    check "... and the window draws its line over the picture" test "$(colour_at 110 50)" = "255 255 255"
    keys ctrl+F5
    saved=""
    deadline=$(($(now_us) + 10000000))
    while [ -z "$saved" ] && [ "$(now_us)" -lt $deadline ]; do
        saved=$(find "$APP_HOME/pictures" -name '*.png' ! -name '*-4x3.png' 2>/dev/null | head -n 1)
        [ -n "$saved" ] || sleep 0.05
    done
    check "the screenshot with the ruler on is the program's picture, byte for byte" cmp "$saved" "$SHOTS/editor.png"
    # From the current wave's centre (160, 100) to (180, 89): sqrt(20^2 + 11^2) = 22.8 px, 0.73 of
    # a crest spacing, atan(11 / 20) = 28.8 degrees.
    keys BackSpace shift+Right shift+Right shift+Up Up
    strip_reads "the arrows move the ruler's end from the current wave's centre" "ruler 22.8 px = 0.73"
    strip_reads "... and its angle" "angle 28.8°"
    keys Delete
    strip_reads "Delete clears it" "ruler: drag on the picture"
    picture_is "... and the wave never moved: the picture is the program's again" editor
    keys alt+m
    check "Alt+M leaves ruler mode" title_says "ruler off"
    keys Right
    picture_is "out of ruler mode the arrows move the wave again" moved
    app_stop
    # Its pauses, clock readings, polls and shot aside.
    typed=$(grep -v '^#' "$RECORD" | sed -E 's/<(wait|clock|shot) [^>]*>|<idle>|<break>//g' | tr -s ' \n' '  ')
    check "the record holds the program's keys alone: the ruler's never reached it" test "$typed" = " x <right> "
else
    fail "the window opens"
fi

# The worked lesson's steps 2 and 3 as the README gives them, over the steady view the experiment
# opens with: d by keys from the current wave, wave 2 at (190, 195), to wave 1 at (130, 195), and
# three crest spacings by a drag from the crest at x 212 to the one at x 268.
app_start "$SESSION_DIR/run" --scale $SCALE --guide --example lesson-two-sources
if app_window; then
    pointer_aside
    strip_reads "lesson-two-sources: the editor, wave 2 current" "wave 2 of 2 · x 190 · y 195"
    keys alt+m shift+Left shift+Left shift+Left shift+Left shift+Left shift+Left
    strip_reads "the lesson's d by keys" "ruler 60.0 px = 3.18"
    strip_reads "... from wave 2 to wave 1" "angle 180.0°"
    # shellcheck disable=SC2046  # at gives two numbers
    timeout 10 xdotool mousemove --window "$APP_WINDOW" $(at 212 195) mousedown 1 \
        mousemove --window "$APP_WINDOW" $(at 240 190) sleep 0.05 mousemove --window "$APP_WINDOW" $(at 268 195) \
        sleep 0.05 mouseup 1
    pointer_aside
    strip_reads "the lesson's three crest spacings by a drag" "ruler 56.0 px = 2.97"
    check "... drawn over the view" test "$(colour_at 240 195)" = "255 255 255"
    app_stop
else
    fail "the window opens"
fi

echo "ruler window tests: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
