/*
 * Turns the steps of a parsed script into the single actions a backend carries out. A step number,
 * a repeat count and a byte offset together mark the place, and next() alone moves them. The
 * lookahead queries scan forward from the same step number and change nothing.
 */
#include "keyscript/key_script_cursor.h"

namespace {

ScriptAction of(ScriptAction::Kind kind) {
    ScriptAction action;
    action.kind = kind;
    return action;
}

}  // namespace

ScriptAction KeyScriptCursor::next() {
    using Kind = ScriptAction::Kind;
    if (finished()) return {};
    const ScriptStep& step = script_.steps()[step_];
    switch (step.kind) {
        case ScriptStep::Kind::wait: {
            ScriptAction wait = of(Kind::wait);
            // The repeats go out as one action, so a wait of 5 times 200 hundredths takes one
            // call, not five.
            wait.count = step.count;
            wait.hundredths = step.hundredths;
            nextStep();
            return wait;
        }
        case ScriptStep::Kind::clock: {  // repeated, it sets the same time again
            ScriptAction clock = of(Kind::clock);
            clock.hundredths = step.hundredths;
            nextStep();
            return clock;
        }
        case ScriptStep::Kind::shot: {  // repeated, it would only write the same file again
            ScriptAction shot = of(Kind::shot);
            // The name is a view into this cursor's script, so the cursor must outlive it.
            shot.shotName = script_.bytes(step);
            nextStep();
            return shot;
        }
        case ScriptStep::Kind::breakKey:
            return of(Kind::breakKey);
        case ScriptStep::Kind::idle:
        case ScriptStep::Kind::command:
        case ScriptStep::Kind::keys:
            break;
    }
    ScriptAction poll = of(step.kind == ScriptStep::Kind::command ? Kind::command : Kind::idle);
    poll.command = step.command;
    bool repeatDone = true;
    if (step.kind == ScriptStep::Kind::keys) {
        const std::string_view keys = script_.bytes(step);
        poll.kind = Kind::key;
        poll.key = frontKey(keys.substr(byteInStep_));
        // A key with a leading zero byte moves this by 2, others by 1: the bytes 'a', 0, 72 with
        // count 2 make four polls, the offset reaching 1 and then 3 in each round.
        byteInStep_ += poll.key.size();
        repeatDone = byteInStep_ == keys.size();
    }
    if (repeatDone) {
        byteInStep_ = 0;
        if (++repeatsDone_ == step.count) nextStep();
    }
    return poll;
}

bool KeyScriptCursor::shotBeforeNextKey() const {
    const std::vector<ScriptStep>& steps = script_.steps();
    for (std::size_t at = step_; at < steps.size(); ++at) {
        if (steps[at].kind == ScriptStep::Kind::shot) return true;
        if (steps[at].kind != ScriptStep::Kind::wait && steps[at].kind != ScriptStep::Kind::clock) return false;
    }
    return false;
}

std::vector<std::string_view> KeyScriptCursor::shotsLeft() const {
    std::vector<std::string_view> names;
    const std::vector<ScriptStep>& steps = script_.steps();
    for (std::size_t at = step_; at < steps.size(); ++at) {
        // A shot already handed out lies behind step_ and is left out; a name used by two steps
        // ahead appears twice.
        if (steps[at].kind == ScriptStep::Kind::shot) names.push_back(script_.bytes(steps[at]));
    }
    return names;
}

void KeyScriptCursor::nextStep() {
    ++step_;
    repeatsDone_ = 0;
    byteInStep_ = 0;
}
