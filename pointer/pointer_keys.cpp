/*
 * Turns presses, drags, releases and wheel turns into keys, chosen by the use the current guide
 * gives the pointer. Keys handed out are also queued in sent_; tookKey moves them one by one to
 * taken_, and polled drops those. expected and expectedTilt replay both lists over the guide, so
 * each gesture starts from where the keys under way will lead. This holds only if the backend
 * reports taken keys in the order they were sent, and calls polled when the guide has come to
 * include them; otherwise a key counts twice or not at all.
 */
#include "pointer/pointer_keys.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/single.h"

namespace {

using Use = GuidePointer::Use;

// A wave far off the picture (keys take a wave anywhere) comes back this many steps at a time, so
// that one event never queues millions of keys.
constexpr int mostStepsAtOnce = 1000;

// A key the guide does not give is no key to send.
void append(std::vector<KeyText>& keys, const KeyText& key, int count) {
    if (key.empty()) return;
    for (int i = 0; i < count; ++i) keys.push_back(key);
}

// count > 0 of `more`, count < 0 of `fewer`.
void appendSigned(std::vector<KeyText>& keys, int count, const KeyText& more, const KeyText& fewer) {
    // A count of 0 adds nothing. A count of 1500 sends 1000 and the rest is not remembered; for a
    // wave, the next move works out anew what is left.
    append(keys, count > 0 ? more : fewer, std::min(std::abs(count), mostStepsAtOnce));
}

// The key as the guide says the editor reads it: an arrow moves the current wave by its step, the
// pick makes the next wave current.
void applyKey(GuidePointer& waves, const KeyText& key) {
    // Without waves there is no centre to index and the remainder below would divide by zero; an
    // empty key would match any arrow the guide leaves empty.
    if (waves.centres.empty() || key.empty()) return;
    GuidePoint& centre = waves.centres[waves.current];
    const double step = waves.step;
    const GuideArrows& arrows = waves.arrows;
    if (key == arrows.left) centre.x = toSingle(double(centre.x) - step);
    if (key == arrows.right) centre.x = toSingle(double(centre.x) + step);
    if (key == arrows.up) centre.y = toSingle(double(centre.y) - step);
    if (key == arrows.down) centre.y = toSingle(double(centre.y) + step);
    if (key == waves.pick) waves.current = (waves.current + 1) % waves.centres.size();
}

// The arrow keys whose whole steps take the current wave nearest to the pixel under the pointer,
// where a wave put there is drawn; halves go to the even number, as the program's conversions do.
std::vector<KeyText> arrowsTo(const GuidePointer& waves, PicturePoint at) {
    std::vector<KeyText> keys;
    const double step = waves.step;
    // Written as a negation so that a NaN step is turned away along with zero and negative ones,
    // before the divisions.
    if (waves.centres.empty() || !(step > 0)) return keys;
    const GuidePoint from = waves.centres[waves.current];
    const GuideArrows& arrows = waves.arrows;
    // With a step of 4, a wave at x = 100 and the pointer at 110.7, the pixel is 110 and 10 / 4 =
    // 2.5 rounds to 2: two arrows right, to 108.
    appendSigned(keys, roundHalfEven((std::floor(at.x) - from.x) / step), arrows.right, arrows.left);
    appendSigned(keys, roundHalfEven((std::floor(at.y) - from.y) / step), arrows.down, arrows.up);
    return keys;
}

// Four rows away counts as 4.8 columns, within pickRadius; six rows count as 7.2, outside it.
double distanceInColumns(GuidePoint centre, PicturePoint at) {
    return std::hypot(at.x - centre.x, (at.y - centre.y) * rowHeightInColumns);
}

}  // namespace

void PointerKeys::showGuide(const ScreenGuide& guide) {
    // A press or a part notch begun under one use means nothing under another. With the same use
    // they stay, so a drag goes on while its own keys bring new guides.
    if (guide.pointer.use != guide_.pointer.use) {
        pressed_ = false;
        tapSince_.reset();
        wheelLeft_ = 0;
    }
    guide_ = guide;
}

void PointerKeys::polled() {
    taken_.clear();
}

