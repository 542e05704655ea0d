#!/usr/bin/env bash
# Remakes the README's pictures from docs/tour.keys with the headless build.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target wave-simulator >/dev/null
build/wave-simulator --play docs/tour.keys --shots docs/screens
