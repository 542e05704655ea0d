#!/usr/bin/env bash
# Builds one of the builds named in CMakePresets.json, after installing the Debian packages it
# needs: scripts/build.sh PRESET [TARGET...] (default: the preset's own targets). Prints only what
# it compiles and any errors, so a build that is up to date prints nothing.
#
#   program   build-program/   the program alone (run.sh, docs/make_screens.sh)
#   release   build/           the program, its tests and benchmarks
#   sanitize  build-sanitize/  the tests under AddressSanitizer and UndefinedBehaviorSanitizer
#   fuzz      build-fuzz/      the key script parser's fuzzer
#   web       build-web/cmake/ the browser version
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
preset=${1:-}
shift

case $preset in
program) "$root/scripts/ensure_packages.sh" g++ cmake make libpng-dev libgif-dev libsdl2-dev ;;
release) "$root/scripts/ensure_packages.sh" g++ cmake make libpng-dev libgif-dev libsdl2-dev libgtest-dev libbenchmark-dev zlib1g-dev ;;
sanitize) "$root/scripts/ensure_packages.sh" g++ cmake make libpng-dev libgif-dev libsdl2-dev libgtest-dev zlib1g-dev ;;
# The sanitizer and libFuzzer runtimes come with the compiler-rt of Debian's default clang.
fuzz) "$root/scripts/ensure_packages.sh" clang libclang-rt-dev cmake make libpng-dev libgif-dev ;;
web) "$root/scripts/ensure_packages.sh" emscripten node-acorn cmake make ;;
*)
    echo "scripts/build.sh: no build preset '$preset' (program, release, sanitize, fuzz, web)" >&2
    exit 2
    ;;
esac

if [ "$preset" = web ]; then
    # Emscripten's JavaScript optimiser needs Debian's acorn, which Node does not look for by itself.
    # grep reads the whole list: one that stopped at the first match would end dpkg with SIGPIPE.
    acorn=$(dpkg -L node-acorn | grep '/acorn/package.json$' || true)
    acorn=${acorn%%$'\n'*}
    [ -n "$acorn" ] || { echo "scripts/build.sh: node-acorn has no acorn/package.json" >&2; exit 1; }
    NODE_PATH=$(dirname "$(dirname "$acorn")")${NODE_PATH:+:$NODE_PATH}
    export NODE_PATH
fi

cd "$root"
# Once a build folder is configured, only the build runs (it configures again by itself when a
# CMakeLists.txt changes), so that starting the program costs nothing when nothing changed.
# Each preset has a folder of its own, so a configured one always holds that preset's choices.
case $preset in
program) folder=build-program ;;
release) folder=build ;;
web) folder=build-web/cmake ;;
*) folder=build-$preset ;;
esac
if [ ! -f "$folder/CMakeCache.txt" ]; then
    cmake --preset "$preset" >/dev/null
fi
jobs=$(nproc)
((jobs <= 8)) || jobs=8
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build --preset "$preset" -j"$jobs" "${targets[@]}" | { grep --line-buffered -v -e 'Built target' -e '^Consolidate compiler' || true; }
