// What a backend keeps of the pointer: the translation into keys, where the pointer was last, the
// picture it was last given, and the probe's line that follows from them. The window and the
// browser page hand it their events, already mapped onto the picture, and send the keys it gives.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "pointer/pointer_keys.h"
#include "screen/picture.h"

class PointerOnPicture {
public:
    // Each returns the keys to send the program.
    [[nodiscard]] std::vector<KeyText> moved(PicturePoint at, bool buttonHeld);
    [[nodiscard]] std::vector<KeyText> pressed(PicturePoint at);
    void released() { keys_.release(); }
    [[nodiscard]] std::vector<KeyText> wheel(double up, double right, PointerModifiers modifiers);
    // The pointer has left: no place, no probe.
    void gone() { at_ = {-1, -1}; }

    void showGuide(const ScreenGuide& guide) { keys_.showGuide(guide); }
    // The picture on show; it must stay where it is until the next one.
    void picture(const Picture& shown) { picture_.emplace(shown); }
    void polled() { keys_.polled(); }
    void tookKey() { keys_.tookKey(); }

    [[nodiscard]] PointerShape shape() const { return keys_.shape(at_); }
    // The probe's line if it differs from the one last given ("" for none).
    [[nodiscard]] std::optional<std::string> newProbe();

private:
    PointerKeys keys_;
    PicturePoint at_{-1, -1};
    std::optional<Picture> picture_;
    std::string probe_;
};
