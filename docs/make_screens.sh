#!/usr/bin/env bash
# Remakes the README's pictures and its animated GIF (twice the screen's size, about 1.4 MB) from
# docs/tour.keys with the headless build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh program
build-program/wave-simulator --play docs/tour.keys --shots docs/screens --gif docs/screens/tour.gif --gif-scale 2
