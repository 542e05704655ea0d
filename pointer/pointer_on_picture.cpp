/*
 * Groups the keys of pointer events into gestures: moved, pressed and wheel pass their keys
 * through inGesture, which marks the first key as continuing once the same gesture has sent one.
 * took later settles that mark by the order in which the program really takes the keys.
 */
#include "pointer/pointer_on_picture.h"

#include <utility>

#include "pointer/pointer_probe.h"

PointerSent PointerOnPicture::moved(PicturePoint at, bool buttonHeld) {
    at_ = at;
    if (!buttonHeld) return {};
    return inGesture(Gesture::press, keys_.drag(at));
}

PointerSent PointerOnPicture::pressed(PicturePoint at) {
    at_ = at;
    gesture_ = Gesture::none;
    return inGesture(Gesture::press, keys_.press(at));
}

PointerSent PointerOnPicture::wheel(double up, double right, PointerModifiers modifiers, double seconds) {
    if (seconds - lastWheel_ > wheelBurstGap || seconds < lastWheel_) gesture_ = Gesture::none;
    lastWheel_ = seconds;
    return inGesture(Gesture::wheel, keys_.wheel(up, right, modifiers));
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
    std::string probe = picture_ ? probeLine(keys_, at_, *picture_) : std::string();
    if (probe == probe_) return std::nullopt;
    probe_ = std::move(probe);
    return probe_;
}
