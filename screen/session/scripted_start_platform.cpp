/*
 * Plays a key script in front of another platform, then hands key polls over to it. Each takeKey()
 * runs waits and shots until a step yields an answer, so one call can pass several steps. step_,
 * repeatsDone_ and byteInStep_ hold the place in the script between calls.
 */
#include "screen/session/scripted_start_platform.h"

namespace {

constexpr double displayFrameSeconds = 1.0 / 60;

}  // namespace

void ScriptedStartPlatform::present(const Picture& visible) {
    inner_.present(visible);
    // The copy serves only shot steps, so none is made once the script has ended.
    if (step_ < script_.steps().size() && !shown_.matches(visible)) shown_.take(visible);
}

KeyText ScriptedStartPlatform::takeKey() {
    const std::vector<ScriptStep>& steps = script_.steps();
    while (step_ < steps.size()) {
        const ScriptStep& step = steps[step_];
        switch (step.kind) {
        case ScriptStep::Kind::wait:
            for (std::uint32_t i = 0; i < step.count; ++i) inner_.rest(double(step.waitHundredths) / 100.0);
            nextStep();
            break;
        case ScriptStep::Kind::shot:
            shot_(std::string(script_.bytes(step)), shown_.view());
            nextStep();
            break;
        case ScriptStep::Kind::breakKey:
            // step_ stays here, so a further poll throws again.
            throw BreakRequested{};
        case ScriptStep::Kind::idle:
        case ScriptStep::Kind::keys: {
            // Lets the backend show the picture and notice Ctrl+Break or a closed window; an empty
            // poll lasts one display frame, as the window's own do.
            KeyText answer;
            bool repeatDone = true;
            if (step.kind == ScriptStep::Kind::keys) {
                inner_.rest(0);
                const std::string_view keys = script_.bytes(step);
                // One key per poll: with one-byte keys, "ab" with a count of 2 answers a, b, a, b
                // over four calls.
                answer = frontKey(keys.substr(byteInStep_));
                byteInStep_ += answer.size();
                repeatDone = byteInStep_ == keys.size();
            } else {
                inner_.rest(displayFrameSeconds);
            }
            if (repeatDone) {
                byteInStep_ = 0;
                // An idle step finishes one repeat per poll, so a count of 3 gives three empty
                // answers.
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
    byteInStep_ = 0;
}
