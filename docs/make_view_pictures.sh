#!/usr/bin/env bash
# Remakes the README's pictures of the wave view in the window, on a private Xvfb display: the
# two-sources experiment at --scale 2 with the guide, its pattern as the program draws it beside
# the steady view in the pattern's place, and the editor over the moving view.
set -euo pipefail
# shellcheck source=tests/window/xvfb_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tests/window/xvfb_session.sh"
session_begin 300 "$0" "$@"
cd "$REPO_DIR"
scripts/build.sh program
scripts/build.sh release wave_guide_geometry
APP_BIN=$REPO_DIR/build-program/wave-simulator
use_guide_geometry "$REPO_DIR/build"
out=docs/window
strip() {
    "$PYTHON" tests/window/guide_strip.py "$1" "$APP_WINDOW" "${@:2}" --timeout 20
}
save() {
    "$PYTHON" tests/window/window_pixels.py save-png "$APP_WINDOW" "$out/$1"
    echo "wrote $out/$1"
}

# The editor's title texts go after 3 s; the pictures are taken once the window shows the
# headless shot, which waits that long.
{
    cat examples/two-sources.keys
    echo "<wait 4> <idle>*3 <shot editor> <esc> <shot pattern>"
} >"$SESSION_DIR/shot.keys"
"$APP_BIN" --play "$SESSION_DIR/shot.keys" --shots "$SESSION_DIR"

app_start "$SESSION_DIR" --scale 2 --guide --example two-sources --view moving
app_window
pointer_aside
strip wait-text "wave 2 of 2" --within
sleep 3.5  # for the editor's title texts to go, and the view to have moved on a little
save view-two-sources-editor-moving.png
keys Escape alt+s
strip wait-text "view steady" --within
sleep 3.5  # for the note of Alt+S to go
save view-two-sources-pattern-steady.png
keys alt+v
strip wait-picture "$SESSION_DIR/pattern.png"
save view-two-sources-pattern.png
app_stop
