#!/usr/bin/env bash
# End-to-end tests of sessions in the window: keys typed with xdotool into the real program on a
# private Xvfb display while --record keeps them, the record replayed headless with --play, a script
# given with --keys followed by typed keys, and GIFs of --gif and Alt+R ended by closing the window
# or Ctrl+Break; then every ready-made experiment opened with --example.
# Usage: run_session_window_tests.sh [PATH/TO/wave-simulator]  (default build/wave-simulator)
set -euo pipefail
# shellcheck source=tests/window/xvfb_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/../window/xvfb_session.sh"
session_begin 600 "$0" "$@"


# The picture fills the window; the guide strip under it has tests of its own (run_guide_tests.sh).
# Screenshots and GIFs go into the run's folder, or the folder PICTURES within it.
start_run() {
    RUN_DIR=$(mktemp -d "$SESSION_DIR/run.XXXX")
    PICTURES_DIR=$RUN_DIR/${PICTURES:-.}
    app_start "$RUN_DIR" --scale 2 --no-guide --screenshots "${PICTURES:-.}" "$@"
    app_window
}

# The exact screenshots in the run's folder, without their 4:3 copies.
screenshots() {
    find "$PICTURES_DIR" -maxdepth 1 -name '*.png' ! -name '*-4x3.png' 2>/dev/null
}

# wait_files N: until the run's folder holds N screenshots (PrintScreen writes them as it is typed).
wait_files() {
    local deadline=$((SECONDS + 10))
    until [ "$(screenshots | wc -l)" -ge "$1" ]; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}

