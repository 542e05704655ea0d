#!/usr/bin/env bash
# How much CPU the window build burns while it only waits for a key: in the editor, in the 3D
# view (whose background keeps pulsing) and in the closing title (whose letters keep moving); in
# the editor of two-sources with the wave view steady, moving (at the display's pace), paused
# and hidden; and in the 3D view at the defaults, under a window manager with the guide, in a
# window and fullscreen. Each state is held for a few seconds on a private Xvfb display and the
# program's own user plus system time over that stretch is read from /proc, and the X server's
# beside it. Exits 1 when a state misses a goal.
#
#   bench/idle_cpu.sh [PATH/TO/wave-simulator] [SECONDS]    defaults: build/wave-simulator, 5
set -euo pipefail
# shellcheck source=tests/window/xvfb_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tests/window/xvfb_session.sh"
session_begin 300 "$0" "$@"

seconds=${2:-5}
goal_percent=3
ticks_per_second=$(getconf CLK_TCK)

cat >"$SESSION_DIR/idle.keys" <<'EOF'
<shot opening> x <idle> <shot editor> <esc>
<shot pattern> x x 3 <shot view> <esc>
<idle>*30 <shot closing> x
EOF
"$APP_BIN" --play "$SESSION_DIR/idle.keys" --shots "$SHOTS"
{ cat "$REPO_DIR/examples/two-sources.keys"; echo "<wait 3> <idle>*2 <shot two-sources>"; } >"$SESSION_DIR/view.keys"
# The example opens with its own view: steady, of round sources.
"$APP_BIN" --play "$SESSION_DIR/view.keys" --shots "$SHOTS" --view steady --round-sources

# Per mille of one core from clock ticks over microseconds.
per_mille() {
    echo $(($1 * 1000 * 1000000 / ticks_per_second / $2))
}

tenths() {
    printf '%d.%d%%' $(($1 / 10)) $(($1 % 10))
}

# measure STATE [GOAL [X_GOAL]]: the share of one core the program used over the next $seconds
# seconds, appended to the table. The X server's share is shown beside it, as the work it does for
# the program's pictures is real too, and held to a goal of its own where one is given.
rows=()
missed=0
measure() {
    local app_before app_after x_before x_after start end app x verdict=ok goal=${2:-$goal_percent} x_goal=${3:-}
    start=$(now_us)
    app_before=$(app_cpu_ticks)
    x_before=$(xvfb_cpu_ticks)
    sleep "$seconds"
    app_after=$(app_cpu_ticks)
    x_after=$(xvfb_cpu_ticks)
    end=$(now_us)
    app=$(per_mille $((app_after - app_before)) $((end - start)))
    x=$(per_mille $((x_after - x_before)) $((end - start)))
    if [ "$app" -ge $((goal * 10)) ] || { [ -n "$x_goal" ] && [ "$x" -ge "$x_goal" ]; }; then
        verdict=MISSED
        missed=$((missed + 1))
    fi
    rows+=("$(printf '| %-30s | %7s | < %d%% | %8s | %7s | %-6s |' "$1" "$(tenths "$app")" "$goal" \
        "$(tenths "$x")" "${x_goal:+< $(tenths "$x_goal")}" "$verdict")")
}

# The picture fills the window, so that each state can be told by its pixels (the guide strip has
# tests of its own).
app_start "$SESSION_DIR" --scale 3 --no-guide
app_window
wait_screen "$SHOTS/opening.png"
keys x
wait_screen "$SHOTS/editor.png" --timeout 2.5
measure "editor"
keys Escape
wait_screen "$SHOTS/pattern.png"
keys x x 3
wait_screen "$SHOTS/view.png" --exclude 64
measure "3D view, waiting for a key"
keys Escape
wait_closing_title "$SHOTS/closing.png"
measure "closing title"
tasks=(/proc/"$APP_PID"/task/*)
threads=${#tasks[@]}
keys x
app_wait_exit 5 || { echo "the program did not end after the closing title" >&2; exit 1; }

# The moving view is drawn at every display frame; steady, paused or hidden, only on a change.
app_start "$SESSION_DIR" --scale 3 --no-guide --example two-sources --view steady
app_window
# Over the picture the pointer would bring the view's marks, which the headless view has not.
pointer_aside
# A state that cannot be reached is a row of its own, and the states after it are still measured.
if "$PYTHON" "$WINDOW_DIR/view_pixels.py" wait-view "$APP_WINDOW" "$SHOTS/two-sources-view.png" \
    --over "$SHOTS/two-sources.png" >&2; then
    measure "two-sources, view steady"
    keys alt+s
    measure "two-sources, view moving" 15
    keys alt+p
    measure "two-sources, view paused"
    keys alt+v
    measure "two-sources, view hidden"
else
    rows+=("$(printf '| %-30s | the steady view did not show: not measured | MISSED |' "two-sources")")
    missed=$((missed + 1))
fi
app_stop

# As a user starts it, under a window manager with the guide: the 3D view steps its background's
# colour at every poll. The X server's goals (in per mille) are below what it took when each step
# rewrote the whole window: 1.5 % in a window, 2.5 % fullscreen.
wm_start
use_guide_geometry
echo "x <esc> x x 3" >"$SESSION_DIR/to_view.keys"
app_start "$SESSION_DIR" --keys "$SESSION_DIR/to_view.keys"
app_window
pointer_aside
"$PYTHON" "$WINDOW_DIR/guide_strip.py" wait-text "$APP_WINDOW" "tilt 0" --within >/dev/null ||
    { echo "the 3D view did not show at the defaults" >&2; exit 1; }
measure "3D view, defaults, in a window" 3 15
keys alt+Return
deadline=$((SECONDS + 10))
until xdotool getwindowgeometry "$APP_WINDOW" | grep -q 'Geometry: 1920x1080'; do
    [ $SECONDS -lt $deadline ] || { echo "the window did not go fullscreen" >&2; exit 1; }
    sleep 0.05
done
# The guide is drawn anew at the new size.
"$PYTHON" "$WINDOW_DIR/guide_strip.py" wait-text "$APP_WINDOW" "tilt 0" --within >/dev/null ||
    { echo "the 3D view did not show fullscreen" >&2; exit 1; }
measure "3D view, defaults, fullscreen" 3 25
app_stop

echo "CPU time of the window build while it waits, over $seconds s each (share of one core):"
echo
echo "| state                          | program | goal  | X server | goal    |        |"
echo "|--------------------------------|---------|-------|----------|---------|--------|"
printf '%s\n' "${rows[@]}"
echo
echo "program threads: $threads"
echo
if [ $missed -gt 0 ]; then
    echo "idle CPU: $missed of ${#rows[@]} states over the goal"
    exit 1
fi
echo "idle CPU: every state under the goal"
