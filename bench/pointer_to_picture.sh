#!/usr/bin/env bash
# How soon the wave stands under the pointer in the window's editor: from a move of the mouse, with
# its button held, to the first picture the window shows with the wave there (tests/window/
# frame_watch.py watches every drawing). Jumps of 100 picture columns, one move each (20 of the
# editor's steps), back and forth; and drags of ten moves of one step each, 10 ms apart. The
# medians, on a private Xvfb display whose frames are 60 a second: each goal is one frame.
#
#   bench/pointer_to_picture.sh [PATH/TO/wave-simulator] [ROUNDS]    defaults: build/wave-simulator, 5
set -euo pipefail
# shellcheck source=tests/window/xvfb_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tests/window/xvfb_session.sh"
session_begin 300 "$0" "$@"

rounds=${2:-5}
goal_ms=17
scale=3
steps=10

# The wave at 160, at 260 after the jump; at 160 + 5 k after k steps of a drag.
{
    echo "x <wait 3> <idle>*2 <shot at160>"
    for ((k = 1; k <= steps; ++k)); do echo "<right> <idle>*2 <shot at$((160 + 5 * k))>"; done
    echo "<right>*$((20 - steps)) <idle>*2 <shot at260> <break>"
} >"$SESSION_DIR/places.keys"
"$APP_BIN" --play "$SESSION_DIR/places.keys" --shots "$SHOTS"

# The window's pixel at the middle of picture pixel (X, 100), 4:3.
at() {
    echo "$(($1 * scale + scale / 2)) $(((100 * scale * 12 + scale * 6) / 10))"
}

# press X: the button down on the wave's centre, which moves it nowhere.
press() {
    # shellcheck disable=SC2046  # at gives two numbers
    timeout 10 xdotool mousemove --window "$APP_WINDOW" $(at "$1") mousedown 1
    wait_screen "$SHOTS/at$1.png" >/dev/null
}

# moves GAP_MS X...: the milliseconds from each move to its picture, one a line.
moves() {
    local gap=$1 x
    shift
    local list=()
    for x in "$@"; do list+=("$(at "$x" | tr ' ' ,),$SHOTS/at$x.png"); done
    "$PYTHON" "$WINDOW_DIR/frame_watch.py" time-steps "$APP_WINDOW" --gap-ms "$gap" "${list[@]}"
}

# record ARRAY GAP_MS X...: the moves' milliseconds appended to the array named.
record() {
    local -n into=$1
    local times
    shift
    times=$(moves "$@")
    mapfile -t -O "${#into[@]}" into <<<"$times"
}

app_start "$SESSION_DIR" --scale $scale --no-guide
app_window
pointer_aside
keys x
wait_screen "$SHOTS/at160.png" >/dev/null
jumps=()
drags=()
forward=()
backward=()
for ((k = 1; k <= steps; ++k)); do forward+=($((160 + 5 * k))); done
for ((k = steps - 1; k >= 0; --k)); do backward+=($((160 + 5 * k))); done
for ((round = 1; round <= rounds; ++round)); do
    press 160
    record jumps 0 260
    timeout 10 xdotool mouseup 1
    press 260
    record jumps 0 160
    timeout 10 xdotool mouseup 1
    press 160
    record drags 10 "${forward[@]}"
    timeout 10 xdotool mouseup 1
    press $((160 + 5 * steps))
    record drags 10 "${backward[@]}"
    timeout 10 xdotool mouseup 1
done
app_stop

median() {
    printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
jump=$(median "${jumps[@]}")
drag=$(median "${drags[@]}")
echo "pointer, a jump of 100 columns to the wave under it: median $jump ms of ${#jumps[@]} (goal < $goal_ms ms)"
echo "pointer, a drag's moves 10 ms apart to the wave under each: median $drag ms of ${#drags[@]} (goal < $goal_ms ms)"
missed=$(awk -v a="$jump" -v b="$drag" -v g="$goal_ms" 'BEGIN { print (a >= g) + (b >= g) }')
[ "$missed" -eq 0 ] || { echo "pointer to picture: MISSED"; exit 1; }
echo "pointer to picture: pass"
