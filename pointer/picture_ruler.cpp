/*
 * Keeps a line between two picture pixels, laid by a drag or by key steps, and turns it into a
 * reading. Both ways go through the same clamping, so an end stays on the picture however far the
 * pointer or the steps go. Nothing is laid unless ruler mode is on and the last guide shown
 * carried waves, so showGuide has to come first. The wave set kept from that guide gives the keys
 * their starting place and the reading its wavelength.
 */
#include "pointer/picture_ruler.h"

#include <algorithm>
#include <utility>

#include "common/single.h"
#include "pointer/view_readings.h"
#include "screen/picture.h"

namespace {

PicturePixel clampedPixel(int x, int y) {
    return {std::clamp(x, 0, screenWidth - 1), std::clamp(y, 0, screenHeight - 1)};
}

PicturePixel pixelOf(PicturePoint at) {
    // Clamped first, so that every point, however far off, has its pixel.
    return *pixelUnder(clampedToPicture(at));
}

const GuideKey rulerClearKey{"Backspace", "clear", characterKey(keys::backspaceCode)};
constexpr const char* rulerArrowsAction = "ruler";

}  // namespace

std::optional<RulerStep> rulerStepOf(const KeyText& key, bool shift) {
    const int length = shift ? rulerLongStep : 1;
    if (key == keys::left) return RulerStep{-length, 0};
    if (key == keys::right) return RulerStep{length, 0};
    if (key == keys::up) return RulerStep{0, -length};
    if (key == keys::down) return RulerStep{0, length};
    if (key == rulerClearKey.key || key == extendedKey(keys::deleteScan)) return RulerStep{0, 0, true};
    return std::nullopt;
}

ScreenGuide guideWithRuler(const ScreenGuide& guide) {
    // The arrows keep their place where the screen lists them, so that the guide keeps its shape;
    // a screen that lists none (the pattern) is not given them, as its guide has no room to spare.
    ScreenGuide ruled = guide;
    // Clearing keys go first, so that the entry added at the end is the only one for clearing and
    // the loop below meets arrows alone.
    std::erase_if(ruled.keys, [](const GuideKey& key) {
        const std::optional<RulerStep> step = rulerStepOf(key.key, false);
        return step && step->clears;
    });
    for (GuideKey& key : ruled.keys) {
        if (rulerStepOf(key.key, false)) key.action = rulerArrowsAction;
    }
    ruled.keys.push_back(rulerClearKey);
    return ruled;
}

void PictureRuler::toggle() {
    on_ = !on_;
    ends_.reset();
    dragging_ = false;
}

void PictureRuler::showGuide(const ScreenGuide& guide) {
    waves_ = guide.waves;
    if (!waves_) {
        ends_.reset();
        dragging_ = false;
    }
}

bool PictureRuler::take(const PointerEvent& event) {
    switch (event.kind) {
        case PointerEvent::Kind::pressed:
            if (!active()) return false;
            dragging_ = true;
            // A press beside the picture is still taken, but lays nothing and leaves an earlier
            // ruler standing.
            laying_ = onPicture(event.at);
            if (laying_) ends_ = RulerEnds{pixelOf(event.at), pixelOf(event.at)};
            return true;
        case PointerEvent::Kind::moved:
            if (!dragging_) return false;
            if (laying_ && ends_) ends_->to = pixelOf(event.at);
            return true;
        case PointerEvent::Kind::released:
            if (!std::exchange(dragging_, false)) return false;
            // Ends are compared as pixels: a press at (10.2, 5.1) let go at (10.9, 5.8) is pixel
            // (10, 5) twice, and leaves no ruler.
            if (laying_ && ends_ && ends_->from == ends_->to) ends_.reset();
            return true;
        case PointerEvent::Kind::wheel:
            return false;
    }
    return false;
}

void PictureRuler::step(RulerStep step) {
    if (!active()) return;
    // A drag under way goes on being the ruler's, and lays nothing more.
    if (step.clears) {
        ends_.reset();
        // With ends_ empty but laying_ still set, an arrow pressed during the drag would lay a
        // ruler whose free end the next move pulls to the pointer.
        laying_ = false;
        return;
    }
    if (!ends_) {
        if (waves_->waves.empty()) return;
        // The check above keeps size() - 1 from wrapping round on an empty list.
        const GuideWave& wave = waves_->waves[std::min(waves_->current, waves_->waves.size() - 1)];
        const PicturePixel centre = clampedPixel(roundHalfEven(wave.x), roundHalfEven(wave.y));
        ends_ = RulerEnds{centre, centre};
    }
    ends_->to = clampedPixel(ends_->to.x + step.dx, ends_->to.y + step.dy);
}

std::string PictureRuler::reading() const {
    if (!active()) return {};
    if (!ends_) return "ruler: drag on the picture, or arrows";
    const float wavelength =
        waves_->waves.empty() ? 0 : waves_->waves[std::min(waves_->current, waves_->waves.size() - 1)].wavelength;
    return rulerText(rulerReading(ends_->from, ends_->to, wavelength));
}
