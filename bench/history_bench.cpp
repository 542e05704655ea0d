// The session's history: what it costs a run, what it holds, and how long a step back takes.
//
// BM_PlayWithHistory: a --play of a session through the history, beside the same run without one,
// in turn in each iteration so that the machine's load moves both alike. history_ratio is the time
// with the history over the time without; bytes_per_answer is what the history holds on the heap
// over the answers it keeps.
//   typed: the keys of a script typed one after another (x repeated), no poll left empty
//   long: a long session played as a window would see it (below)
// BM_ScreenLeftAlone: each screen reached, then polled for an hour with nothing typed, as a window
// left alone polls at every display frame; kb_an_hour is what the history grows by meanwhile, and
// answers_kept how many answers it keeps of that hour (the polls after which the screen changed).
// BM_StepBack: one step back at the end of a session: the program started again from the latest
// start of a test and fed the answers after it, from the undo key to the first picture the
// backend is given afterwards.
// BM_StepsBackInARow: twenty steps back one after another at the end of a session, each timed as
// BM_StepBack is; lag_after_last_s is how long after the last of twenty undo keys pressed at a
// key repeat rate of 30 a second the last step lands, each step starting once both its key has come
// and the step before has landed.
// BM_ShortTests: `x <esc> x x n` over and over, a test every five keys, as many tests as the
// history could mark places to restart from: resume_points how many it keeps, bytes_per_answer
// what it holds on the heap with them (each a copy of the program's state) over the answers.
//
// Sessions are played as a window would see them: every key followed by the polls of a few display
// frames that find nothing.
//   classroom: about 500 keys, 3 tests of 5 waves
//   long: about 10,000 keys, 20 tests of 25 waves
//   very_long: about 100,000 keys, 200 tests of 25 waves
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "bench/manual_timing.h"
#include "keyscript/key_script.h"
#include "platform/headless/headless_pace.h"
#include "platform/headless/headless_platform.h"
#include "program/run_program.h"
#include "session/history_platform.h"
#include "tests/support/run_to_the_end.h"

namespace {

// Times each undo that it hands over, to the next picture it is given.
class UndoTimer final : public SessionFilter {
public:
    explicit UndoTimer(SessionSource& inner) : SessionFilter(inner) {}
    void present(const Picture& visible) override {
        if (undoAt_) {
            seconds_.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - *undoAt_).count());
            undoAt_.reset();
        }
        inner_.present(visible);
    }
    SessionInput takeInput() override {
        SessionInput input = inner_.takeInput();
        if (input.command == HistoryCommand::undo) undoAt_ = std::chrono::steady_clock::now();
        return input;
    }
    [[nodiscard]] const std::vector<double>& seconds() const { return seconds_; }

private:
    std::optional<std::chrono::steady_clock::time_point> undoAt_;
    std::vector<double> seconds_;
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
    return script;
}

std::string typed(int keys) {
    std::string script;
    for (int key = 0; key < keys; ++key) script += "x ";
    return script;
}

// The program through the history, until the script runs out.
void playThrough(HistoryPlatform& history) {
    untilBreak([&] { history.run(runProgramOrRest); });
}

void BM_PlayWithHistory(benchmark::State& state, const std::string& text) {
    const KeyScript script = parseKeyScript(text, false);
    double withSeconds = 0, withoutSeconds = 0, bytesPerAnswer = 0;
    for (auto _ : state) {
        HeadlessPlatform plain(script, "");
        HeadlessPace plainPace(plain);
        withoutSeconds += secondsTaken([&] { runToTheEnd(plainPace); });
        HeadlessPlatform headless(script, "");
        HeadlessPace pace(headless);
        HistoryPlatform history(pace);
        const double seconds = secondsTaken([&] { playThrough(history); });
        state.SetIterationTime(seconds);
        withSeconds += seconds;
        bytesPerAnswer = double(history.answers().storedBytes()) / double(history.answers().size());
    }
    state.counters["history_ratio"] = withSeconds / withoutSeconds;
    state.counters["bytes_per_answer"] = bytesPerAnswer;
}

