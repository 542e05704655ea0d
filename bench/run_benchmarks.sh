#!/usr/bin/env bash
# Builds the benchmarks and the program in Release (the release build of CMakePresets.json, in
# build/) and the pattern's timing in the browser build, runs every benchmark, the browser build's
# pattern under Node, the window's first picture, its steps back after a long session, what the
# window costs while it waits, how soon the wave stands under the window's pointer, and a long
# headless run of the program, and prints one markdown table.
#
# A fast path is timed beside its plain reference in the same rounds (the pattern beside the plain
# transcription the tests hold it to, the flood fill beside a breadth-first fill, the pattern far
# past the screen beside the one that reaches across it), and its goal is the median of the rounds'
# ratios, which a busy machine changes far less than either time. The browser's pattern is set
# against the native one, run just before it.
#
# Exits 1 when a goal is missed or a benchmark finds a wrong picture, so that it can gate a change.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$repo/build
"$repo/scripts/ensure_packages.sh" time nodejs util-linux
"$repo/scripts/build.sh" release wave_bench wave-simulator >/dev/null
"$repo/scripts/build.sh" web >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build_dir/bench/wave_bench" --benchmark_format=json --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true >"$work/bench.json"
# Three runs, of which the fastest counts: on a shared machine a run now and then takes half as
# long again, and the native figure it is set against is a median of five. The timing exits 1,
# its figures still printed, when its two renderers disagree on a pixel.
for run in 1 2 3; do
    node "$repo/build-web/cmake/bench/node/wave_pattern_timing.js" >>"$work/browser.json" || true
done

# The window's first picture, on a display of its own that other clients keep from resetting, as a
# desktop's would. It exits 1 when the goal is missed; its figure is read all the same.
"$repo/bench/window_first_picture.sh" "$build_dir/wave-simulator" 15 >"$work/first_picture.txt" 2>&1 || true
# What the window costs while it waits, the 3D view at the defaults among the states, and how soon
# the wave stands under the pointer; both exit 1 on a missed goal, and their figures are read all
# the same.
"$repo/bench/idle_cpu.sh" "$build_dir/wave-simulator" 5 >"$work/idle_cpu.txt" 2>&1 || true
"$repo/bench/pointer_to_picture.sh" "$build_dir/wave-simulator" 5 >"$work/pointer.txt" 2>&1 || true
# Steps back in the window after 10,000 keys: its own table's rows, read as they are.
"$repo/bench/window_step_back.sh" "$build_dir/wave-simulator" >"$work/step_back.txt" 2>&1 || true

# Every screen of the program, over and over: three waves edited into each of many tests, each
# pattern shown, keyed and dissolved, then the 3D view turned about and the closing title. The shot
# at the end proves that the keys stayed in step with the screens all the way through.
tests=20
{
    echo "x"
    for ((n = 1; n <= tests; ++n)); do
        echo "<space> y <right>*8 . <space> y <left>*20 ,*3 <esc> k k"
        if ((n < tests)); then echo "n"; else echo "3"; fi
    done
    echo "<left>*5 <up>*3 a*4 0*2 1 <esc>"
    echo "<idle>*30 <shot closing-title> q"
} >"$work/tour.keys"
/usr/bin/time -v -o "$work/time.txt" \
    "$build_dir/wave-simulator" --play "$work/tour.keys" --shots "$work/shots" >/dev/null
if [ ! -f "$work/shots/closing-title.png" ]; then
    echo "the headless run ended before its closing title" >&2
    exit 1
fi

# The same tests with 25 waves each, the ring of the README's tour, run with and without a GIF in
# rounds side by side: the GIF's cost is the median of the rounds' ratios. It is taken twice: as
# the program runs anywhere, where the GIF's frames are encoded on a spare core, and with both runs
# held to one core, where that thread takes its turns with the program's.
{
    echo "x"
    for ((n = 1; n <= tests; ++n)); do
        awk '/ring of 24 waves/ { ring = 1; next } ring && /^#/ { next } ring && /^<idle>/ { exit } ring' \
            "$repo/docs/tour.keys"
        echo "<esc> k k"
        if ((n < tests)); then echo "n"; else echo "3"; fi
    done
    echo "<idle>*30 <shot closing-title> q"
} >"$work/tour25.keys"
# seconds_of CORE [ARG...]: the wall time of one run, on that core alone, or anywhere for "".
seconds_of() {
    local core=$1 start end
    shift
    local run=("$build_dir/wave-simulator")
    [ -z "$core" ] || run=(taskset -c "$core" "${run[@]}")
    start=$(date +%s.%N)
    "${run[@]}" --play "$work/tour25.keys" --shots "$work/shots25" "$@" >/dev/null
    end=$(date +%s.%N)
    echo "$start $end" | awk '{ printf "%.4f", $2 - $1 }'
}
# The last of the cores this script may run on.
core=$(python3 -c 'import os; print(max(os.sched_getaffinity(0)))')
for round in 1 2 3 4 5; do
    echo "$(seconds_of "") $(seconds_of "" --gif "$work/tour25.gif")" >>"$work/gif_rounds.txt"
    echo "$(seconds_of "$core") $(seconds_of "$core" --gif "$work/tour25.gif")" >>"$work/gif_one_core_rounds.txt"
