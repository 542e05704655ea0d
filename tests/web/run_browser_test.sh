#!/usr/bin/env bash
# The browser tests: the browser build's pictures against the native build's for many wave sets,
# the page's key policy, PNG writer and link forms, then the browser version built and played in headless
# Chromium, its canvas compared with the headless binary's shots of the same keys; then the same on
# touch devices, driven by taps on the guide's touch keys alone; the pointer, the wave view, the
# ruler, and the page's layout at desktop, phone and tablet sizes on every screen.
#
#   tests/web/run_browser_test.sh [NATIVE_BINARY]
#
# NATIVE_BINARY (or $WAVE_SIMULATOR) is the native wave-simulator that takes the shots; by default
# build/wave-simulator, which test.sh builds. Pictures of the page land in build-web/browser-test/.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
native=${1:-${WAVE_SIMULATOR:-$here/../../build/wave-simulator}}
if [ ! -x "$native" ]; then
    echo "FAIL: browser test: no native binary at $native (build it first, or name it)" >&2
    exit 1
fi
# shellcheck source=tests/web/prepare_browser.sh
source "$here/prepare_browser.sh"

status=0
"$root/tests/web/run_same_pixels.sh" 300 || status=$?
WAVE_SIMULATOR=$native node --test "$root/tests/web/keys_test.mjs" "$root/tests/web/picture_png_test.mjs" "$root/tests/web/session_link_test.mjs" || status=$?
node "$root/tests/web/browser_test.js" --native "$native" --site "$site" --work "$work" --chromium "$chromium" || status=$?
node "$root/tests/web/touch_test.js" --native "$native" --site "$site" --work "$work" --chromium "$chromium" || status=$?
node "$root/tests/web/pointer_test.js" --native "$native" --site "$site" --work "$work" --chromium "$chromium" || status=$?
node "$root/tests/web/wave_view_test.js" --native "$native" --site "$site" --work "$work" --chromium "$chromium" || status=$?
node "$root/tests/web/ruler_test.js" --native "$native" --site "$site" --work "$work" --chromium "$chromium" || status=$?
node "$root/tests/web/layout_test.js" --native "$native" --site "$site" --work "$work" --chromium "$chromium" || status=$?
exit $status
