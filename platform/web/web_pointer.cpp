#include "platform/web/web_pointer.h"

#include <emscripten.h>

#include "platform/web/browser_key.h"
#include "pointer/pointer_probe.h"

EM_JS(void, tellPagePointer, (WebPointer * pointer), {
    if (Module["pointerReady"]) Module["pointerReady"](pointer);
});
EM_JS(void, pushPointerKeyToPage, (int code), { Module["pushPointerKey"](code); });
EM_JS(void, showProbeOnPage, (const char* text), {
    if (Module["showProbe"]) Module["showProbe"](UTF8ToString(text));
});

namespace {

enum EventKind { moved = 0, pressed = 1, released = 2, wheeled = 3, gone = 4 };

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int webPointer(WebPointer* pointer, int kind, double x, double y, double left,
                                               double top, double width, double height, double up, double right,
                                               int modifiers) {
    const PicturePoint at = pointOnPicture(x, y, {left, top, width, height});
    const PointerModifiers held{.shift = (modifiers & 1) != 0, .super = (modifiers & 2) != 0};
    return static_cast<int>(pointer->event(kind, at, up, right, held));
}

WebPointer::WebPointer() {
    tellPagePointer(this);
}

PointerShape WebPointer::event(int kind, PicturePoint at, double up, double right, PointerModifiers modifiers) {
    std::vector<KeyText> keys;
    at_ = kind == gone ? PicturePoint{-1, -1} : at;
    if (kind == moved) keys = keys_.drag(at);
    if (kind == pressed) keys = keys_.press(at);
    if (kind == released) keys_.release();
    if (kind == wheeled) keys = keys_.wheel(up, right, modifiers);
    for (const KeyText& key : keys) pushPointerKeyToPage(keyCodeForText(key) + pointerKeyFlag);
    refresh();
    return keys_.shape(at_);
}

void WebPointer::showGuide(const ScreenGuide& guide) {
    keys_.showGuide(guide);
    refresh();
}

void WebPointer::picture(const Picture& shown) {
    picture_.emplace(shown);
    refresh();
}

void WebPointer::refresh() {
    const std::string probe = picture_ ? probeLine(keys_, at_, *picture_) : std::string();
    if (probe == probe_) return;
    probe_ = probe;
    showProbeOnPage(probe_.c_str());
}
