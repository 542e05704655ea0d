#!/usr/bin/env bash
# Builds the benchmarks and the program in Release (the release build of CMakePresets.json, in
# build/), runs every benchmark and a long headless run of the program, and prints one markdown
# table of the results against their goals.
#
# Exits 1 when a goal is missed or a benchmark finds a wrong picture, so that it can gate a change.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$repo/build
"$repo/scripts/ensure_packages.sh" time
"$repo/scripts/build.sh" release wave_bench wave-simulator >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build_dir/bench/wave_bench" --benchmark_format=json --benchmark_repetitions=5 \
    --benchmark_report_aggregates_only=true >"$work/bench.json"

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

python3 - "$work/bench.json" "$work/time.txt" "$tests" <<'EOF'
import json
import re
import sys

bench_path, time_path, tests = sys.argv[1], sys.argv[2], sys.argv[3]
to_ms = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}

names, means, errors, counters = {}, {}, {}, {}
for run in json.load(open(bench_path))["benchmarks"]:
    name = run["run_name"].removesuffix("/manual_time")
    names[name] = None
    if run.get("error_occurred"):
        errors[name] = run["error_message"]
    elif run.get("aggregate_name") == "mean":
        means[name] = run["real_time"] * to_ms[run["time_unit"]]
        counters[name] = run

# The editor's figure is one pass; a run of the benchmark is a hundred of them.
per_pass = {"BM_EditorPass": "ms_per_pass"}
size400 = "BM_Pattern/waves25_size400"
goals = {
    size400: ("< 10 ms", lambda ms: ms < 10),
    "BM_Pattern/waves25_size1e7": (
        "<= 2 x size400",
        lambda ms: size400 in means and ms <= 2 * means[size400]),
    "BM_SurfaceFrame/level": ("< 2 ms", lambda ms: ms < 2),
    "BM_SurfaceFrame/turned": ("< 2 ms", lambda ms: ms < 2),
    "BM_EditorPass": ("< 0.2 ms per pass", lambda ms: ms < 0.2),
}

rows, failed = [], False
for name in names:
    goal, meets = goals.get(name, ("", None))
    if name in errors:
        rows.append((name, "", goal, "ERROR: " + errors[name]))
        failed = True
        continue
    ms = counters[name][per_pass[name]] if name in per_pass else means[name]
    label = name + " (per pass)" if name in per_pass else name
    result = "" if meets is None else ("pass" if meets(ms) else "FAIL")
    failed |= result == "FAIL"
    rows.append((label, f"{ms:.4f} ms", goal, result))

report = open(time_path).read()
rss_kb = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", report).group(1))
clock = re.search(r"Elapsed \(wall clock\) time.*: ([\d:.]+)", report).group(1)
wall_s = 0.0
for part in clock.split(":"):
    wall_s = wall_s * 60 + float(part)
rss_mb = rss_kb / 1024
rows.append((f"wave-simulator --play, {tests} tests: wall time", f"{wall_s * 1000:.0f} ms", "", ""))
memory_ok = rss_mb < 20
failed |= not memory_ok
rows.append((f"wave-simulator --play, {tests} tests: peak memory", f"{rss_mb:.1f} MB", "< 20 MB",
             "pass" if memory_ok else "FAIL"))

print("| Benchmark | Mean | Goal | Result |")
print("|---|---:|---|---|")
for row in rows:
    print("| " + " | ".join(row) + " |")
sys.exit(1 if failed else 0)
EOF
