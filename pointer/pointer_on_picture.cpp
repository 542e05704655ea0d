#include "pointer/pointer_on_picture.h"

#include <algorithm>
#include <utility>

#include "pointer/pointer_probe.h"
#include "pointer/view_readings.h"

ProbedView probedView(const std::vector<GuideWave>& waves, WaveViewStyle style, const WaveViewFrame& frame) {
    return {waves, style, &frame, style.look == WaveLook::steady ? loudestAmplitude(frame) : 0};
}

PointerSent PointerOnPicture::moved(PicturePoint at, bool buttonHeld) {
    at_ = at;
    if (!buttonHeld) return {};
    return inGesture(Gesture::press, keys_.drag(at));
}

PointerSent PointerOnPicture::pressed(PicturePoint at, double seconds) {
    at_ = at;
    gesture_ = Gesture::none;
    return inGesture(Gesture::press, keys_.press(at, seconds));
}

PointerSent PointerOnPicture::released(double seconds) {
    PointerSent sent = inGesture(Gesture::press, keys_.release(seconds));
    gesture_ = Gesture::none;
    return sent;
}

PointerSent PointerOnPicture::wheel(double up, double right, PointerModifiers modifiers, double seconds) {
    if (seconds - lastWheel_ > wheelBurstGap || seconds < lastWheel_) gesture_ = Gesture::none;
    lastWheel_ = seconds;
    return inGesture(Gesture::wheel, keys_.wheel(up, right, modifiers));
}

PointerSent PointerOnPicture::act(const PointerEvent& event) {
    switch (event.kind) {
        case PointerEvent::Kind::moved:
            return moved(event.at, event.buttonHeld);
        case PointerEvent::Kind::pressed:
            return pressed(event.at, event.seconds);
        case PointerEvent::Kind::released:
            return released(event.seconds);
        case PointerEvent::Kind::wheel:
            return wheel(event.up, event.right, event.modifiers, event.seconds);
    }
    return {};
}

bool PointerOnPicture::leavesTapReach(const std::vector<PointerEvent>& group) const {
    // Only where a tap goes on: elsewhere a move that came back matters no more than its end.
    if (!group.back().buttonHeld || keys_.guide().pointer.use != GuidePointer::Use::anyKey) return false;
    // The press the moves follow: the group's last, or else the one already acted on.
    std::optional<PicturePoint> from = keys_.tapStart();
    auto after = group.begin();
    for (auto e = group.begin(); e != group.end(); ++e) {
        if (e->kind == PointerEvent::Kind::pressed) {
            from = e->at;
            after = e + 1;
        }
    }
    if (!from) return false;
    const auto beyond = [&](const PointerEvent& e) {
        return e.kind == PointerEvent::Kind::moved && beyondTapReach(*from, e.at);
    };
    return std::find_if(after, group.end(), beyond) == group.end() - 1;
}

void PointerOnPicture::hold(const PointerEvent& event, bool startGroup) {
    if (startGroup || held_.empty()) held_.emplace_back();
    std::vector<PointerEvent>& group = held_.back();
    // Of moves one after another only the last place counts: each is reached from where the keys
    // before it leave the wave, and a turn of the 3D view adds up the same. But the first move that
    // takes a press out of a tap's reach stays, or a press that went out and came back before
    // the moves were acted on would go on as a tap.
    const bool sameMove = !group.empty() && event.kind == PointerEvent::Kind::moved &&
                          group.back().kind == PointerEvent::Kind::moved && group.back().buttonHeld == event.buttonHeld;
    if (sameMove && !leavesTapReach(group)) {
        group.back() = event;
    } else {
        group.push_back(event);
    }
}

std::vector<PointerSent> PointerOnPicture::actOnHeld() {
    std::vector<PointerSent> sent;
    if (held_.empty()) return sent;
    const std::vector<PointerEvent> group = std::move(held_.front());
    held_.pop_front();
    for (const PointerEvent& event : group) sent.push_back(act(event));
    return sent;
}

PointerSent PointerOnPicture::inGesture(Gesture gesture, std::vector<KeyText> keys) {
    if (gesture_ != gesture) {
        gesture_ = gesture;
        gestureSent_ = false;
    }
    PointerSent sent{std::move(keys), gestureSent_};
    // A press that sends nothing leaves the flag clear, so the first key of its drag starts the
    // step.
    if (!sent.keys.empty()) gestureSent_ = true;
    return sent;
}

bool PointerOnPicture::took(bool ours, bool marked) {
    // If a typed key B is taken between our keys A and C, C starts a step of its own although it
    // was marked, and a marked D of ours right after C continues it.
    const bool continues = marked && (!ours || lastTakenOurs_);
    lastTakenOurs_ = ours;
    if (ours) keys_.tookKey();
    return continues;
}

std::optional<std::string> PointerOnPicture::newProbe() {
    std::string probe;
    const std::optional<PicturePixel> pixel = pixelUnder(at_);
    if (view_ && view_->frame && pixel) {
        probe = viewProbeLine(view_->waves, view_->style, *view_->frame, view_->loudest, *pixel);
    } else if (picture_) {
        probe = probeLine(keys_, at_, *picture_);
    }
    if (probe == probe_) return std::nullopt;
    probe_ = std::move(probe);
    return probe_;
}

std::vector<ViewMark> PointerOnPicture::viewMarks(const std::vector<GuideWave>& waves, bool roundSources) const {
    const std::optional<PicturePixel> pixel = pixelUnder(at_);
    if (!pixel) return {};
    return ::viewMarks(waves, pathReading(waves, roundSources, *pixel));
}

std::vector<ViewMark> PointerOnPicture::viewMarks() const {
    if (!view_) return {};
    return viewMarks(view_->waves, view_->style.roundSources);
}