void PointerKeys::tookKey() {
    if (sent_.empty()) return;
    // The key is not dropped yet: until the next poll the guide does not show what it did.
    taken_.push_back(sent_.front());
    sent_.pop_front();
}

GuidePointer PointerKeys::expected() const {
    GuidePointer waves = guide_.pointer;
    // Taken keys are older, so they go first; order matters, as a pick changes which wave the
    // arrows after it move.
    for (const KeyText& key : taken_) applyKey(waves, key);
    for (const KeyText& key : sent_) applyKey(waves, key);
    return waves;
}

std::optional<PressTarget> PointerKeys::pressTarget(PicturePoint at) const {
    const GuidePointer waves = expected();
    if (waves.use != Use::moveWaves || waves.centres.empty() || !onPicture(at)) return std::nullopt;
    // The nearest centre within reach; of centres in one place, the first after the current wave.
    const std::size_t count = waves.centres.size();
    std::optional<std::size_t> nearest;
    double nearestDistance = std::numeric_limits<double>::infinity();
    // The current wave comes last: with wave 1 of three current, the order is 2, 0, 1. As only a
    // smaller distance replaces the nearest, repeated presses on a stack of waves go through it in
    // turn.
    for (std::size_t k = 1; k <= count; ++k) {
        const std::size_t wave = (waves.current + k) % count;
        const double distance = distanceInColumns(waves.centres[wave], at);
        if (distance <= pickRadius && distance < nearestDistance) {
            nearest = wave;
            nearestDistance = distance;
        }
    }
    if (nearest) return PressTarget{*nearest, true, waves.centres[*nearest]};
    // Replaying the arrows on a copy gives the place whole steps reach, which may lie beside the
    // pointer.
    GuidePointer moved = waves;
    for (const KeyText& key : arrowsTo(waves, at)) applyKey(moved, key);
    return PressTarget{waves.current, false, moved.centres[waves.current]};
}

std::vector<KeyText> PointerKeys::press(PicturePoint at, double seconds) {
    if (!onPicture(at)) return {};
    pressed_ = true;
    switch (guide_.pointer.use) {
        case Use::anyKey:
            dragFrom_ = at;
            // No key yet: release decides whether this was a tap.
            tapSince_ = seconds;
            return {};
        case Use::moveWaves: {
            const std::optional<PressTarget> target = pressTarget(at);
            if (!target) return {};
            if (!target->picked) return moveWaveTo(at);
            const GuidePointer waves = expected();
            const std::size_t count = waves.centres.size();
            std::vector<KeyText> keys;
            // The pick only goes forward, so the way may lead round the end: from wave 3 of five
            // to wave 1 takes (1 + 5 - 3) % 5 = 3 picks. Adding count first keeps the unsigned
            // difference from wrapping.
            append(keys, waves.pick, static_cast<int>((target->wave + count - waves.current) % count));
            return sent(keys);
        }
        case Use::turnSurface:
            dragFrom_ = at;
            return {};
        case Use::none:
            break;
    }
    pressed_ = false;
    return {};
}

std::vector<KeyText> PointerKeys::drag(PicturePoint at) {
    if (!pressed_) return {};
    // Once out of reach the tap is gone for good, even if the pointer comes back.
    if (tapSince_ && beyondTapReach(dragFrom_, at)) tapSince_.reset();
    if (guide_.pointer.use == Use::moveWaves) return moveWaveTo(clampedToPicture(at));
    if (guide_.pointer.use != Use::turnSurface) return {};
    const int across = static_cast<int>(std::trunc((at.x - dragFrom_.x) / surfaceDragStep));
    const int down = static_cast<int>(std::trunc((at.y - dragFrom_.y) * rowHeightInColumns / surfaceDragStep));
    // The start moves on by the whole steps alone, so slow drags add up: 60 columns make two steps
    // of 26.67 and leave 6.67 for the next event.
    dragFrom_.x += across * surfaceDragStep;
    dragFrom_.y += down * surfaceDragStep / rowHeightInColumns;
    const GuidePointer& pointer = guide_.pointer;
    // Down tilts back: the tilt stops at the limits, or where it stood outside them, and a drag
    // back moves it again at once.
    int tilts = down;
    if (pointer.step > 0) {
        const double tilt = expectedTilt(), limit = pointer.tiltLimit;
        const double wanted = tilt - down * double(pointer.step);
        // With a step of 15, a limit of 60 and a tilt of -30, three steps down want -75 but are
        // kept at -60, so two keys go out. dragFrom_ has already moved by all three, hence no
        // slack on the way back.
        const double kept = std::clamp(wanted, std::min(-limit, tilt), std::max(limit, tilt));
        tilts = static_cast<int>(std::trunc((tilt - kept) / double(pointer.step)));
    }
    std::vector<KeyText> keys;
    appendSigned(keys, across, pointer.arrows.right, pointer.arrows.left);
    appendSigned(keys, tilts, pointer.arrows.down, pointer.arrows.up);
    return sent(keys);
}