// What the history holds once the script has run: its answers, and the bytes they take.
std::pair<std::size_t, std::size_t> historyHeld(const std::string& text) {
    HeadlessPlatform headless(parseKeyScript(text, false), "");
    HistoryPlatform history(headless);
    playThrough(history);
    return {history.answers().size(), history.answers().storedBytes()};
}

void BM_ScreenLeftAlone(benchmark::State& state, const std::string& reach) {
    const std::string anHour = " <idle>*216000";  // polls of a 60 Hz display
    std::pair<std::size_t, std::size_t> before, after;
    for (auto _ : state) {
        before = historyHeld(reach);
        state.SetIterationTime(secondsTaken([&] { after = historyHeld(reach + anHour); }));
    }
    state.counters["answers_kept"] = double(after.first) - double(before.first);
    state.counters["kb_an_hour"] = (double(after.second) - double(before.second)) / 1024;
}

// The seconds each undo at the end of the session took, the session played afresh.
std::vector<double> stepsBackTimed(const std::string& sessionScript, int undos) {
    std::string script = sessionScript + "<right> <idle>*6 ";
    for (int undo = 0; undo < undos; ++undo) script += "<undo> <idle>*6 ";
    HeadlessPlatform headless(parseKeyScript(script, false), "");
    UndoTimer timer(headless);
    HistoryPlatform history(timer);
    playThrough(history);
    return timer.seconds();
}

void BM_StepBack(benchmark::State& state, int tests, int waves, int moves) {
    const std::string script = session(tests, waves, moves);
    for (auto _ : state) state.SetIterationTime(stepsBackTimed(script, 1).at(0));
}

void BM_StepsBackInARow(benchmark::State& state, int tests, int waves, int moves) {
    const std::string script = session(tests, waves, moves);
    constexpr int undos = 20;
    constexpr double keyRepeat = 1.0 / 30;
    double lag = 0;
    for (auto _ : state) {
        const std::vector<double> steps = stepsBackTimed(script, undos);
        double landed = 0, total = 0;
        for (std::size_t step = 0; step < steps.size(); ++step) {
            landed = std::max(landed, double(step) * keyRepeat) + steps[step];
            total += steps[step];
        }
        lag = std::max(lag, landed - double(undos - 1) * keyRepeat);
        state.SetIterationTime(total);
    }
    state.counters["lag_after_last_s"] = lag;
}

std::string shortTests(int tests) {
    std::string script = "x ";
    for (int test = 0; test < tests; ++test) script += "<esc> x x n ";
    return script;
}

void BM_ShortTests(benchmark::State& state, int tests) {
    const std::string script = shortTests(tests) + "<right> <undo>";
    std::size_t points = 0, bytes = 0, answers = 0;
    for (auto _ : state) {
        HeadlessPlatform headless(parseKeyScript(script, false), "");
        HistoryPlatform history(headless);
        state.SetIterationTime(secondsTaken([&] { playThrough(history); }));
        points = history.resumePoints().kept().size();
        answers = history.answers().size();
        bytes = history.answers().storedBytes() + points * (sizeof(ResumePoints::Point) + sizeof(ProgramState));
    }
    state.counters["resume_points"] = double(points);
    state.counters["bytes_per_answer"] = double(bytes) / double(answers);
}

}  // namespace

BENCHMARK_CAPTURE(BM_PlayWithHistory, typed, typed(200000))->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlayWithHistory, long, session(20, 25, 18))->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenLeftAlone, opening_title, "")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenLeftAlone, editor, "x")->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenLeftAlone, pattern, "x <esc>")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenLeftAlone, colour_key, "x <esc> x")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenLeftAlone, menu, "x <esc> x x")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScreenLeftAlone, view3d, "x <esc> x x 3")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StepBack, classroom, 3, 5, 30)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StepBack, long, 20, 25, 18)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StepBack, very_long, 200, 25, 18)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StepsBackInARow, long, 20, 25, 18)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ShortTests, x_esc_x_x_n, 2000)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
