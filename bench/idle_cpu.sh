#!/usr/bin/env bash
# How much CPU the window build burns while it only waits for a key: in the editor, in the 3D
# view (whose background keeps pulsing) and in the closing title (whose letters keep moving); and
# in the editor of two-sources with the wave view steady, moving (at the display's pace), paused
# and hidden. Each
# state is held for a few seconds on a private Xvfb display and the program's own user plus system
# time over that stretch is read from /proc. Exits 1 when a state misses the goal.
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

# measure STATE [GOAL]: the share of one core the program used over the next $seconds seconds, appended to
# the table. The X server's share is shown beside it, as the work it does for the program's
# pictures is real too, but the goal is the program's own.
rows=()
missed=0
measure() {
    local app_before app_after x_before x_after start end app x verdict=ok goal=${2:-$goal_percent}
    start=$(now_us)
    app_before=$(app_cpu_ticks)
    x_before=$(xvfb_cpu_ticks)
    sleep "$seconds"
    app_after=$(app_cpu_ticks)
    x_after=$(xvfb_cpu_ticks)
    end=$(now_us)
    app=$(per_mille $((app_after - app_before)) $((end - start)))
    x=$(per_mille $((x_after - x_before)) $((end - start)))
    if [ "$app" -ge $((goal * 10)) ]; then
        verdict=MISSED
        missed=$((missed + 1))
    fi
    rows+=("$(printf '| %-26s | %7s | < %d%% | %-6s | %8s |' "$1" "$(tenths "$app")" "$goal" "$verdict" \
        "$(tenths "$x")")")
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
"$PYTHON" "$WINDOW_DIR/view_pixels.py" wait-view "$APP_WINDOW" "$SHOTS/two-sources-view.png" \
    --over "$SHOTS/two-sources.png" || { echo "the steady view of two-sources did not show" >&2; exit 1; }
measure "two-sources, view steady"
keys alt+s
measure "two-sources, view moving" 15
keys alt+p
measure "two-sources, view paused"
keys alt+v
measure "two-sources, view hidden"
app_stop

echo "CPU time of the window build while it waits, over $seconds s each (share of one core):"
echo
echo "| state                      | program | goal  |        | X server |"
echo "|----------------------------|---------|-------|--------|----------|"
printf '%s\n' "${rows[@]}"
echo
echo "program threads: $threads"
echo
if [ $missed -gt 0 ]; then
    echo "idle CPU: $missed of ${#rows[@]} states over the goal"
    exit 1
fi
echo "idle CPU: every state under the goal"
