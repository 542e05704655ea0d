/*
 * Carries the page's pointer events to either the ruler or the picture's pointer logic, and hands
 * back keys, a cursor, a line of text and the ruler's ends. The page gets the object's address
 * first and passes it to the exported functions, which forward to the methods. Each outcome is
 * compared with what the page was last told, so only changes cross into JavaScript. Events,
 * guides, pictures, views and ruler keys therefore all end in the same refresh, which costs little
 * when nothing moved.
 */
#include "platform/web/web_pointer.h"

#include <emscripten.h>

#include <cstddef>
#include <optional>
#include <utility>

#include "platform/web/browser_key.h"

EM_JS(void, tellPagePointer, (WebPointer * pointer, int move, int press, int release, int wheel, int gone), {
    if (Module["pointerReady"]) Module["pointerReady"](pointer, {move, press, release, wheel, gone});
});
// This hook and the cursor's are called without a test, so the page must provide them before the
// first event.
EM_JS(void, pushPointerKeyToPage, (int code), { Module["pushPointerKey"](code); });
EM_JS(void, showCursorOnPage, (const char* cursor), { Module["showCursor"](UTF8ToString(cursor)); });
EM_JS(void, showProbeOnPage, (const char* text), {
    if (Module["showProbe"]) Module["showProbe"](UTF8ToString(text));
});
EM_JS(void, tellPageMarksMoved, (), {
    if (Module["viewMarksMoved"]) Module["viewMarksMoved"]();
});

// clang-format off
EM_JS(void, showRulerOnPage, (bool on, bool active, bool shown, int fromX, int fromY, int toX, int toY), {
    if (Module["showRuler"]) Module["showRuler"]({on: !!on, active: !!active, ends: shown ? [fromX, fromY, toX, toY] : null});
});
// clang-format on

namespace {

// The page is handed these with the pointer's address.
enum EventKind { moved, pressed, released, wheeled, gone };

// Leaving has no kind here: like an unknown number it gives nothing, so no event is made of it.
std::optional<PointerEvent::Kind> eventKind(int kind) {
    switch (kind) {
        case moved:
            return PointerEvent::Kind::moved;
        case pressed:
            return PointerEvent::Kind::pressed;
        case released:
            return PointerEvent::Kind::released;
        case wheeled:
            return PointerEvent::Kind::wheel;
        default:
            return std::nullopt;
    }
}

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
    // Only the lowest bit of buttons counts as held: 3 is a held button, 2 is not.
    const PicturePoint at = pointOnPicture(x, y, {left, top, width, height});
    const PointerModifiers held{.shift = (modifiers & 1) != 0, .super = (modifiers & 2) != 0};
    pointer->event(kind, (buttons & 1) != 0, at, up, right, held);
}

extern "C" EMSCRIPTEN_KEEPALIVE void webRulerToggle(WebPointer* pointer) {
    pointer->toggleRuler();
}

extern "C" EMSCRIPTEN_KEEPALIVE int webRulerKey(WebPointer* pointer, int code, int shift) {
    return pointer->rulerKey(code, shift != 0) ? 1 : 0;
}

// The page keeps this address for its later calls, so the object must stay where it was built.
WebPointer::WebPointer() {
    tellPagePointer(this, moved, pressed, released, wheeled, gone);
}

void WebPointer::event(int kind, bool buttonHeld, PicturePoint at, double up, double right,
                       PointerModifiers modifiers) {
    PointerSent sent;
    if (kind == gone) pointer_.gone();
    if (const std::optional<PointerEvent::Kind> named = eventKind(kind)) {
        const PointerEvent happened{.kind = *named,
                                    .at = at,
                                    .buttonHeld = buttonHeld,
                                    .up = up,
                                    .right = right,
                                    .seconds = emscripten_get_now() / 1000.0,
                                    .modifiers = modifiers};
        // In ruler mode the ruler takes the drags: they never become keys.
        if (!ruler_.take(happened)) sent = pointer_.act(happened);
    }
    // The flags are or-ed above the key's code, which must stay below 65536: 13 goes out as 65549,
    // or as 196621 where it continues a gesture.
    for (std::size_t i = 0; i < sent.keys.size(); ++i) {
        pushPointerKeyToPage(keyCodeForText(sent.keys[i]) | pointerKeyFlag |
                             (sent.continues(i) ? pointerContinuesFlag : 0));
    }
    showProbe();
    showShape();
    // Compared with the marks last fetched for drawing, so the page is told again at each event
    // until it draws them.
    if (pointer_.viewMarks() != marksShown_) tellPageMarksMoved();
}

// A tap goes on when it is let go, after which no event may come for a while: the new screen's
// guide sets the shape too.
void WebPointer::showGuide(const ScreenGuide& guide) {
    pointer_.showGuide(guide);
    ruler_.showGuide(guide);
    showProbe();
    if (shownCursor_) showShape();
}

void WebPointer::showShape() {
    const std::string cursor = ruler_.active() ? "crosshair" : cssCursor(pointer_.shape());
    // An empty optional equals no string, so the first call sends a shape even if it is the
    // default one.
    if (cursor == shownCursor_) return;
    shownCursor_ = cursor;
    showCursorOnPage(cursor.c_str());
}

void WebPointer::picture(const Picture& shown) {
    // The picture can change under a pointer at rest, so the probe is asked again without an
    // event.
    pointer_.picture(shown);
    showProbe();
}

void WebPointer::showProbe() {
    // A new probe is stored even while the ruler's reading covers it, so leaving ruler mode shows
    // the latest one.
    if (auto probe = pointer_.newProbe()) probe_ = std::move(*probe);
    const std::string& line = ruler_.active() ? ruler_.reading() : probe_;
    if (line != shownLine_) {
        shownLine_ = line;
        showProbeOnPage(line.c_str());
    }
    showRuler();
}

void WebPointer::toggleRuler() {
    ruler_.toggle();
    showProbe();
    showShape();
}

bool WebPointer::rulerKey(int code, bool shift) {
    // False leaves the key to the program, both outside ruler mode and for a key that is no ruler
    // step.
    if (!ruler_.active()) return false;
    const std::optional<RulerStep> step = rulerStepOf(keyTextForCode(code), shift);
    if (!step) return false;
    ruler_.step(*step);
    showProbe();
    return true;
}

void WebPointer::showRuler() {
    const std::optional<RulerEnds> ends = ruler_.ends();
    if (ends == shownRuler_ && ruler_.active() == shownActive_) return;
    shownRuler_ = ends;
    shownActive_ = ruler_.active();
    // Without ends the zeros are only fillers: the false before them makes the page receive null.
    showRulerOnPage(ruler_.on(), ruler_.active(), ends.has_value(), ends ? ends->from.x : 0, ends ? ends->from.y : 0,
                    ends ? ends->to.x : 0, ends ? ends->to.y : 0);
}

void WebPointer::view(std::optional<ProbedView> shown) {
    // A hidden view has no drawn marks left, so later comparisons start from none.
    if (!shown) marksShown_.clear();
    pointer_.view(std::move(shown));
    showProbe();
}

const std::vector<ViewMark>& WebPointer::viewMarks() {
    // This copy records what the page has drawn. Call it only when drawing: a call elsewhere would
    // make event() miss a move.
    marksShown_ = pointer_.viewMarks();
    return marksShown_;
}