done

python3 - "$work/bench.json" "$work/browser.json" "$work/time.txt" "$tests" "$work/gif_rounds.txt" \
    "$work/gif_one_core_rounds.txt" "$work/first_picture.txt" "$work/step_back.txt" "$work/idle_cpu.txt" \
    "$work/pointer.txt" <<'EOF'
import json
import re
import statistics
import sys

(bench_path, browser_path, time_path, tests, gif_path, gif_one_core_path, first_picture_path, step_back_path,
 idle_path, pointer_path) = sys.argv[1:]
to_ms = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}

# Medians: a run slowed by another program on the machine moves them least. The benchmarks timed
# beside a reference give the median of their rounds' ratios as a counter (bench/side_by_side.h).
names, medians, errors, counters = {}, {}, {}, {}
for run in json.load(open(bench_path))["benchmarks"]:
    name = re.sub(r"/iterations:\d+", "", run["run_name"]).removesuffix("/manual_time")
    names[name] = None
    if run.get("error_occurred"):
        errors[name] = run["error_message"]
    elif run.get("aggregate_name") == "median":
        medians[name] = run["real_time"] * to_ms[run["time_unit"]]
        counters[name] = run
# The editor's figure is one pass; a run of the benchmark is a hundred of them.
medians["BM_EditorPass"] = counters["BM_EditorPass"]["ms_per_pass"] if "BM_EditorPass" in counters else None

size400 = "BM_PatternBeside/waves25_size400_reference"
# name: (label, what the plain side is, how the ratio reads, goal text, test of the ratio)
beside_plain = {
    size400: ("pattern, 25 waves of size 400", "plain transcription", "faster", ">= 150 x faster", lambda r: r >= 150),
    "BM_PatternBeside/waves25_size1e7_size400": ("pattern, 25 waves of size 1e7", "size 400", "of size 400",
                                                 "<= 2 x size 400", lambda r: r <= 2),
    "BM_FloodFillBeside/clear_reference": ("flood fill, the whole clear screen", "breadth-first fill", "faster",
                                           ">= 4 x faster", lambda r: r >= 4),
    "BM_FloodFillBeside/maze_reference": ("flood fill, a maze of pockets", "breadth-first fill", "faster",
                                          ">= 2 x faster", lambda r: r >= 2),
}
absolute_goals = {
    "BM_SurfaceFrame/level": ("< 2 ms", lambda ms: ms < 2),
    "BM_SurfaceFrame/turned": ("< 2 ms", lambda ms: ms < 2),
    "BM_EditorPass": ("< 0.2 ms per pass", lambda ms: ms < 0.2),
    # One step back at the end of a session (bench/history_bench.cpp names the sessions).
    "BM_StepBack/classroom": ("< 50 ms", lambda ms: ms < 50),
    "BM_StepBack/long": ("< 50 ms", lambda ms: ms < 50),
    "BM_StepBack/very_long": ("< 250 ms", lambda ms: ms < 250),
    # The wave view, a frame on one core (bench/wave_view_bench.cpp names the layouts).
    "BM_WaveView/moving_waves25_grid_size400_25_wavelengths_960x720": ("< 8 ms", lambda ms: ms < 8),
    "BM_WaveView/moving_two_sources_1920x1080": ("< 2 ms", lambda ms: ms < 2),
    "BM_WaveView/steady_waves25_grid_size400_25_wavelengths_960x720": ("< 8 ms", lambda ms: ms < 8),
    # Natively within the goal the page holds the same layout to at 1280 x 960.
    "BM_WaveView/steady_two_sources_1920x1080": ("< 8 ms", lambda ms: ms < 8),
    # A drag: the waves change at every frame, which is then worked out afresh, within a 60 Hz frame.
    "BM_WaveView/moving_two_sources_dragged_1920x1080": ("< 16.7 ms", lambda ms: ms < 16.7),
}
# What the view keeps at 1920 x 1080, the moving view keeping most: its field.
view_memory = "BM_WaveView/moving_two_sources_1920x1080"
rows, failed = [], False
def add(label, ms, reference_ms, ratio_text, goal, result, figure=None):
    global failed
    failed |= result.startswith(("FAIL", "ERROR"))
    text = lambda value: f"{value:.4f} ms" if value is not None else ""
    rows.append((label, figure or text(ms), text(reference_ms), ratio_text, goal, result))

