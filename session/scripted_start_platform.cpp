/*
 * Answers the program's calls for input, time and rest from a script, and hands them on to the
 * inner backend once the cursor is finished. The script is run through once beforehand to find
 * where its clock ends, which gives the shift added to each scripted reading. Only takeInput moves
 * the member cursor on, so a wait or a clock setting takes effect when the program next asks for
 * input.
 */
#include "session/scripted_start_platform.h"

#include <cmath>

namespace {

// Where the script's clock stands once its waits and <clock>s have all been met, started at 0. A
// <break> ends the script, as it ends the program.
std::int64_t scriptEndHundredths(const KeyScript& script) {
    KeyScriptCursor cursor(script);
    ScriptClock clock(0);
    for (ScriptAction action = cursor.next();
         action.kind != ScriptAction::Kind::end && action.kind != ScriptAction::Kind::breakKey;
         action = cursor.next()) {
        if (action.kind == ScriptAction::Kind::wait) clock.waited(action.count, action.hundredths);
        if (action.kind == ScriptAction::Kind::clock) clock.set(action.hundredths);
    }
    return clock.hundredths();
}

}  // namespace

ScriptedStartPlatform::ScriptedStartPlatform(SessionSource& inner, KeyScript script, Shot shot,
                                             std::function<void()> played)
    : SessionFilter(inner), cursor_(std::move(script)), shot_(std::move(shot)), played_(std::move(played)) {
    const double now = inner_.clockSeconds();
    const std::int64_t nowHundredths = std::isfinite(now) ? std::llround(now * 100) % ScriptClock::hundredthsPerDay : 0;
    const std::int64_t end = scriptEndHundredths(cursor_.script());
    // With the backend at 08:00 and a script that ends at 20:00, the shift is 12 hours, and the
    // script's 19:59 reads as 07:59. The day added first keeps the difference from going negative.
    shiftHundredths_ = (nowHundredths - end + ScriptClock::hundredthsPerDay) % ScriptClock::hundredthsPerDay;
    tellIfPlayed();
}

void ScriptedStartPlatform::tellIfPlayed() {
    if (playing() || !played_) return;
    played_();
    played_ = nullptr;
}

void ScriptedStartPlatform::present(const Picture& visible) {
    inner_.present(visible);
    if (shot_ && playing()) shown_.update(visible);
}

double ScriptedStartPlatform::clockSeconds() {
    if (!playing()) return inner_.clockSeconds();
    // Whole hundredths keep the shift and the wrap at midnight exact.
    const std::int64_t read = std::llround(clock_.read() * 100);
    return double((read + shiftHundredths_) % ScriptClock::hundredthsPerDay) / 100.0;
}

void ScriptedStartPlatform::rest(double seconds) {
    if (!playing()) {
        inner_.rest(seconds);
        return;
    }
    clock_.rested();
    inner_.rest(0);
}

SessionInput ScriptedStartPlatform::takeInput() {
    constexpr KeyFacts scripted{.continuesGesture = false, .scripted = true};
    for (;;) {
        // Waits, settings and shots are used up within one call, until an action gives an input or
        // ends the script; shots in a row get the same picture.
        const ScriptAction action = cursor_.next();
        switch (action.kind) {
            case ScriptAction::Kind::wait:
                clock_.waited(action.count, action.hundredths);
                break;
            case ScriptAction::Kind::clock:
                clock_.set(action.hundredths);
                break;
            case ScriptAction::Kind::shot:
                if (shot_) shot_(std::string(action.shotName), shown_.view());
                break;
            case ScriptAction::Kind::breakKey:
                throw BreakRequested{};
            // Resting lets the backend show the picture and notice Ctrl+Break or a closed window.
            case ScriptAction::Kind::key:
                inner_.rest(0);
                tellIfPlayed();
                return {action.key, scripted, std::nullopt};
            case ScriptAction::Kind::command:
                inner_.rest(0);
                tellIfPlayed();
                return {{}, scripted, action.command};
            case ScriptAction::Kind::idle:
                inner_.rest(0);
                tellIfPlayed();
                return {{}, scripted, std::nullopt};
            case ScriptAction::Kind::end:
                // Covers a script whose last action gives no input. Later calls come this way too,
                // so next() has to keep giving end.
                tellIfPlayed();
                return inner_.takeInput();
        }
    }
}
