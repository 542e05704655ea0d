#!/usr/bin/env bash
# Builds wave-simulator and starts it in a window. Arguments go to the program (see --help).
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure_packages.sh g++ cmake make pkg-config libsdl2-dev libpng-dev libgif-dev libgtest-dev libbenchmark-dev
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target wave-simulator
exec build/wave-simulator "$@"