for name in names:
    if name == "BM_RecordedKey" and name in counters:
        # What --record adds to a key, timed in the same iterations as the keys without it.
        us = counters[name]["us_per_key"]
        add("a key with --record, over one without", None, None, f"{counters[name]['record_ratio']:.2f} x the run",
            "< 50 us per key", "pass" if us < 50 else "FAIL", f"{us:.1f} us")
        continue
    if name in errors:
        add(name, None, None, "", "", "ERROR: " + errors[name])
        continue
    if name.startswith("BM_PlayWithHistory/"):
        # A run through the history, timed in the same iterations as the run without one.
        run = counters[name]
        per_answer = run["bytes_per_answer"]
        add(f"--play through the history ({name.split('/')[1]}), over the run without", None, None,
            f"{run['history_ratio']:.2f} x the run", "<= 8 bytes an answer", "pass" if per_answer <= 8 else "FAIL",
            f"{per_answer:.2f} bytes an answer")
        continue
    if name == "BM_StepsBackInARow/long" and name in counters:
        lag = counters[name]["lag_after_last_s"]
        add("twenty steps back in a row at 30 a second after 10,000 keys: the last after its key", None, None, "",
            "< 0.2 s", "pass" if lag < 0.2 else "FAIL", f"{lag * 1000:.1f} ms")
        continue
    if name.startswith("BM_ShortTests/") and name in counters:
        run = counters[name]
        per_answer = run["bytes_per_answer"]
        add(f"a test every five keys: the history with its {run['resume_points']:.0f} places to restart from", None,
            None, "", "<= 8 bytes an answer", "pass" if per_answer <= 8 else "FAIL", f"{per_answer:.2f} bytes an answer")
        continue
    if name.startswith("BM_ScreenLeftAlone/"):
        kb = counters[name]["kb_an_hour"]
        add(f"{name.split('/')[1]} left alone for an hour: what the history grows by", None, None, "", "<= 1 MB",
            "pass" if kb <= 1024 else "FAIL", f"{kb:.1f} KB")
        continue
    if name == view_memory and name in counters:
        mb = counters[name]["view_mb"]
        add("wave view at 1920 x 1080: its memory", None, None, "", "< 32 MB", "pass" if mb < 32 else "FAIL",
            f"{mb:.1f} MB")
    if name in beside_plain:
        label, plain, reads, goal, meets = beside_plain[name]
        ratio = counters[name]["ratio"]
        if reads != "faster":
            ratio = 1 / ratio
        add(f"{label}, rounds beside the {plain}", medians[name], counters[name]["plain_ms"],
            f"{ratio:.1f} x {reads}", goal, "pass" if meets(ratio) else "FAIL")
    else:
        goal, meets = absolute_goals.get(name, ("", None))
        label = name + " (per pass)" if name == "BM_EditorPass" else name
        result = "" if meets is None else ("pass" if meets(medians[name]) else "FAIL")
        add(label, medians[name], None, "", goal, result)

# The browser build under Node: beside the native pattern drawn as the browser draws it, in one
# band on one thread, beside its own plain renderer, and within a frame of a 60 Hz display.
try:
    browser = min((json.loads(line) for line in open(browser_path)), key=lambda run: run["pattern_ms"])
except ValueError:
    browser = None
if browser is not None and not all(json.loads(line)["same_pixels"] for line in open(browser_path)):
    browser["same_pixels"] = False
if browser is None:
    add("pattern in the browser build (Node)", None, None, "", "", "ERROR: no figures")
elif not browser["same_pixels"]:
    add("pattern in the browser build (Node)", browser["pattern_ms"], browser["reference_ms"], "", "",
        "ERROR: the two renderers disagree on a pixel")
else:
    ms, native_ms = browser["pattern_ms"], medians.get("BM_PatternInOneBand/waves25_size400")
    if native_ms is not None:
        ratio = ms / native_ms
        add("pattern in the browser build (Node), beside native on one thread", ms, native_ms,
            f"{ratio:.1f} x native", "<= 2 x native", "pass" if ratio <= 2 else "FAIL")
    ratio = browser["reference_ms"] / ms
    add("pattern in the browser build (Node), beside its plain renderer", ms, browser["reference_ms"],
        f"{ratio:.1f} x faster", "", "")
    add("pattern in the browser build (Node), within a frame", ms, None, "", "< 16 ms",
        "pass" if ms < 16 else "FAIL")

