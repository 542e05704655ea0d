/*
 * Answers a session's polls from a key script. takeInput() walks the script, moving the clock and
 * writing shots on the way, until an action answers the poll or ends the run. A shot is written
 * from what present() last kept, the picture together with the waves of the guide given before it,
 * so a guide has to come ahead of its picture.
 */
#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <cmath>

#include "output/picture_png.h"

// The clock starts on a whole hundredth: 1.236 seconds becomes 124.
HeadlessPlatform::HeadlessPlatform(KeyScript script, std::string shotsDirectory, double clockStartSeconds,
                                   std::optional<ViewShots> viewShots)
    : cursor_(std::move(script)),
      shotsDirectory_(std::move(shotsDirectory)),
      clock_(std::llround(clockStartSeconds * 100)),
      viewShots_(viewShots) {}

// A copy costs more than most polls, so only a picture that a shot will write is kept.
void HeadlessPlatform::present(const Picture& visible) {
    if (shotsDirectory_.empty() || !cursor_.shotBeforeNextKey()) return;
    shown_.emplace(visible);
    // Copied along with the picture, so that a guide given after it does not change the waves of
    // its shot.
    shownWaves_ = guideWaves_;
}

void HeadlessPlatform::showSessionGuide(const ScreenGuide& guide, const std::vector<CommandKey>&) {
    if (viewShots_) guideWaves_ = guide.waves;
}

SessionInput HeadlessPlatform::takeInput() {
    // Waits, clock settings and shots answer nothing, so one poll may carry out several of them
    // before it returns.
    for (;;) {
        const ScriptAction action = cursor_.next();
        switch (action.kind) {
            case ScriptAction::Kind::wait:
                clock_.waited(action.count, action.hundredths);
                break;
            case ScriptAction::Kind::clock:
                clock_.set(action.hundredths);
                break;
            case ScriptAction::Kind::shot:
                writeShot(action.shotName);
                break;
            case ScriptAction::Kind::breakKey:
            case ScriptAction::Kind::end:
                // Leaves before polls_ is raised, so the poll that ends the run is not counted as
                // answered.
                throw BreakRequested{};
            case ScriptAction::Kind::idle:
            case ScriptAction::Kind::key:
                ++polls_;
                return {action.key, {}, std::nullopt};
            case ScriptAction::Kind::command:
                ++polls_;
                return {{}, {}, action.command};
        }
    }
}

std::vector<std::string_view> HeadlessPlatform::shotsNotTaken() const {
    if (shotsDirectory_.empty()) return {};
    return cursor_.shotsLeft();
}

double HeadlessPlatform::clockSeconds() {
    return clock_.read();
}

void HeadlessPlatform::writeShot(std::string_view name) const {
    // A shot that comes before any picture was kept writes nothing and raises no error.
    if (!shown_) return;
    const std::string path = shotsDirectory_ + "/" + std::string(name);
    writePicturePng(shown_->view(), path + ".png");
    if (viewShots_ && shownWaves_) writeViewShot(*viewShots_, *shownWaves_, shown_->view(), path + "-view.png");
}
