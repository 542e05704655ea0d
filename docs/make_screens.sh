#!/usr/bin/env bash
# Remakes the README's pictures from docs/tour.keys with the headless build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh program
build/wave-simulator --play docs/tour.keys --shots docs/screens
