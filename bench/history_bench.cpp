// One step back at the end of a session: the program started again and fed the whole history but
// its last step, from the undo key to the first picture the backend is given afterwards. Sessions
// are played as a window would see them: every key followed by the polls of a few display frames
// that find nothing.
//   classroom: about 500 keys, 3 tests of 5 waves
//   long: about 10,000 keys, 20 tests of 25 waves
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "keyscript/key_script.h"
#include "platform/headless/headless_platform.h"
#include "program/run_program.h"
#include "session/history_platform.h"
#include "tests/support/run_to_the_end.h"

namespace {

// Times from the undo that it hands over to the next picture it is given.
class UndoTimer final : public SessionFilter {
public:
    explicit UndoTimer(SessionSource& inner) : SessionFilter(inner) {}
    void present(const Picture& visible) override {
        if (undoAt_ && seconds_ < 0) {
            seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - *undoAt_).count();
        }
        inner_.present(visible);
    }
    SessionInput takeInput() override {
        SessionInput input = inner_.takeInput();
        if (input.command == HistoryCommand::undo) undoAt_ = std::chrono::steady_clock::now();
        return input;
    }
    [[nodiscard]] double seconds() const { return seconds_; }

private:
    std::optional<std::chrono::steady_clock::time_point> undoAt_;
    double seconds_ = -1;
};

// Tests of `waves` waves each placed with `moves` arrow keys and a turn, then the pattern, the
// colour key, the menu and a new test; each key followed by idle polls as a window makes them.
std::string session(int tests, int waves, int moves) {
    const std::string pause = " <idle>*6 ";
    std::string script = "x" + pause;
    for (int test = 0; test < tests; ++test) {
        for (int wave = 1; wave <= waves; ++wave) {
            if (wave > 1) script += "<space>" + pause + "y" + pause;
            for (int move = 0; move < moves; ++move) script += (move % 2 == 0 ? "<right>" : "<down>") + pause;
            script += "." + pause;
        }
        script += "<esc>" + pause + "x" + pause + "x" + pause + "<idle>*60 ";
        if (test + 1 < tests) script += "n" + pause;
    }
    return script + "<right> <idle>*6 <undo> <idle>";
}

void BM_StepBack(benchmark::State& state, int tests, int waves, int moves) {
    const std::string script = session(tests, waves, moves);
    for (auto _ : state) {
        HeadlessPlatform headless(parseKeyScript(script, false), "");
        UndoTimer timer(headless);
        HistoryPlatform history(timer);
        untilBreak([&] { history.run([](Platform& program) { runProgram(program); }); });
        state.SetIterationTime(timer.seconds());
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_StepBack, classroom, 3, 5, 30)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StepBack, long, 20, 25, 18)->UseManualTime()->Unit(benchmark::kMillisecond);
