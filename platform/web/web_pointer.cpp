/*
 * Pointer events from the page become keys in the page's own queue, and the call returns the shape
 * to show. The constructor hands the page this object's address, which comes back as webPointer's
 * first argument, so the object must stay alive while the page may call. Events, guides and
 * pictures all update one shared state, and after each a new probe text, if there is one, goes to
 * the page.
 */
#include "platform/web/web_pointer.h"

#include <emscripten.h>

#include <cstddef>

#include "platform/web/browser_key.h"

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

extern "C" EMSCRIPTEN_KEEPALIVE int webPointer(WebPointer* pointer, int kind, int buttons, double x, double y,
                                               double left, double top, double width, double height, double up,
                                               double right, int modifiers) {
    const PicturePoint at = pointOnPicture(x, y, {left, top, width, height});
    const PointerModifiers held{.shift = (modifiers & 1) != 0, .super = (modifiers & 2) != 0};
    return static_cast<int>(pointer->event(kind, (buttons & 1) != 0, at, up, right, held));
}

WebPointer::WebPointer() {
    tellPagePointer(this);
}

PointerShape WebPointer::event(int kind, bool buttonHeld, PicturePoint at, double up, double right,
                               PointerModifiers modifiers) {
    // A release, a leaving pointer or an unknown kind leaves this as constructed.
    PointerSent sent;
    if (kind == moved) sent = pointer_.moved(at, buttonHeld);
    if (kind == pressed) sent = pointer_.pressed(at);
    if (kind == released) pointer_.released();
    if (kind == wheeled) sent = pointer_.wheel(up, right, modifiers, emscripten_get_now() / 1000.0);
    if (kind == gone) pointer_.gone();
    for (std::size_t i = 0; i < sent.keys.size(); ++i) {
        // The flags lie above the key code, and WebPlatform::takeKey strips them before decoding:
        // code 27 on a continuing key goes out as 27 + 65536 + 131072 = 196635.
        pushPointerKeyToPage(keyCodeForText(sent.keys[i]) | pointerKeyFlag |
                             (sent.continues(i) ? pointerContinuesFlag : 0));
    }
    showProbe();
    return pointer_.shape();
}

void WebPointer::showGuide(const ScreenGuide& guide) {
    pointer_.showGuide(guide);
    showProbe();
}

void WebPointer::picture(const Picture& shown) {
    pointer_.picture(shown);
    showProbe();
}

void WebPointer::showProbe() {
    if (const auto probe = pointer_.newProbe()) showProbeOnPage(probe->c_str());
}
