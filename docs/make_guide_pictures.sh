#!/usr/bin/env bash
# Remakes the README's pictures of the guide: the window with its strip under the picture, on a
# private Xvfb display, and the browser page on a phone with its touch keys, in headless Chromium,
# both showing the editor after the keys of docs/guide.keys; the window in fullscreen at
# 1920 x 1080 under openbox, the guide in the side borders, just after Ctrl+F5. Then those of the
# pointer, from the window driven by xdotool's mouse: the probe's line in the strip over the
# pattern, and a GIF (the window's own Alt+R recording) of a wave dragged across the editor, both
# from the keys of docs/pointer.keys.
set -euo pipefail
# shellcheck source=tests/window/xvfb_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tests/window/xvfb_session.sh"
session_begin 300 "$0" "$@"
cd "$REPO_DIR"
scripts/build.sh program
scripts/build.sh release wave_guide_geometry
APP_BIN=$REPO_DIR/build-program/wave-simulator
use_guide_geometry "$REPO_DIR/build"
out=docs/guide

# The editor's title texts go after 3 s; the pictures are taken once the window and the page show
# the headless shot, which waits that long.
{
    cat docs/guide.keys
    echo "<wait 4> <idle>*3 <shot editor>"
} >"$SESSION_DIR/shot.keys"
"$APP_BIN" --play "$SESSION_DIR/shot.keys" --shots "$SESSION_DIR"

app_start "$SESSION_DIR" --scale 2 --keys "$REPO_DIR/docs/guide.keys"
app_window
pointer_aside
"$PYTHON" tests/window/guide_strip.py wait-picture "$APP_WINDOW" "$SESSION_DIR/editor.png" --timeout 20
"$PYTHON" tests/window/window_pixels.py save-png "$APP_WINDOW" "$out/window-guide.png"
app_stop
echo "wrote $out/window-guide.png"

wm_start
app_start "$SESSION_DIR" --fullscreen --screenshots "$SESSION_DIR/pictures" --keys "$REPO_DIR/docs/guide.keys"
app_window
"$PYTHON" tests/window/guide_strip.py wait-picture "$APP_WINDOW" "$SESSION_DIR/editor.png" --timeout 20
keys ctrl+F5
"$PYTHON" tests/window/guide_strip.py wait-text "$APP_WINDOW" "Saved" --within
"$PYTHON" tests/window/window_pixels.py save-png "$APP_WINDOW" docs/window/fullscreen-1920x1080-note.png
app_stop
echo "wrote docs/window/fullscreen-1920x1080-note.png"

# shellcheck source=tests/web/prepare_browser.sh
source tests/web/prepare_browser.sh
node docs/phone_picture.js --site "$site" --shot "$SESSION_DIR/editor.png" --out "$out/phone-guide.png" --chromium "$chromium"
echo "wrote $out/phone-guide.png"

# --- the pointer ---

out=docs/pointer
SCALE=2

# at PX PY: the window's pixel in the middle of the picture's pixel (PX, PY), 4:3.
at() {
    echo "$(($1 * SCALE + SCALE / 2)) $((($2 * SCALE * 12 + SCALE * 6) / 10))"
}

{
    grep -v '^#' docs/pointer.keys
    echo "<wait 4> <idle>*3 <shot editor> <esc> <shot pattern>"
} >"$SESSION_DIR/shot.keys"
"$APP_BIN" --play "$SESSION_DIR/shot.keys" --shots "$SESSION_DIR"

app_start "$SESSION_DIR" --scale $SCALE --guide --keys "$REPO_DIR/docs/pointer.keys"
app_window
"$PYTHON" tests/window/guide_strip.py wait-picture "$APP_WINDOW" "$SESSION_DIR/editor.png" --timeout 20
# The drag, recorded with Alt+R: the current wave, at (170, 100), round the other and back.
keys alt+r
sleep 0.5
# shellcheck disable=SC2046  # at gives two numbers
xdotool mousemove --window "$APP_WINDOW" $(at 170 100) mousedown 1
for point in "165 115" "160 125" "150 135" "140 140" "120 145" "95 135" "80 115" "78 95" "90 70" "115 58" "140 62" \
    "160 78" "170 100"; do
    # shellcheck disable=SC2046,SC2086
    xdotool mousemove --window "$APP_WINDOW" $(at $point)
    sleep 0.12
done
xdotool mouseup 1
sleep 0.5
keys alt+r
keys Escape
"$PYTHON" tests/window/guide_strip.py wait-picture "$APP_WINDOW" "$SESSION_DIR/pattern.png" --timeout 20
# shellcheck disable=SC2046
xdotool mousemove --window "$APP_WINDOW" $(at 120 80)
sleep 0.5
"$PYTHON" tests/window/window_pixels.py save-png "$APP_WINDOW" "$out/probe.png"
app_stop
echo "wrote $out/probe.png"
gif=$(ls "$APP_HOME"/pictures/wave-simulator/*.gif)
cp "$gif" "$out/drag.gif"
echo "wrote $out/drag.gif"
