#include "platform/web/web_pointer.h"

#include <emscripten.h>

#include <cstddef>

#include "platform/web/browser_key.h"

EM_JS(void, tellPagePointer, (WebPointer * pointer, int move, int press, int release, int wheel, int gone), {
    if (Module["pointerReady"]) Module["pointerReady"](pointer, {move, press, release, wheel, gone});
});
EM_JS(void, pushPointerKeyToPage, (int code), { Module["pushPointerKey"](code); });
EM_JS(void, showCursorOnPage, (const char* cursor), { Module["showCursor"](UTF8ToString(cursor)); });
EM_JS(void, showProbeOnPage, (const char* text), {
    if (Module["showProbe"]) Module["showProbe"](UTF8ToString(text));
});
EM_JS(void, tellPageMarksMoved, (), {
    if (Module["viewMarksMoved"]) Module["viewMarksMoved"]();
});

namespace {

// The page is handed these with the pointer's address.
enum EventKind { moved, pressed, released, wheeled, gone };

const char* cssCursor(PointerShape shape) {
    switch (shape) {
        case PointerShape::plain:
            return "default";
        case PointerShape::move:
            return "move";
        case PointerShape::grab:
            return "grab";
        case PointerShape::grabbing:
            return "grabbing";
        case PointerShape::click:
            return "pointer";
    }
    return "default";
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void webPointer(WebPointer* pointer, int kind, int buttons, double x, double y,
                                                double left, double top, double width, double height, double up,
                                                double right, int modifiers) {
    const PicturePoint at = pointOnPicture(x, y, {left, top, width, height});
    const PointerModifiers held{.shift = (modifiers & 1) != 0, .super = (modifiers & 2) != 0};
    pointer->event(kind, (buttons & 1) != 0, at, up, right, held);
}

WebPointer::WebPointer() {
    tellPagePointer(this, moved, pressed, released, wheeled, gone);
}

void WebPointer::event(int kind, bool buttonHeld, PicturePoint at, double up, double right,
                       PointerModifiers modifiers) {
    PointerSent sent;
    const double seconds = emscripten_get_now() / 1000.0;
    if (kind == moved) sent = pointer_.moved(at, buttonHeld);
    if (kind == pressed) sent = pointer_.pressed(at, seconds);
    if (kind == released) sent = pointer_.released(seconds);
    if (kind == wheeled) sent = pointer_.wheel(up, right, modifiers, seconds);
    if (kind == gone) pointer_.gone();
    for (std::size_t i = 0; i < sent.keys.size(); ++i) {
        pushPointerKeyToPage(keyCodeForText(sent.keys[i]) | pointerKeyFlag |
                             (sent.continues(i) ? pointerContinuesFlag : 0));
    }
    showProbe();
    showShape();
    if (pointer_.viewMarks() != marksShown_) tellPageMarksMoved();
}

// A tap goes on when it is let go, after which no event may come for a while: the new screen's
// guide sets the shape too.
void WebPointer::showGuide(const ScreenGuide& guide) {
    pointer_.showGuide(guide);
    showProbe();
    if (shownShape_) showShape();
}

void WebPointer::showShape() {
    if (pointer_.shape() == shownShape_) return;
    shownShape_ = pointer_.shape();
    showCursorOnPage(cssCursor(*shownShape_));
}

void WebPointer::picture(const Picture& shown) {
    pointer_.picture(shown);
    showProbe();
}

void WebPointer::showProbe() {
    if (const auto probe = pointer_.newProbe()) showProbeOnPage(probe->c_str());
}

void WebPointer::view(std::optional<ProbedView> shown) {
    if (!shown) marksShown_.clear();
    pointer_.view(std::move(shown));
    showProbe();
}

const std::vector<ViewMark>& WebPointer::viewMarks() {
    marksShown_ = pointer_.viewMarks();
    return marksShown_;
}
