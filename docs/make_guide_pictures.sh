#!/usr/bin/env bash
# Remakes the README's pictures of the guide: the window with its strip under the picture, on a
# private Xvfb display, and the browser page on a phone with its touch keys, in headless Chromium,
# both showing the editor after the keys of docs/guide.keys; and the window in fullscreen at
# 1920 x 1080 under openbox, the guide in the side borders, just after Ctrl+F5.
set -euo pipefail
# shellcheck source=tests/window/xvfb_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tests/window/xvfb_session.sh"
session_begin 300 "$0" "$@"
cd "$REPO_DIR"
scripts/build.sh program
APP_BIN=$REPO_DIR/build-program/wave-simulator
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
