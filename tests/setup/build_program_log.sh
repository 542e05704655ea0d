#!/usr/bin/env bash
# Builds program_log.c, the logger of the programs that the test stages run, into FOLDER (made if
# need be) as program_log.so, unless it is newer than its source.
#
#   tests/setup/build_program_log.sh FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
folder=$1
library=$folder/program_log.so
[ "$library" -nt "$here/program_log.c" ] && exit 0
"$here/../../scripts/ensure_packages.sh" gcc libc6-dev
mkdir -p "$folder"
gcc -std=gnu11 -O2 -Wall -Wextra -Werror -shared -fPIC -o "$library.new" "$here/program_log.c" -ldl
mv "$library.new" "$library"
