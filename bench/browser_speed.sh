#!/usr/bin/env bash
# Where a user of the browser version waits, in headless Chromium: a #keys= link of 25 waves, the
# first pattern of a page, the length of Copy link's link there, the bytes of a first visit
# (bench/browser_speed.js). Exits 1 when a goal is missed.
#
#   bench/browser_speed.sh [NATIVE_BINARY]    default: build/wave-simulator
#
# The native binary takes the shots that tell when each picture is on show.
set -euo pipefail
bench=$(cd "$(dirname "$0")" && pwd)
native=$(realpath "${1:-$bench/../build/wave-simulator}")
[ -x "$native" ] || { echo "no program at $native" >&2; exit 2; }
# shellcheck source=tests/web/prepare_browser.sh
source "$bench/../tests/web/prepare_browser.sh"
exec node "$bench/browser_speed.js" --native "$native" --site "$site" --work "$work/speed" --chromium "$chromium"
