// What --record costs a key: the editor driven headless through random arrow keys, with and without
// the recorder and its file (a regular file, saved as the window saves it), timed in turn in each
// iteration so that the machine's load moves both alike. us_per_key is what the record adds to a
// key, and record_ratio the recorded run's time over the plain one's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>

#include "bench/manual_timing.h"
#include "output/growing_file.h"
#include "platform/headless/headless_platform.h"
#include "session/key_script_recorder.h"
#include "session/session_recording_platform.h"
#include "tests/support/run_to_the_end.h"

namespace {

constexpr int keysPerRun = 20000;

std::string randomArrows() {
    std::mt19937 random(20261225);
    const char* arrows[] = {"<left> ", "<right> ", "<up> ", "<down> "};
    std::string script = "x ";
    for (int i = 0; i < keysPerRun; ++i) script += arrows[random() % 4];
    return script;
}

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void BM_RecordedKey(benchmark::State& state) {
    const KeyScript script = parseKeyScript(randomArrows(), false);
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("wave-record-bench-" + std::to_string(::getpid()) + ".keys");
    double plainSeconds = 0, recordedSeconds = 0;
    for (auto _ : state) {
        HeadlessPlatform plain(script, "");
        plainSeconds += secondsTaken([&] { runToTheEnd(plain); });
        HeadlessPlatform typed(script, "");
        const double seconds = secondsTaken([&] {
            GrowingFile file(path.string());
            KeyScriptRecorder recorder(" bench", steadySeconds());
            SessionRecordingPlatform recording(
                typed, recorder, [&] { file.save(recorder.finalPart(), recorder.tail()); }, steadySeconds);
            runToTheEnd(recording);
            file.finish(recorder.finalPart(), recorder.tail());
        });
        state.SetIterationTime(seconds);
        recordedSeconds += seconds;
    }
    std::filesystem::remove(path);
    state.counters["us_per_key"] =
        benchmark::Counter((recordedSeconds - plainSeconds) * 1e6 / keysPerRun, benchmark::Counter::kAvgIterations);
    state.counters["record_ratio"] = recordedSeconds / plainSeconds;
}

}  // namespace

BENCHMARK(BM_RecordedKey)->UseManualTime()->Unit(benchmark::kMillisecond);
