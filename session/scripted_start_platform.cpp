#include "session/scripted_start_platform.h"

#include "common/clock.h"

void ScriptedStartPlatform::present(const Picture& visible) {
    inner_.present(visible);
    if (shot_ && !cursor_.finished()) shown_.update(visible);
}

SessionInput ScriptedStartPlatform::takeInput() {
    constexpr KeyFacts scripted{.continuesGesture = false, .scripted = true};
    for (;;) {
        const ScriptAction action = cursor_.next();
        switch (action.kind) {
            case ScriptAction::Kind::wait:
                for (std::uint32_t i = 0; i < action.count; ++i) inner_.rest(double(action.hundredths) / 100.0);
                break;
            case ScriptAction::Kind::clock:  // a window reads its own clock
                break;
            case ScriptAction::Kind::shot:
                if (shot_) shot_(std::string(action.shotName), shown_.view());
                break;
            case ScriptAction::Kind::breakKey:
                throw BreakRequested{};
            // Resting lets the backend show the picture and notice Ctrl+Break or a closed window; an
            // empty poll lasts one display frame, as the window's own do.
            case ScriptAction::Kind::key:
                inner_.rest(0);
                return {action.key, scripted, std::nullopt};
            case ScriptAction::Kind::command:
                inner_.rest(0);
                return {{}, scripted, action.command};
            case ScriptAction::Kind::idle:
                inner_.rest(displayFrameSeconds);
                return {{}, scripted, std::nullopt};
            case ScriptAction::Kind::end:
                return inner_.takeInput();
        }
    }
}
