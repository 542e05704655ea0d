#!/usr/bin/env bash
# Builds the browser version and serves it on this machine only: web/serve.sh [PORT] (default 8000).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
port=${1:-8000}
site=$root/build-web/site

"$root/web/build.sh" "$site"
"$root/scripts/ensure_packages.sh" python3
echo "open http://127.0.0.1:$port/ (Ctrl+C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