// Applies no limit itself, since drag cuts its steps to the limit before sending them.
double PointerKeys::expectedTilt() const {
    const GuidePointer& pointer = guide_.pointer;
    double tilt = pointer.tilt;
    const auto apply = [&](const KeyText& key) {
        if (key == pointer.arrows.up) tilt += double(pointer.step);
        if (key == pointer.arrows.down) tilt -= double(pointer.step);
    };
    std::for_each(taken_.begin(), taken_.end(), apply);
    std::for_each(sent_.begin(), sent_.end(), apply);
    return tilt;
}

bool beyondTapReach(PicturePoint from, PicturePoint to) {
    return std::hypot(to.x - from.x, (to.y - from.y) * rowHeightInColumns) > tapReach;
}

std::vector<KeyText> PointerKeys::release(double seconds) {
    pressed_ = false;
    // The last condition refuses a release timed before its press.
    const bool tapped = tapSince_ && seconds - *tapSince_ <= longestTap && seconds >= *tapSince_;
    tapSince_.reset();
    if (!tapped || guide_.pointer.use != Use::anyKey || guide_.keys.empty()) return {};
    return sent({guide_.keys.front().key});
}

std::vector<KeyText> PointerKeys::wheel(double up, double right, PointerModifiers modifiers) {
    const GuidePointer& pointer = guide_.pointer;
    // Super goes before Shift, and a modifier for which the guide gives no wheel falls through to
    // the next choice.
    const GuideWheel& wheel = modifiers.super && !pointer.superWheel.empty()   ? pointer.superWheel
                              : modifiers.shift && !pointer.shiftWheel.empty() ? pointer.shiftWheel
                                                                               : pointer.wheel;
    if (wheel.empty()) return {};
    const double turn = std::abs(up) >= std::abs(right) ? up : -right;
    // An infinite or NaN turn would stay in wheelLeft_ and spoil every later one.
    if (!std::isfinite(turn)) return {};
    wheelLeft_ += turn;
    // Fine turns add up: three of 0.4 make 1.2, which sends one notch and keeps 0.2.
    const int notches = static_cast<int>(std::trunc(wheelLeft_));
    wheelLeft_ -= notches;
    std::vector<KeyText> keys;
    appendSigned(keys, notches, wheel.up, wheel.down);
    return sent(keys);
}

PointerShape PointerKeys::shape(PicturePoint at) const {
    // A held drag keeps its shape when it leaves the picture.
    if (!onPicture(at) && !pressed_) return PointerShape::plain;
    switch (guide_.pointer.use) {
        case Use::anyKey:
            return PointerShape::click;
        case Use::moveWaves:
            return PointerShape::move;
        case Use::turnSurface:
            return pressed_ ? PointerShape::grabbing : PointerShape::grab;
        case Use::none:
            break;
    }
    return PointerShape::plain;
}

std::vector<KeyText> PointerKeys::moveWaveTo(PicturePoint at) {
    return sent(arrowsTo(expected(), at));
}

std::vector<KeyText> PointerKeys::sent(std::vector<KeyText> keys) {
    // Every key handed out passes through here, so the caller must send them all, in this order,
    // or expected goes astray.
    sent_.insert(sent_.end(), keys.begin(), keys.end());
    return keys;
}
