#!/usr/bin/env bash
# How much CPU the browser version costs while it only waits, for the whole of headless Chromium:
# a table of each still screen (goal < 3 % of one core), the 3D view and the closing title (< 4 %).
# Exits 1 when a screen misses its goal.
#
#   bench/browser_idle_cpu.sh [NATIVE_BINARY] [SECONDS]    defaults: build/wave-simulator, 10
#
# The native binary takes the shots that tell when each screen is on show.
set -euo pipefail
bench=$(cd "$(dirname "$0")" && pwd)
native=$(realpath "${1:-$bench/../build/wave-simulator}")
seconds=${2:-10}
[ -x "$native" ] || { echo "no program at $native" >&2; exit 2; }
# shellcheck source=tests/web/prepare_browser.sh
source "$bench/../tests/web/prepare_browser.sh"
mkdir -p "$work/idle"
exec node "$bench/browser_idle_cpu.js" --native "$native" --site "$site" --work "$work/idle" \
    --chromium "$chromium" --seconds "$seconds"
