#include "screen/headless/headless_platform.h"

#include <algorithm>
#include <cmath>

#include "screen/png/picture_png.h"

namespace {

constexpr auto hundredthsPerDay = static_cast<std::int64_t>(secondsPerDay) * 100;

}  // namespace

HeadlessPlatform::HeadlessPlatform(std::vector<ScriptStep> script, std::string shotsDirectory,
                                   double clockStartSeconds)
    : script_(std::move(script)),
      shotsDirectory_(std::move(shotsDirectory)),
      clockHundredths_(static_cast<std::int64_t>(std::llround(clockStartSeconds * 100)) % hundredthsPerDay) {}

// A copy costs more than most polls, so only a picture that a shot will write is kept.
void HeadlessPlatform::present(const Picture& visible) {
    if (shotBeforeNextKey()) shown_.emplace(visible);
}

bool HeadlessPlatform::shotBeforeNextKey() const {
    for (std::size_t at = step_; at < script_.size(); ++at) {
        if (script_[at].kind == ScriptStep::Kind::shot) return true;
        if (script_[at].kind != ScriptStep::Kind::wait) return false;
    }
    return false;
}

KeyText HeadlessPlatform::takeKey() {
    while (step_ < script_.size()) {
        const ScriptStep& step = script_[step_];
        switch (step.kind) {
        case ScriptStep::Kind::wait: {
            const std::int64_t repeats = step.count % hundredthsPerDay;
            clockHundredths_ = (clockHundredths_ + repeats * (step.waitHundredths % hundredthsPerDay)) % hundredthsPerDay;
            nextStep();
            break;
        }
        case ScriptStep::Kind::shot:  // repeated, it would only write the same file again
            writeShot(step.shotName);
            nextStep();
            break;
        case ScriptStep::Kind::breakKey:
            throw BreakRequested{};
        case ScriptStep::Kind::idle:
        case ScriptStep::Kind::key: {
            const bool idle = step.kind == ScriptStep::Kind::idle;
            KeyText answer = idle ? KeyText{} : step.keys[keyInStep_];
            if (idle || ++keyInStep_ == step.keys.size()) {
                keyInStep_ = 0;
                if (++repeatsDone_ == step.count) nextStep();
            }
            ++polls_;
            return answer;
        }
        }
    }
    throw BreakRequested{};
}

void HeadlessPlatform::nextStep() {
    ++step_;
    repeatsDone_ = 0;
    keyInStep_ = 0;
}

double HeadlessPlatform::clockSeconds() {
    const double now = double(clockHundredths_) / 100.0;
    clockHundredths_ = (clockHundredths_ + 1) % hundredthsPerDay;
    return now;
}

void HeadlessPlatform::writeShot(const std::string& name) const {
    if (shown_) writePicturePng(shown_->view(), shotsDirectory_ + "/" + name + ".png");
}

void HeadlessPlatform::showGuide(const ScreenGuide& guide) {
    if (!keepsHistory_) guides_.clear();
    guides_.push_back({polls_, guide});
}

const ScreenGuide& HeadlessPlatform::guide() const {
    static const ScreenGuide none;
    return guides_.empty() ? none : guides_.back().guide;
}

const ScreenGuide& HeadlessPlatform::guideAtPoll(std::int64_t poll) const {
    static const ScreenGuide none;
    const auto after = std::upper_bound(guides_.begin(), guides_.end(), poll,
                                        [](std::int64_t p, const GuideFromPoll& g) { return p < g.firstPoll; });
    return after == guides_.begin() ? none : std::prev(after)->guide;
}