report = open(time_path).read()
rss_kb = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", report).group(1))
clock = re.search(r"Elapsed \(wall clock\) time.*: ([\d:.]+)", report).group(1)
wall_s = 0.0
for part in clock.split(":"):
    wall_s = wall_s * 60 + float(part)
rss_mb = rss_kb / 1024
add(f"wave-simulator --play, {tests} tests: wall time", None, None, "", "", "", f"{wall_s * 1000:.0f} ms")
add(f"wave-simulator --play, {tests} tests: peak memory", None, None, "", "< 20 MB",
    "pass" if rss_mb < 20 else "FAIL", f"{rss_mb:.1f} MB")

def gif_rounds(path, how):
    rounds = [tuple(map(float, line.split())) for line in open(path)]
    plain_s = statistics.median(plain for plain, _ in rounds)
    gif_s = statistics.median(gif for _, gif in rounds)
    ratio = statistics.median(gif / plain for plain, gif in rounds)
    add(f"wave-simulator --play, {tests} tests of 25 waves, with --gif, rounds beside the run without{how}", None,
        None, f"{ratio:.2f} x the run", "<= 3 x the run", "pass" if ratio <= 3 else "FAIL",
        f"{gif_s * 1000:.0f} ms (without: {plain_s * 1000:.0f} ms)")


gif_rounds(gif_path, "")
gif_rounds(gif_one_core_path, ", both on one core")

first_picture = re.search(r"median ([\d.]+) ms of (\d+) starts", open(first_picture_path).read())
if first_picture is None:
    add("the window, start to first picture", None, None, "", "< 40 ms",
        "ERROR: " + open(first_picture_path).read().strip().replace("\n", " ")[-200:])
else:
    ms = float(first_picture.group(1))
    add(f"the window, start to first picture, median of {first_picture.group(2)} starts", ms, None, "", "< 40 ms",
        "pass" if ms < 40 else "FAIL")

# The 3D view at the defaults, in a window and fullscreen: the program's share of a core, and the
# X server's beside it with a goal of its own.
idle = open(idle_path).read()
for state in ("3D view, defaults, in a window", "3D view, defaults, fullscreen"):
    row = re.search(r"\| " + re.escape(state) + r" +\| +([\d.]+)% \| < (\d+)% \| +([\d.]+)% \| +< ([\d.]+)% \|", idle)
    if row is None:
        add(f"the window waiting, {state}", None, None, "", "< 3 %",
            "ERROR: " + idle.strip().replace("\n", " ")[-200:])
        continue
    program, goal, x_server, x_goal = (float(v) for v in row.groups())
    add(f"the window waiting, {state}: the program / the X server", None, None, "",
        f"< {goal:g} % / < {x_goal:g} %", "pass" if program < goal and x_server < x_goal else "FAIL",
        f"{program:.1f} % / {x_server:.1f} %")

pointer = open(pointer_path).read()
for what in ("a jump of 100 columns", "a drag's moves 10 ms apart"):
    found = re.search(re.escape(what) + r".*: median ([\d.]+) ms of (\d+) \(goal < ([\d.]+) ms\)", pointer)
    if found is None:
        add(f"the window's pointer, {what}, to the wave under it", None, None, "", "< 17 ms",
            "ERROR: " + pointer.strip().replace("\n", " ")[-200:])
        continue
    ms, count, goal = float(found.group(1)), found.group(2), float(found.group(3))
    add(f"the window's pointer, {what}, to the wave under it, median of {count}", ms, None, "", f"< {goal:g} ms",
        "pass" if ms < goal else "FAIL")

step_back_rows = [line.split("|")[1:-1] for line in open(step_back_path) if line.startswith("| window")]
if not step_back_rows:
    add("the window, steps back after 10,000 keys", None, None, "", "< 80 ms",
        "ERROR: " + open(step_back_path).read().strip().replace("\n", " ")[-200:])
for label, figure, goal, result in step_back_rows:
    add(label.strip(), None, None, "", goal.strip(), "pass" if result.strip() == "pass" else "FAIL", figure.strip())

print("| Benchmark | Median | Reference | Ratio | Goal | Result |")
print("|---|---:|---:|---|---|---|")
for row in rows:
    print("| " + " | ".join(row) + " |")
sys.exit(1 if failed else 0)
EOF
