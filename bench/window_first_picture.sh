#!/usr/bin/env bash
# How long the window build takes from its start to its first picture, on a private Xvfb display
# under a UTF-8 locale: the median of ROUNDS starts (goal < 40 ms). The moment the picture is shown
# comes from a small library preloaded into the program, which notes its first window update.
# Run as root, the program runs as nobody, as a desktop's user is not root: the X library keeps
# the compose table it has read for an ordinary user's later starts, and never for root's.
#
#   bench/window_first_picture.sh [PATH/TO/wave-simulator] [ROUNDS]    defaults: build/wave-simulator, 15
set -euo pipefail
# shellcheck source=tests/window/xvfb_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tests/window/xvfb_session.sh"
session_begin 300 "$0" "$@"
"$REPO_DIR/scripts/ensure_packages.sh" gcc util-linux

rounds=${2:-15}
goal_ms=40
shim=$SESSION_DIR/first_picture_shim.so
gcc -shared -fPIC -O2 -o "$shim" "$REPO_DIR/bench/first_picture_shim.c" -ldl
# The marks and the user's cache, which lasts from one start to the next as on a desktop.
marks=$SESSION_DIR/marks
mkdir -p "$marks" "$SESSION_DIR/cache"
export XDG_CACHE_HOME=$SESSION_DIR/cache
if [ "$(id -u)" -eq 0 ]; then
    export APP_USER=65534
    chown "$APP_USER:$APP_USER" "$marks" "$SESSION_DIR/cache"
fi

times=()
for ((round = 1; round <= rounds; ++round)); do
    mark=$marks/first-picture-$round
    LANG=C.UTF-8 LC_ALL=C.UTF-8 FIRST_PICTURE_FILE=$mark LD_PRELOAD=$shim app_start "$SESSION_DIR"
    for ((wait = 0; wait < 500; ++wait)); do
        [ -s "$mark" ] && break
        sleep 0.01
    done
    [ -s "$mark" ] || { echo "no picture from round $round" >&2; exit 1; }
    # From APP_STARTED, taken just before the program is started: the run's own folders that
    # app_start makes first are the bench's cost, not the program's.
    times+=($(($(cat "$mark") / 1000 - APP_STARTED)))
    app_stop
done
median_us=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((rounds + 1) / 2))p")
printf 'window, start to first picture: median %d.%d ms of %d starts (goal < %d ms)\n' \
    $((median_us / 1000)) $((median_us % 1000 / 100)) "$rounds" "$goal_ms"
((median_us < goal_ms * 1000)) || { echo "first picture: MISSED"; exit 1; }
echo "first picture: pass"
