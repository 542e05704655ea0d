#!/usr/bin/env bash
# Builds wave-simulator and starts it in a window. Arguments go to the program (see --help).
set -euo pipefail
cd "$(dirname "$0")"
scripts/build.sh program
exec build-program/wave-simulator "$@"
