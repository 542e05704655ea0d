#include "pointer/pointer_on_picture.h"

#include "pointer/pointer_probe.h"

std::vector<KeyText> PointerOnPicture::moved(PicturePoint at, bool buttonHeld) {
    at_ = at;
    return buttonHeld ? keys_.drag(at) : std::vector<KeyText>{};
}

std::vector<KeyText> PointerOnPicture::pressed(PicturePoint at) {
    at_ = at;
    return keys_.press(at);
}

std::vector<KeyText> PointerOnPicture::wheel(double up, double right, PointerModifiers modifiers) {
    return keys_.wheel(up, right, modifiers);
}

std::optional<std::string> PointerOnPicture::newProbe() {
    std::string probe = picture_ ? probeLine(keys_, at_, *picture_) : std::string();
    if (probe == probe_) return std::nullopt;
    probe_ = std::move(probe);
    return probe_;
}
