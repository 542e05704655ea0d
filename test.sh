#!/usr/bin/env bash
# Builds everything and runs every test: the suite in a release build, the real window under Xvfb,
# the browser version in headless Chromium, the suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer, then the key script parser fuzzer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure_packages.sh g++ clang cmake make pkg-config libclang-rt-14-dev \
    libsdl2-dev libpng-dev libgtest-dev libbenchmark-dev
jobs=$(nproc)

echo "== release build and tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"

echo "== the real window under Xvfb, typed into with xdotool"
tests/window/run_window_tests.sh build/wave-simulator
tests/window/run_guide_tests.sh build/wave-simulator

echo "== browser version in headless Chromium"
tests/web/run_browser_test.sh build/wave-simulator

echo "== the same tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWAVE_SANITIZE=ON -DWAVE_BENCHMARKS=OFF >/dev/null
cmake --build build-sanitize -j"$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize --output-on-failure -j"$jobs"

echo "== key script parser fuzzing"
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWAVE_FUZZ=ON \
    -DWAVE_WITH_WINDOW=OFF -DBUILD_TESTING=OFF -DWAVE_BENCHMARKS=OFF >/dev/null
cmake --build build-fuzz -j"$jobs" --target key_script_fuzzer
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp fuzz/corpus/* "$corpus"/
build-fuzz/key_script_fuzzer -max_total_time="${FUZZ_SECONDS:-30}" -timeout=5 -print_final_stats=1 "$corpus" 2>&1 | tail -n 3
echo "fuzzing: 1 passed, 0 failed"
