#!/usr/bin/env bash
# Builds the browser version into one static folder that any web server can host:
# build-web/site/ (index.html, app.js, keys.js, wave-simulator.js, wave-simulator.wasm), with the
# list of examples (examples.json) and the pictures of their patterns (example-NAME.png, the
# README's gallery pictures, which a test holds to what the scripts make).
# The folder can be given as the first argument instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
site=${1:-$root/build-web/site}
build=$root/build-web/cmake

"$root/scripts/build.sh" web
"$root/scripts/ensure_packages.sh" node-pako
mkdir -p "$site"
cp "$root"/web/page/* "$build/wave-simulator.js" "$build/wave-simulator.wasm" "$site"/
# The page saves pictures with the same zlib compression as the headless shots, and packs links.
cp /usr/share/nodejs/pako/dist/pako.min.js "$site"/
node "$root/web/list_examples.js" "$root/examples" "$site"
for example in "$root"/examples/*.keys; do
    name=$(basename "$example" .keys)
    cp "$root/docs/examples/$name.png" "$site/example-$name.png"
done
"$root/web/stamp_service_worker.sh" "$site"
echo "built $site"
