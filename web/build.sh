#!/usr/bin/env bash
# Builds the browser version into one static folder that any web server can host:
# build-web/site/ (index.html, app.js, keys.js, wave-simulator.js, wave-simulator.wasm).
# The folder can be given as the first argument instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
site=${1:-$root/build-web/site}
build=$root/build-web/cmake

"$root/scripts/ensure_packages.sh" emscripten node-acorn node-pako cmake make
# Emscripten's JavaScript optimiser needs Debian's acorn, which Node does not look for by itself.
acorn=$(dpkg -L node-acorn | grep -m1 '/acorn/package.json$')
NODE_PATH=$(dirname "$(dirname "$acorn")")${NODE_PATH:+:$NODE_PATH}
export NODE_PATH

toolchain=$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake
cmake -S "$root/web" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" >/dev/null
cmake --build "$build" -j"$(nproc)"

mkdir -p "$site"
cp "$root"/web/page/* "$build/wave-simulator.js" "$build/wave-simulator.wasm" "$site"/
# The page saves pictures with the same zlib compression as the headless shots.
cp /usr/share/nodejs/pako/dist/pako_deflate.min.js "$site"/
"$root/web/stamp_service_worker.sh" "$site"
echo "built $site"
