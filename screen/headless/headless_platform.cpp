/*
 * Plays a key script against the program. Each poll works through the script from step_: waits and
 * shots are carried out on the way, and the first key or idle step answers the poll. The same
 * position tells present() whether a picture is worth keeping, and the count of answered polls
 * dates the guides. Time is kept in whole hundredths, so repeated readings add up without drift.
 */
#include "screen/headless/headless_platform.h"

#include <algorithm>
#include <cmath>

#include "screen/png/picture_png.h"

namespace {

constexpr auto hundredthsPerDay = static_cast<std::int64_t>(secondsPerDay) * 100;

}  // namespace

HeadlessPlatform::HeadlessPlatform(KeyScript script, std::string shotsDirectory,
                                   double clockStartSeconds)
    : script_(std::move(script)),
      shotsDirectory_(std::move(shotsDirectory)),
      clockHundredths_(static_cast<std::int64_t>(std::llround(clockStartSeconds * 100)) % hundredthsPerDay) {}

// A copy costs more than most polls, so only a picture that a shot will write is kept.
void HeadlessPlatform::present(const Picture& visible) {
    if (shotBeforeNextKey()) shown_.emplace(visible);
}

bool HeadlessPlatform::shotBeforeNextKey() const {
    const std::vector<ScriptStep>& steps = script_.steps();
    for (std::size_t at = step_; at < steps.size(); ++at) {
        if (steps[at].kind == ScriptStep::Kind::shot) return true;
        // Waits are passed over because they answer no poll; a key, idle or break step ends the
        // search.
        if (steps[at].kind != ScriptStep::Kind::wait) return false;
    }
    return false;
}

KeyText HeadlessPlatform::takeKey() {
    const std::vector<ScriptStep>& steps = script_.steps();
    while (step_ < steps.size()) {
        const ScriptStep& step = steps[step_];
        switch (step.kind) {
        case ScriptStep::Kind::wait: {
            // Both factors are reduced to less than a day first. The result modulo a day is the
            // same, and the product stays far inside 64 bits.
            const std::int64_t repeats = step.count % hundredthsPerDay;
            clockHundredths_ = (clockHundredths_ + repeats * (step.waitHundredths % hundredthsPerDay)) % hundredthsPerDay;
            // Held below any overflow: no script runs for 10^16 seconds.
            elapsedHundredths_ = std::min(elapsedHundredths_ + std::int64_t{step.count} * step.waitHundredths, std::int64_t{1} << 60);
            nextStep();
            break;
        }
        case ScriptStep::Kind::shot:  // repeated, it would only write the same file again
            // If writing throws, step_ still points at this shot, so shotsNotTaken() lists it.
            writeShot(script_.bytes(step));
            nextStep();
            break;
        case ScriptStep::Kind::breakKey:
            // The position stays on the break, so polling again throws again.
            throw BreakRequested{};
        case ScriptStep::Kind::idle:
        case ScriptStep::Kind::keys: {
            // An idle step leaves this empty, which answers the poll with no key.
            KeyText answer;
            bool repeatDone = true;
            if (step.kind == ScriptStep::Kind::keys) {
                const std::string_view keys = script_.bytes(step);
                answer = frontKey(keys.substr(byteInStep_));
                // A key can take more than one byte, so the position moves by the size of the
                // answer. Keys "ab" with a count of 2 answer four polls, a, b, a, b, and the step
                // ends with the last.
                byteInStep_ += answer.size();
                repeatDone = byteInStep_ == keys.size();
            }
            if (repeatDone) {
                byteInStep_ = 0;
                // Relies on a count of at least 1, since the test is for equality after the
                // increment.
                if (++repeatsDone_ == step.count) nextStep();
            }
            ++polls_;
            return answer;
        }
        }
    }
    throw BreakRequested{};
}

std::vector<std::string_view> HeadlessPlatform::shotsNotTaken() const {
    std::vector<std::string_view> names;
    const std::vector<ScriptStep>& steps = script_.steps();
    for (std::size_t i = step_; i < steps.size(); ++i) {
        if (steps[i].kind == ScriptStep::Kind::shot) names.push_back(script_.bytes(steps[i]));
    }
    return names;
}

void HeadlessPlatform::nextStep() {
    ++step_;
    repeatsDone_ = 0;
    byteInStep_ = 0;
}

double HeadlessPlatform::clockSeconds() {
    const double now = double(clockHundredths_) / 100.0;
    clockHundredths_ = (clockHundredths_ + 1) % hundredthsPerDay;
    ++elapsedHundredths_;
    return now;
}

void HeadlessPlatform::writeShot(std::string_view name) const {
    // With no picture kept, no file is written. The picture is not used up, so two shots in a row
    // under different names show the same one.
    if (shown_) writePicturePng(shown_->view(), shotsDirectory_ + "/" + std::string(name) + ".png");
}

void HeadlessPlatform::showGuide(const ScreenGuide& guide) {
    if (!keepsHistory_) guides_.clear();
    // Stamped with the number of polls answered so far, which is the index of the next poll. That
    // number never falls, so the list stays sorted for guideAtPoll().
    guides_.push_back({polls_, guide});
}

const ScreenGuide& HeadlessPlatform::guide() const {
    static const ScreenGuide none;
    // Use the reference before the next showGuide(), which may clear the list.
    return guides_.empty() ? none : guides_.back().guide;
}

const ScreenGuide& HeadlessPlatform::guideAtPoll(std::int64_t poll) const {
    static const ScreenGuide none;
    // Finds the first guide that starts after the poll; the one before it was in force. With
    // guides from polls 0, 3 and 3, poll 2 gets the first and poll 3 the last. Without history
    // only the newest guide can be found.
    const auto after = std::upper_bound(guides_.begin(), guides_.end(), poll,
                                        [](std::int64_t p, const GuideFromPoll& g) { return p < g.firstPoll; });
    return after == guides_.begin() ? none : std::prev(after)->guide;
}
