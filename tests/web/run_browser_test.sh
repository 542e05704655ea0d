#!/usr/bin/env bash
# The browser tests: the page's key translation, then the browser version built and played in
# headless Chromium, its canvas compared with the headless binary's shots of the same keys.
#
#   tests/web/run_browser_test.sh [NATIVE_BINARY]
#
# NATIVE_BINARY (or $WAVE_SIMULATOR) is the native wave-simulator that takes the shots; by default
# build/wave-simulator, which test.sh builds. Pictures of the page land in build-web/browser-test/.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
native=${1:-${WAVE_SIMULATOR:-$root/build/wave-simulator}}
work=$root/build-web/browser-test
site=$root/build-web/site

if [ ! -x "$native" ]; then
    echo "FAIL: browser test: no native binary at $native (build it first, or name it)" >&2
    exit 1
fi
"$root/scripts/ensure_packages.sh" chromium nodejs
# Some builds of Node bring npm with them; Debian's does not.
command -v npm >/dev/null || "$root/scripts/ensure_packages.sh" npm
"$root/web/build.sh" "$site" >/dev/null

mkdir -p "$work"
cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$work"/
if ! cmp -s "$root/tests/web/package-lock.json" "$work/node_modules/.package-lock.json.installed" 2>/dev/null; then
    npm ci --prefix "$work" --no-audit --no-fund --loglevel=error >/dev/null
    cp "$root/tests/web/package-lock.json" "$work/node_modules/.package-lock.json.installed"
fi

node --test "$root/tests/web/keys_test.mjs"
NODE_PATH=$work/node_modules exec node "$root/tests/web/browser_test.js" \
    --native "$native" --site "$site" --work "$work" --chromium "$(command -v chromium)"