# replay_matches NAME RECORD: --play RECORD writes every screenshot of the run, byte for byte.
replay_matches() {
    local name=$1 record=$2 replayed="$SESSION_DIR/replayed.$RANDOM" shot differ=()
    if ! "$APP_BIN" --play "$record" --shots "$replayed" 2>"$SESSION_DIR/replay.log"; then
        fail "$name" "the replay failed: $(cat "$SESSION_DIR/replay.log")" "record: $(cat "$record")"
        return
    fi
    while read -r shot; do
        cmp -s "$shot" "$replayed/$(basename "$shot")" || differ+=("$(basename "$shot")")
    done < <(screenshots)
    if [ ${#differ[@]} -eq 0 ]; then
        pass "$name ($(screenshots | wc -l) shots)"
    else
        fail "$name" "differ: ${differ[*]}" "record: $(cat "$record")"
    fi
}

# --- headless shots to wait for -------------------------------------------------------------------

cat >"$SESSION_DIR/targets.keys" <<'KEYS'
<shot opening> x <space> y <right>*3 . <wait 4> <idle>*2 <shot editor-moved>
<esc> <shot pattern> x x 3 <shot view>
KEYS
cat >"$SESSION_DIR/both.keys" <<'KEYS'
x <space> y <right>*3 . <left>*2 <esc> <shot both>
KEYS
cat >"$SESSION_DIR/history.keys" <<'KEYS'
x <space> y <right>*3 <wait 4> <idle>*2 <shot history-two> <right> <idle>*2 <shot history-moved>
<esc> x x <wait 1> <idle>*2 <shot history-menu>
KEYS
cat >"$SESSION_DIR/view-alone.keys" <<'KEYS'
x <esc> x x 3 <idle> <shot view-alone>
KEYS
cat >"$SESSION_DIR/editor-plain.keys" <<'KEYS'
x <wait 4> <idle>*2 <shot editor-plain>
KEYS
cat >"$SESSION_DIR/start.keys" <<'KEYS'
# typed by --keys before the keyboard
x <space> y <right>*3 . <wait 0.5> <shot from-keys>
KEYS
cat >"$SESSION_DIR/long-four.keys" <<'KEYS'
x <right>*4 <wait 4> <idle>*2 <shot long-four>
KEYS
for script in targets both history view-alone editor-plain long-four; do
    "$APP_BIN" --play "$SESSION_DIR/$script.keys" --shots "$SHOTS" ||
        { fail "headless run of $script.keys"; echo "session window tests: $passed passed, $failed failed"; exit 1; }
done

# --- 1. a session recorded, screenshots taken, the record replayed ------------------------------

record_run() {
    local record="$SESSION_DIR/record.keys"
    start_run --record "$record" || { fail "record: the window opens"; app_stop; return; }
    wait_screen "$SHOTS/opening.png" || { fail "record: the opening title shows"; app_stop; return; }
    keys x space y Right Right Right period
    # After the title texts have gone, so that the picture no longer depends on the clock.
    wait_screen "$SHOTS/editor-moved.png" || { fail "record: the editor shows the moved wave"; app_stop; return; }
    keys Print
    wait_files 1 || fail "record: PrintScreen in the editor saves a file"
    keys Escape
    wait_screen "$SHOTS/pattern.png" || fail "record: the pattern shows"
    keys x x 3
    # The 3D view's background pulses at every poll: the replay must poll as often to match it.
    wait_screen "$SHOTS/view.png" --exclude 64 || fail "record: the 3D view shows"
    keys Right Up
    sleep 0.3
    keys Print
    wait_files 2 || fail "record: PrintScreen in the 3D view saves a file"
    keys ctrl+Pause
    ends_with_zero "record: Ctrl+Break ends the recorded run with status 0"
    if head -n 1 "$record" | grep -qE '^# wave-simulator [0-9.]+ session recorded [0-9]{4}-[0-9]{2}-[0-9]{2} '; then
        pass "record: the first line names the version and the date"
    else
        fail "record: the first line names the version and the date" "$(head -n 1 "$record")"
    fi
    # The clock the window read stands between keys where a replay's would differ (<clock S>).
    if grep -q '<break>$' "$record" && tr '\n' ' ' <"$record" | sed -E 's/<clock [0-9.]+> //g' |
        grep -q '<space> y <right>'; then
        pass "record: the keys are written as script tokens, Ctrl+Break last"
    else
        fail "record: the keys are written as script tokens, Ctrl+Break last" "$(cat "$record")"
    fi
    replay_matches "record: the replay writes the same screenshots" "$record"
}

# --- 2. --keys, then typing; --record keeps both; Alt+R records a GIF ---------------------------

# whole_gif FILE: a GIF that has its header, frames and trailer.
whole_gif() {
    [ -f "$1" ] && [ "$(head -c 6 "$1")" = GIF89a ] && [ "$(tail -c 1 "$1" | od -An -tx1 | tr -d ' ')" = 3b ] &&
        [ "$(stat -c %s "$1")" -gt 1000 ]
}

keys_run() {
    local record="$SESSION_DIR/keys-record.keys" title gif
    # A folder that is not there yet: the script's shots go where the screenshots go.
    PICTURES=pictures start_run --keys "$SESSION_DIR/start.keys" --record "$record" ||
        { fail "--keys: the window opens"; app_stop; return; }
    wait_files 1 || fail "--keys: <shot> saves a screenshot"
    keys alt+r
    keys Left Left Escape
    check "--keys then typing: the same picture as the headless run of both" wait_screen "$SHOTS/both.png"
    keys alt+r
    local deadline=$((SECONDS + 5))
    until title=$(xdotool getwindowname "$APP_WINDOW"); [[ $title == *saved*.gif ]] || [ $SECONDS -ge $deadline ]; do
        sleep 0.05
    done
    gif=$(sed -nE 's/.*saved (wave-simulator-[0-9-]+\.gif).*/\1/p' <<<"$title")
    if [ -n "$gif" ] && whole_gif "$PICTURES_DIR/$gif"; then
        pass "Alt+R twice: a whole GIF beside the screenshots, named in the note"
    else
        fail "Alt+R twice: a whole GIF beside the screenshots, named in the note" "title: $title" \
            "folder: $(ls "$PICTURES_DIR")"
    fi
    keys ctrl+Pause
    ends_with_zero "--keys: Ctrl+Break ends the run with status 0"
    check "--keys: the script's shot equals the headless one" \
        cmp "$PICTURES_DIR/from-keys.png" "$SESSION_DIR/from-keys.png"
    if grep -qE '(^| )r( |$)' "$record"; then
        fail "Alt+R is the window's: the program never takes r" "$(cat "$record")"
    else
        pass "Alt+R is the window's: the program never takes r"
    fi
    replay_matches "--keys with --record: the record of the script and the typing replays the same" "$record"
}

# --- 3. stepping back: the waves edited again from the menu, Ctrl+Z and Ctrl+Y in the editor ----

history_run() {
    start_run || { fail "history: the window opens"; app_stop; return; }
    wait_screen "$SHOTS/opening.png" || { fail "history: the opening title shows"; app_stop; return; }
    keys x space y Right Right Right
    # After the title texts have gone, so that the picture no longer depends on the clock.
    wait_screen "$SHOTS/history-two.png" || { fail "history: the editor shows two waves"; app_stop; return; }
    keys Right
    check "history: the second wave moved" wait_screen "$SHOTS/history-moved.png"
    keys Escape x x
    check "history: the menu after the pattern, the colour key and the mosaic" wait_screen "$SHOTS/history-menu.png"
    keys ctrl+BackSpace
    check "history: Ctrl+Backspace at the menu: the editor with both waves as they were" \
        wait_screen "$SHOTS/history-moved.png"
    keys ctrl+z
    check "history: Ctrl+Z in the editor moves the wave back" wait_screen "$SHOTS/history-two.png"
    keys ctrl+y
    check "history: Ctrl+Y moves it again" wait_screen "$SHOTS/history-moved.png"
    keys ctrl+Pause
    ends_with_zero "history: Ctrl+Break ends the run with status 0"
}

# A step back after a million keys that the editor ignores replays for seconds, and the window
# still reads its events meanwhile: PrintScreen saves the picture it shows, the one before the step
# back (had it waited for the replay, it would save the one after), and Ctrl+Break ends the run.
long_replay_run() {
    local name="a long step back" shot
    # The script's shot says when the window has taken all its keys.
    echo "x <right>*3 x*500000 <shot fed>" >"$SESSION_DIR/long.keys"
    start_run --keys "$SESSION_DIR/long.keys" || { fail "$name: the window opens"; app_stop; return; }
    local deadline=$((SECONDS + 120))
    until [ -f "$PICTURES_DIR/fed.png" ] || [ $SECONDS -ge $deadline ]; do sleep 0.1; done
    [ -f "$PICTURES_DIR/fed.png" ] || { fail "$name: the script's keys are taken"; app_stop; return; }
    keys Right
    wait_screen "$SHOTS/long-four.png" || { fail "$name: the typed key moves the wave"; app_stop; return; }
    keys ctrl+z
    title_says "*tepping back*" || { fail "$name: the title says that it steps back"; app_stop; return; }
    keys Print
    wait_files 2 || true
    shot=$(screenshots | grep -v '/fed.png$' || true)
    if [ -n "$shot" ] && cmp -s "$shot" "$SHOTS/long-four.png"; then
        pass "$name: PrintScreen while it replays saves the picture on show"
    else
        fail "$name: PrintScreen while it replays saves the picture on show" "folder: $(ls "$PICTURES_DIR")"
    fi
    keys ctrl+Pause
    ends_with_zero "$name: Ctrl+Break while it replays ends the run with status 0" 60
}

# --- 4. --gif, and Alt+R, ended by closing the window or Ctrl+Break -------------------------------

gif_runs() {
    start_run --gif window.gif || { fail "--gif: the window opens"; app_stop; return; }
    wait_screen "$SHOTS/opening.png" || fail "--gif: the opening title shows"
    keys x Right Right
    check "WM_DELETE_WINDOW sent" "$PYTHON" "$WINDOW_PIXELS" close "$APP_WINDOW"
    ends_with_zero "--gif: closing the window ends the run with status 0"
    if whole_gif "$RUN_DIR/window.gif" && [ "$(ls -A "$RUN_DIR")" = window.gif ]; then
        pass "--gif: closing the window leaves a whole GIF and nothing else"
    else
        fail "--gif: closing the window leaves a whole GIF and nothing else" "folder: $(ls -A "$RUN_DIR")"
    fi

    start_run || { fail "Alt+R: the window opens"; app_stop; return; }
    wait_screen "$SHOTS/opening.png" || fail "Alt+R: the opening title shows"
    keys alt+r x Left
    local deadline=$((SECONDS + 5))
    until [ -n "$(find "$RUN_DIR" -name '.wave-simulator-*.gif.*.tmp')" ] || [ $SECONDS -ge $deadline ]; do sleep 0.05; done
    keys ctrl+Pause
    ends_with_zero "Alt+R: Ctrl+Break ends the run with status 0"
    local made=("$RUN_DIR"/wave-simulator-*.gif)
    if [ ${#made[@]} -eq 1 ] && whole_gif "${made[0]}" && [ "$(ls -A "$RUN_DIR" | wc -l)" -eq 1 ]; then
        pass "Alt+R: Ctrl+Break during a recording ends it as a whole GIF"
    else
        fail "Alt+R: Ctrl+Break during a recording ends it as a whole GIF" "folder: $(ls -A "$RUN_DIR")"
    fi

    # SIGHUP (the terminal closed) ends the window as closing it does: both GIFs whole, no
    # temporary file left.
    start_run --gif hangup.gif || { fail "SIGHUP: the window opens"; app_stop; return; }
    wait_screen "$SHOTS/opening.png" || fail "SIGHUP: the opening title shows"
    keys alt+r x Left
    deadline=$((SECONDS + 5))
    until [ -n "$(find "$RUN_DIR" -name '.wave-simulator-*.gif.*.tmp')" ] || [ $SECONDS -ge $deadline ]; do sleep 0.05; done
    kill -HUP "$APP_PID"
    ends_with_zero "SIGHUP ends the window with status 0"
    made=("$RUN_DIR"/wave-simulator-*.gif)
    if [ ${#made[@]} -eq 1 ] && whole_gif "${made[0]}" && whole_gif "$RUN_DIR/hangup.gif" &&
        [ "$(ls -A "$RUN_DIR" | wc -l)" -eq 2 ]; then
        pass "SIGHUP during --gif and Alt+R leaves both GIFs whole and nothing else"
    else
        fail "SIGHUP during --gif and Alt+R leaves both GIFs whole and nothing else" "folder: $(ls -A "$RUN_DIR")"
    fi
}

# --- 4. --example: each experiment typed, then the keyboard; --record keeps it -------------------

example_runs() {
    local example name record="$SESSION_DIR/example-record.keys"
    "$REPO_DIR/scripts/example_shots.sh" "$APP_BIN" "$SESSION_DIR/examples"
    for example in "$REPO_DIR"/examples/*.keys; do
        name=$(basename "$example" .keys)
        # The program's own editor, without the wave view that the experiment's header may choose.
        start_run --example "$name" --no-view || { fail "--example $name: the window opens"; app_stop; continue; }
        check "--example $name: once the titles have gone, the editor is the headless one's" \
            wait_screen "$SESSION_DIR/examples/$name-editor.png"
        keys ctrl+Pause
        ends_with_zero "--example $name: Ctrl+Break ends the run with status 0"
    done

    # The experiment, two waves moved by hand and the pattern drawn, all in the record.
    { cat "$REPO_DIR/examples/two-sources.keys"; echo '<left>*2 <esc> <shot moved>'; } >"$SESSION_DIR/moved.keys"
    "$APP_BIN" --play "$SESSION_DIR/moved.keys" --shots "$SESSION_DIR" || fail "headless run of moved.keys"
    start_run --example two-sources --no-view --record "$record" || { fail "--example with --record: the window opens"; app_stop; return; }
    wait_screen "$SESSION_DIR/examples/two-sources-editor.png" || fail "--example with --record: the editor shows"
    keys Left Left Escape
    check "--example then typing: the pattern of the example's waves, one moved" wait_screen "$SESSION_DIR/moved.png"
    keys Print
    wait_files 1 || fail "--example with --record: PrintScreen saves a screenshot"
    keys ctrl+Pause
    ends_with_zero "--example with --record: Ctrl+Break ends the run with status 0"
    replay_matches "--example with --record: the record of the experiment and the typing replays the same" "$record"
}

# --- 5. an Alt+R recording on a full disk; the display gone under the window --------------------

# title_says GLOB: until the window's title matches GLOB, for at most 30 s.
title_says() {
    local deadline=$((SECONDS + 30))
    until [[ $(xdotool getwindowname "$APP_WINDOW" 2>/dev/null) == $1 ]]; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}

# A limit on the size of the files the program writes stands in for a full disk: the recording
# stops, the note says so, the session goes on, and the message comes once.
full_disk_gif_run() {
    local name="Alt+R on a full disk"
    APP_FILE_LIMIT=400 start_run || { fail "$name: the window opens"; app_stop; return; }
    wait_screen "$SHOTS/opening.png" || fail "$name: the opening title shows"
    keys x Escape x x 3
    wait_screen "$SHOTS/view-alone.png" --exclude 64 || fail "$name: the 3D view shows"
    keys alt+r
    if title_says "*GIF not saved: cannot write *: File too large"; then
        pass "$name: the note says the GIF is not saved, and why"
    else
        fail "$name: the note says the GIF is not saved, and why" "title: $(xdotool getwindowname "$APP_WINDOW")"
    fi
    keys Right Left
    sleep 0.5  # what a second failure would take to show, had the recording gone on
    if kill -0 "$APP_PID" 2>/dev/null && [ "$(grep -c 'GIF not saved' "$APP_ERR")" -eq 1 ] &&
        [ "$(wc -l <"$APP_ERR")" -eq 1 ] && [ -z "$(ls -A "$RUN_DIR")" ]; then
        pass "$name: the session goes on, told once, and no unfinished file is left"
    else
        fail "$name: the session goes on, told once, and no unfinished file is left" "stderr: $(cat "$APP_ERR")" \
            "folder: $(ls -A "$RUN_DIR")"
    fi
    keys ctrl+Pause
    if app_wait_exit 10 && [ "$APP_STATUS" -eq 0 ]; then
        pass "$name: Ctrl+Break still ends it with status 0"
    else
        fail "$name: Ctrl+Break still ends it with status 0" "status ${APP_STATUS:-none}"
        app_stop
    fi
}

# lost_display_run ROAD: x, Alt+R and six keys in the editor once its title texts have gone, so that
# nothing moves on by itself; the record holds the last of them within a moment, though no key
# follows it; then ROAD takes the display away (xdotool windowclose, windowkill, or
# the X server ended, which must come last): status 1 and one line saying so, both GIFs whole, the
# record final and replayable, and no temporary file left.
lost_display_run() {
    local road=$1 name="the display gone by $1" record gifs deadline
    start_run --record rec.keys --gif run.gif || { fail "$name: the window opens"; app_stop; return; }
    record=$RUN_DIR/rec.keys
    wait_screen "$SHOTS/opening.png" || fail "$name: the opening title shows"
    keys x
    wait_screen "$SHOTS/editor-plain.png" || fail "$name: the editor shows without its title texts"
    keys alt+r
    deadline=$((SECONDS + 5))
    until [ -n "$(find "$RUN_DIR" -name '.wave-simulator-*.gif.*.tmp')" ] || [ $SECONDS -ge $deadline ]; do sleep 0.05; done
    keys Right Right Right Up Up Left
    deadline=$((SECONDS + 5))
    until grep -q '<left>' "$record" || [ $SECONDS -ge $deadline ]; do sleep 0.05; done
    if grep -q '<left>' "$record"; then
        pass "$name: the record holds the last key without a key after it"
    else
        fail "$name: the record holds the last key without a key after it" "record: $(cat "$record")"
    fi
    case $road in
    windowclose | windowkill) xdotool "$road" "$APP_WINDOW" ;;
    server) kill "$XVFB_PID" ;;
    esac
    if ! app_wait_exit 10; then
        fail "$name: the program ends" "still running after 10 s"
        app_stop
        return
    fi
    gifs=("$RUN_DIR"/wave-simulator-*.gif)
    if [ "$APP_STATUS" -eq 1 ] && [ "$(wc -l <"$APP_ERR")" -eq 1 ] && grep -q 'the session ended: ' "$APP_ERR"; then
        pass "$name: status 1 and a line saying what happened"
    else
        fail "$name: status 1 and a line saying what happened" "status $APP_STATUS" "stderr: $(cat "$APP_ERR")"
    fi
    if whole_gif "$RUN_DIR/run.gif" && [ ${#gifs[@]} -eq 1 ] && whole_gif "${gifs[0]}" &&
        [ "$(ls -A "$RUN_DIR" | wc -l)" -eq 3 ]; then
        pass "$name: --gif and Alt+R are whole GIFs, and no temporary file is left"
    else
        fail "$name: --gif and Alt+R are whole GIFs, and no temporary file is left" "folder: $(ls -A "$RUN_DIR")"
    fi
    if [ "$(tr '\n' ' ' <"$record" | sed -E 's/ +$//; s/.* //')" = '<break>' ] &&
        "$APP_BIN" --play "$record" 2>"$SESSION_DIR/replay.log"; then
        pass "$name: the record is final and replays"
    else
        fail "$name: the record is final and replays" "record: $(cat "$record")" "replay: $(cat "$SESSION_DIR/replay.log")"
    fi
}

"$APP_BIN" --play "$SESSION_DIR/start.keys" --shots "$SESSION_DIR" ||
    fail "headless run of start.keys"
record_run
keys_run
history_run
long_replay_run
gif_runs
example_runs
full_disk_gif_run
lost_display_run windowclose
lost_display_run windowkill
lost_display_run server

echo "session window tests: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
