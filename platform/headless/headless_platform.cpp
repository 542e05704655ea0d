#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <cmath>

#include "output/picture_png.h"

HeadlessPlatform::HeadlessPlatform(KeyScript script, std::string shotsDirectory, double clockStartSeconds,
                                   std::optional<ViewShots> viewShots)
    : cursor_(std::move(script)),
      shotsDirectory_(std::move(shotsDirectory)),
      clockHundredths_(static_cast<std::int64_t>(std::llround(clockStartSeconds * 100)) % hundredthsPerDay),
      viewShots_(viewShots) {}

// A copy costs more than most polls, so only a picture that a shot will write is kept.
void HeadlessPlatform::present(const Picture& visible) {
    if (shotsDirectory_.empty() || !cursor_.shotBeforeNextKey()) return;
    shown_.emplace(visible);
    shownWaves_ = guideWaves_;
}

void HeadlessPlatform::showSessionGuide(const ScreenGuide& guide, const std::vector<CommandKey>&) {
    if (viewShots_) guideWaves_ = guide.waves;
}

SessionInput HeadlessPlatform::takeInput() {
    for (;;) {
        const ScriptAction action = cursor_.next();
        switch (action.kind) {
            case ScriptAction::Kind::wait: {
                const std::int64_t repeats = action.count % hundredthsPerDay;
                clockHundredths_ =
                    (clockHundredths_ + repeats * (action.hundredths % hundredthsPerDay)) % hundredthsPerDay;
                // Held below any overflow: no script runs for 10^16 seconds.
                elapsedHundredths_ = std::min(elapsedHundredths_ + std::int64_t{action.count} * action.hundredths,
                                              std::int64_t{1} << 60);
                break;
            }
            case ScriptAction::Kind::clock: {
                // The time a record says the window read; a setting back (a clock put back by
                // hand, the day's end) adds nothing to the time taken.
                const std::int64_t forward =
                    (action.hundredths - clockHundredths_ + hundredthsPerDay) % hundredthsPerDay;
                if (forward < hundredthsPerDay / 2) elapsedHundredths_ += forward;
                clockHundredths_ = action.hundredths;
                clockHeld_ = true;
                restedSinceReading_ = false;  // the next reading reads the time set
                break;
            }
            case ScriptAction::Kind::shot:
                writeShot(action.shotName);
                break;
            case ScriptAction::Kind::breakKey:
            case ScriptAction::Kind::end:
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
    const bool moves = !clockHeld_ || restedSinceReading_;
    restedSinceReading_ = false;
    if (clockHeld_ && moves) clockHundredths_ = (clockHundredths_ + 1) % hundredthsPerDay;
    const double now = double(clockHundredths_) / 100.0;
    if (!clockHeld_) clockHundredths_ = (clockHundredths_ + 1) % hundredthsPerDay;
    if (moves) ++elapsedHundredths_;
    return now;
}

void HeadlessPlatform::writeShot(std::string_view name) const {
    if (!shown_) return;
    const std::string path = shotsDirectory_ + "/" + std::string(name);
    writePicturePng(shown_->view(), path + ".png");
    if (viewShots_ && shownWaves_) writeViewShot(*viewShots_, *shownWaves_, shown_->view(), path + "-view.png");
}
