#!/usr/bin/env bash
# Stepping back in the window after a long session, on a private Xvfb display: a --keys script of
# 10,000 keys in 20 tests of 25 waves that ends at the menu (bench/history_bench.cpp's session),
# then typed keys:
#  - n, then Ctrl+Z: from the moment xdotool is started to type Ctrl+Z to the window showing the
#    menu again (goal < 80 ms);
#  - n and 19 moves, then twenty Ctrl+Z 1/30 s apart, a key repeat rate: from the last of them to
#    the menu again (goal < 0.2 s).
# Each time counts xdotool's own start, so the figures are if anything too long. When the window
# shows a picture comes from a small library preloaded into the program, which hashes the window
# at every update. Exits 1 when a goal is missed.
#
#   bench/window_step_back.sh [PATH/TO/wave-simulator]    default: build/wave-simulator
set -euo pipefail
# shellcheck source=tests/window/xvfb_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../tests/window/xvfb_session.sh"
session_begin 300 "$0" "$@"
"$REPO_DIR/scripts/ensure_packages.sh" gcc

shim=$SESSION_DIR/window_pictures_shim.so
gcc -shared -fPIC -O2 -o "$shim" "$REPO_DIR/bench/window_pictures_shim.c" -ldl
pictures=$SESSION_DIR/pictures.txt

tests=20 waves=25 moves=18
{
    echo "x"
    for ((test = 0; test < tests; ++test)); do
        for ((wave = 1; wave <= waves; ++wave)); do
            ((wave == 1)) || echo "<space> y"
            for ((move = 0; move < moves; ++move)); do
                if ((move % 2 == 0)); then echo "<right>"; else echo "<down>"; fi
            done
            echo "."
        done
        echo "<esc> x x <idle>*60"
        ((test + 1 == tests)) || echo "n"
    done
    echo "<idle>*30 <shot fed>"
} >"$SESSION_DIR/session.keys"

WINDOW_PICTURES_FILE=$pictures LD_PRELOAD=$shim app_start "$SESSION_DIR" --no-guide --scale 2 \
    --screenshots "$SESSION_DIR" --keys "$SESSION_DIR/session.keys"
app_window
for ((wait = 0; wait < 1200; ++wait)); do
    [ -f "$SESSION_DIR/fed.png" ] && break
    sleep 0.1
done
[ -f "$SESSION_DIR/fed.png" ] || { echo "the script's keys were not taken" >&2; exit 1; }
sleep 0.5
menu=$(tail -n 1 "$pictures" | cut -d' ' -f2)

# shown_after MICROSECONDS: milliseconds from then to the first picture of the menu after it.
shown_after() {
    awk -v from="$1" -v menu="$menu" '$1 / 1000 >= from && $2 == menu { printf "%.1f", ($1 / 1000 - from) / 1000; found = 1; exit }
        END { if (!found) print "none" }' "$pictures"
}

keys n
sleep 0.5
pressed=$(now_us)
xdotool key ctrl+z
sleep 1.5
one=$(shown_after "$pressed")

keys n
for ((move = 0; move < 19; ++move)); do keys Right; done
sleep 1
# Each key typed by an xdotool of its own, started when the key is due, or later if the one before
# took longer: the last one's start is where the time counts from.
started=$(now_us)
for ((step = 0; step < 20; ++step)); do
    due=$((started + step * 33333))
    now=$(now_us)
    ((now >= due)) || sleep "$(awk -v us=$((due - now)) 'BEGIN { printf "%.6f", us / 1e6 }')"
    last=$(now_us)
    xdotool key ctrl+z
done
sleep 2
twenty=$(shown_after "$last")
echo "the twenty keys took $(((last - started) / 1000)) ms to type" >&2
keys ctrl+Pause
app_wait_exit 10 || app_stop

echo "| Measure | Figure | Goal | Result |"
echo "|---|---:|---|---|"
missed=0
row() {
    local result=pass
    if [ "$2" = none ] || awk -v ms="$2" -v goal="$3" 'BEGIN { exit !(ms >= goal) }'; then result=MISSED; missed=1; fi
    echo "| $1 | $2 ms | < $3 ms | $result |"
}
row "window, one step back after 10,000 keys, 20 tests of 25 waves: Ctrl+Z to the picture" "$one" 80
row "window, twenty steps back in a row at 30 a second after it: the last Ctrl+Z to the picture" "$twenty" 200
exit $missed
