#!/usr/bin/env bash
# The wave view on the page, in headless Chromium (bench/browser_view.js): a frame's time for two
# sources at the largest canvas and for 25 waves at 960 x 720, and what the moving view of
# two-sources costs at 30 frames a second. Exits 1 when a goal is missed.
#
#   bench/browser_view.sh [SECONDS]    default 10
set -euo pipefail
bench=$(cd "$(dirname "$0")" && pwd)
seconds=${1:-10}
# shellcheck source=tests/web/prepare_browser.sh
source "$bench/../tests/web/prepare_browser.sh"
exec node "$bench/browser_view.js" --site "$site" --chromium "$chromium" --seconds "$seconds"
