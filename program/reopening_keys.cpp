#include "program/reopening_keys.h"

#include <string_view>

#include "editor/wave_set_keys.h"

namespace {

// The keys from an editor that holds the waves to each screen of a test that a link reopens. The
// mosaic reads no key: the colour key's sets it going, and the menu follows it.
std::optional<std::string_view> keysFromEditor(ScreenKind screen) {
    switch (screen) {
        case ScreenKind::editor:
            return "";
        case ScreenKind::editorHelp:
            return "?";
        case ScreenKind::addWave:
        case ScreenKind::maximumWaves:
            return "<space>";
        case ScreenKind::pattern:
            return "<esc>";
        case ScreenKind::colourKey:
            return "<esc> <enter>";
        case ScreenKind::mosaic:
        case ScreenKind::menu:
            return "<esc> <enter> <enter>";
        case ScreenKind::openingTitle:
        case ScreenKind::surfaceView:
        case ScreenKind::closingTitle:
            break;
    }
    return std::nullopt;
}

void appendKeys(std::string& script, std::string_view keys) {
    if (keys.empty()) return;
    if (!script.empty()) script += ' ';
    script += keys;
}

// Notes the screen of every guide the program gives, a replay's included, so that it names the
// screen the program stands at whenever the program waits.
class ScreenWatch final : public PlatformFilter {
public:
    ScreenWatch(Platform& inner, ScreenKind& screen) : PlatformFilter(inner), screen_(screen) {}
    void showGuide(const ScreenGuide& guide) override {
        screen_ = guide.kind;
        inner_.showGuide(guide);
    }

private:
    ScreenKind& screen_;
};

}  // namespace

std::optional<std::string> keysReopening(const WaveSet& waves, ScreenKind screen) {
    if (screen == ScreenKind::openingTitle) return "";
    const std::optional<std::string_view> fromEditor = keysFromEditor(screen);
    if (!fromEditor) return std::nullopt;
    const std::optional<std::string> building = keysBuildingWaveSet(waves);
    if (!building) return std::nullopt;
    std::string script = "x";  // past the opening title
    appendKeys(script, *building);
    appendKeys(script, *fromEditor);
    return script;
}

void ReopenableProgram::run(Platform& platform, const RunFromHere* rest) {
    // The state goes with the run, whether it ends, starts again or fails.
    struct Forget {
        const ProgramState*& state;
        ~Forget() { state = nullptr; }
    } forget{state_};
    screen_ = ScreenKind::openingTitle;
    ScreenWatch watch(platform, screen_);
    runProgram(
        watch, [this](const ProgramState& state) { state_ = &state; }, rest);
}

std::optional<std::string> ReopenableProgram::keysReopening() const {
    if (state_ == nullptr) return std::nullopt;
    return ::keysReopening(state_->waves, screen_);
}
