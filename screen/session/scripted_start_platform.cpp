#include "screen/session/scripted_start_platform.h"

namespace {

constexpr double displayFrameSeconds = 1.0 / 60;

}  // namespace

void ScriptedStartPlatform::present(const Picture& visible) {
    inner_.present(visible);
    if (step_ < script_.size() && !shown_.matches(visible)) shown_.take(visible);
}

KeyText ScriptedStartPlatform::takeKey() {
    while (step_ < script_.size()) {
        const ScriptStep& step = script_[step_];
        switch (step.kind) {
        case ScriptStep::Kind::wait:
            for (std::int64_t i = 0; i < step.count; ++i) inner_.rest(double(step.waitHundredths) / 100.0);
            nextStep();
            break;
        case ScriptStep::Kind::shot:
            shot_(step.shotName, shown_.view());
            nextStep();
            break;
        case ScriptStep::Kind::breakKey:
            throw BreakRequested{};
        case ScriptStep::Kind::idle:
        case ScriptStep::Kind::key: {
            const bool idle = step.kind == ScriptStep::Kind::idle;
            // Lets the backend show the picture and notice Ctrl+Break or a closed window.
            inner_.rest(idle ? displayFrameSeconds : 0.0);
            KeyText answer = idle ? KeyText{} : step.keys[keyInStep_];
            if (idle || ++keyInStep_ == step.keys.size()) {
                keyInStep_ = 0;
                if (++repeatsDone_ == step.count) nextStep();
            }
            return answer;
        }
        }
    }
    return inner_.takeKey();
}

void ScriptedStartPlatform::nextStep() {
    ++step_;
    repeatsDone_ = 0;
    keyInStep_ = 0;
}
