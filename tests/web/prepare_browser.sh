# shellcheck shell=bash
# Sourced by the browser tests and the browser benchmark: installs Chromium and Node, builds the
# browser version into build-web/site/ and Playwright into build-web/browser-test/, and sets
#   root, site, work   the repository, the built site and the work folder
#   chromium           the browser to drive
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$root/build-web/browser-test
site=$root/build-web/site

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
chromium=$(command -v chromium)
export NODE_PATH=$work/node_modules
