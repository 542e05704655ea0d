#!/usr/bin/env bash
# Builds everything and runs every test: the suite and the check of the folders' layers in a release
# build, the real window under Xvfb, the browser version in headless Chromium, the suite and the
# window again under AddressSanitizer and UndefinedBehaviorSanitizer, the key script parser fuzzer,
# then the Debian package and the check that the scripts install every outside program that the
# stages run. Each build is one of CMakePresets.json's, made by scripts/build.sh.
#
#   ./test.sh [STAGE...]    the stages named (release window browser sanitize sanitize-window fuzz
#                           package), else all
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc)
((jobs <= 8)) || jobs=8

# Every stage runs with tests/setup/program_log.c preloaded, which logs each program that the
# stage's processes start to build-programs/STAGE.log; the package stage checks what the stages of
# this run logged. test.sh starts again with it, so that its own commands are logged too.
programs=$PWD/build-programs
if [ "${WAVE_PROGRAM_LOG:-}" != "$programs/test.log" ]; then
    tests/setup/build_program_log.sh "$programs"
    rm -f "$programs"/*.log
    LD_PRELOAD=$programs/program_log.so${LD_PRELOAD:+:$LD_PRELOAD} WAVE_PROGRAM_LOG=$programs/test.log \
        WAVE_PROGRAM_CHAIN=$PWD/test.sh exec "$PWD/test.sh" "$@"
fi

release() {
    echo "== release build and tests"
    scripts/build.sh release
    ctest --preset release -j"$jobs"
    echo "== the sources as .clang-format lays them out"
    scripts/ensure_packages.sh clang-format git
    git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
    echo "formatting: every source as clang-format lays it out"
    echo "== the folders' layers: includes and links only where tests/setup/layers.txt allows"
    tests/setup/check_layers.py
}

window() {
    echo "== the real window under Xvfb, typed into with xdotool"
    scripts/build.sh release
    tests/window/run_window_tests.sh build/wave-simulator
    tests/window/run_guide_tests.sh build/wave-simulator
    tests/window/run_pointer_tests.sh build/wave-simulator
    tests/window/run_view_tests.sh build/wave-simulator
    tests/window/run_ruler_tests.sh build/wave-simulator
    tests/window/run_marks_tests.sh build/wave-simulator
    echo "== sessions in the window: records replayed, --keys, GIF recording"
    tests/session/run_session_window_tests.sh build/wave-simulator
}

browser() {
    echo "== browser version in headless Chromium"
    scripts/build.sh release
    tests/web/run_browser_test.sh build/wave-simulator
}

sanitize() {
    echo "== the same tests under AddressSanitizer and UndefinedBehaviorSanitizer"
    scripts/build.sh sanitize
    ctest --preset sanitize -j"$jobs"
}

# The window's end-to-end tests with the sanitized program, fewer quits in a row than in the window
# stage. LeakSanitizer leaves out only the D-Bus library's own leak (see lsan_suppressions.txt).
sanitize-window() {
    echo "== the real window once more, under AddressSanitizer and UndefinedBehaviorSanitizer"
    scripts/build.sh sanitize
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        LSAN_OPTIONS="suppressions=$PWD/tests/window/lsan_suppressions.txt:print_suppressions=0" \
        QUIT_ROUNDS=3 tests/window/run_window_tests.sh build-sanitize/wave-simulator
}

fuzz() {
    echo "== key script parser fuzzing"
    scripts/build.sh fuzz
    local corpus findings status=0
    corpus=$(mktemp -d)
    findings=build-fuzz/findings
    rm -rf "$findings"
    mkdir -p "$findings"
    cp fuzz/corpus/* "$corpus"/
    # Every corpus entry once first, each within the time limit (long tokens among them), then the search.
    build-fuzz/key_script_fuzzer -timeout=5 -artifact_prefix="$findings/" fuzz/corpus/* >"$findings/log.txt" 2>&1 &&
        build-fuzz/key_script_fuzzer -max_total_time="${FUZZ_SECONDS:-30}" -timeout=5 -print_final_stats=1 \
            -artifact_prefix="$findings/" "$corpus" >>"$findings/log.txt" 2>&1 || status=$?
    rm -rf "$corpus"
    if [ $status -ne 0 ]; then
        tail -n 30 "$findings/log.txt"
        echo "fuzzing: FAILED (status $status); the failing input and the whole log are in $findings/"
        return 1
    fi
    local runs
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$findings/log.txt")
    echo "fuzzing: passed, ${runs:-?} inputs in ${FUZZ_SECONDS:-30} s, nothing found"
}

package() {
    scripts/build.sh release
    packaging/run_package_tests.sh build
}

stages=("$@")
[ ${#stages[@]} -gt 0 ] || stages=(release window browser sanitize sanitize-window fuzz package)
for stage in "${stages[@]}"; do
    case $stage in
    release | window | browser | sanitize | sanitize-window | fuzz | package) WAVE_PROGRAM_LOG=$programs/$stage.log "$stage" ;;
    *)
        echo "test.sh: no stage '$stage' (release window browser sanitize sanitize-window fuzz package)" >&2
        exit 2
        ;;
    esac
done
