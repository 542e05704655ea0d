/*
 * Turns SDL mouse events into keys for the program, ruler steps, clicked window-key labels and a
 * cursor shape. handle() keeps the mouse's place in at_, in output coordinates, and routes a left
 * press to a guide key, a label or send(). send() offers an event to the ruler first; what the
 * ruler leaves is acted on at once, or held behind a mark in the key queue until sendHeld()
 * replaces that mark with keys. These calls, like those bringing a new guide, picture or view, end
 * in refresh(), which updates cursor, probe line and ruler ends and tells the caller whether to
 * draw again.
 */
#include "platform/sdl/window_pointer.h"

#include <cstdint>
#include <vector>

namespace {

// Slots in cursors_ beside those indexed by PointerShape: a shape whose value reached 5 or 6 would
// share a slot with one of these.
constexpr std::size_t overKey = 5, rulerCursor = 6;

// A hand for the 3D view, open over it and closed while it turns: X black, . white, the rest clear.
constexpr int handSize = 16;
using HandPicture = std::array<const char*, handSize>;
constexpr HandPicture openHand{"       XX       ", "   XX X..XXX    ", "  X..XX..X..X   ", "  X..XX..X..X X ",
                               "   X..X..X..XX.X", "   X..X..X..X..X", " XX X.......X..X", "X..XX..........X",
                               "X...X.........X ", " X............X ", "  X...........X ", "  X..........X  ",
                               "   X.........X  ", "    X.......X   ", "     X......X   ", "     X......X   "};
constexpr HandPicture closedHand{"                ", "                ", "                ", "    XX XX XX    ",
                                 "   X..X..X..XX  ", "   X........X.X ", "    X..........X", "   XX..........X",
                                 "  X.X.........X ", "  X...........X ", "  X...........X ", "   X.........X  ",
                                 "    X........X  ", "     X......X   ", "     X......X   ", "                "};

// Packs the picture at one bit per pixel, leftmost pixel in the highest bit, 32 bytes in each
// array. At x = 10, y = 1 the byte is (16 + 10) / 8 = 3 and the bit 0x80 >> 2 = 0x20. SDL reads
// data and mask together: both set is black, mask alone white, neither clear. The hot spot is the
// middle, (8, 8).
SDL_Cursor* handCursor(const HandPicture& picture) {
    std::vector<std::uint8_t> data(handSize * handSize / 8), mask(data.size());
    for (int y = 0; y < handSize; ++y) {
        for (int x = 0; x < handSize; ++x) {
            const char c = picture[static_cast<std::size_t>(y)][x];
            const auto byte = static_cast<std::size_t>((y * handSize + x) / 8);
            const auto bit = static_cast<std::uint8_t>(0x80 >> (x % 8));
            if (c == 'X') data[byte] |= bit;
            if (c != ' ') mask[byte] |= bit;
        }
    }
    return SDL_CreateCursor(data.data(), mask.data(), handSize, handSize, handSize / 2, handSize / 2);
}

PointerModifiers modifiersOf(SDL_Keymod held) {
    return {.shift = (held & KMOD_SHIFT) != 0, .super = (held & KMOD_GUI) != 0};
}

}  // namespace

// A cursor SDL cannot create leaves a null in its slot, which setShape() passes over.
// WindowPlatform declares its display ahead of its pointer, so the cursors are made after the
// window and freed before it.
WindowPointer::WindowPointer() {
    cursors_[static_cast<std::size_t>(PointerShape::plain)].reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW));
    cursors_[static_cast<std::size_t>(PointerShape::move)].reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_SIZEALL));
    cursors_[static_cast<std::size_t>(PointerShape::grab)].reset(handCursor(openHand));
    cursors_[static_cast<std::size_t>(PointerShape::grabbing)].reset(handCursor(closedHand));
    cursors_[static_cast<std::size_t>(PointerShape::click)].reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND));
    cursors_[overKey].reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND));
    cursors_[rulerCursor].reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_CROSSHAIR));
}

// Worked out from the layout on show at each call, so the same at_ may give another point after a
// resize. The added 0.5 aims at the pixel's centre: output x = 10 is measured as 10.5. With no
// known place the answer is {-1, -1}.
PicturePoint WindowPointer::onPicture(const WindowDisplay& display) const {
    const PixelRect& picture = display.shownLayout().layout.picture;
    if (!at_) return {-1, -1};
    return pointOnPicture(at_->x + 0.5, at_->y + 0.5,
                          {double(picture.x), double(picture.y), double(picture.width), double(picture.height)});
}

bool WindowPointer::handle(const WindowEvent& event, WindowDisplay& display, KeyInbox& keys, bool programWaits) {
    const SDL_Event& e = event.pointer;
    switch (e.type) {
        case SDL_MOUSEMOTION:
            at_ = display.toOutput(e.motion.x, e.motion.y);
            // Fullscreen hides the pointer until the mouse is used.
            SDL_ShowCursor(SDL_ENABLE);
            send({.kind = PointerEvent::Kind::moved,
                  .at = onPicture(display),
                  .buttonHeld = (e.motion.state & SDL_BUTTON_LMASK) != 0},
                 keys, programWaits);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            at_ = display.toOutput(e.button.x, e.button.y);
            // One index runs over the guide's keys and then its commands: with 12 keys, index 14
            // is command 14 - 12 = 2. A press that lands here is not sent on as a pointer press,
            // so it starts no drag.
            if (const auto key = guideKeyAt(display.shownLayout(), at_->x, at_->y)) {
                const std::vector<GuideKey>& guideKeys = display.guide().keys;
                if (*key < guideKeys.size()) {
                    // While the ruler is active, a guide key that names a ruler step moves the
                    // ruler and does not reach the program.
                    const std::optional<RulerStep> step =
                        ruler_.active() ? rulerStepOf(guideKeys[*key].key, false) : std::nullopt;
                    if (step) {
                        ruler_.step(*step);
                    } else {
                        keys.push(guideKeys[*key].key);
                    }
                } else {
                    keys.push(display.commands()[*key - guideKeys.size()].command);
                }
            } else if (auto label = windowKeyLabelAt(display.shownLayout(), at_->x, at_->y)) {
                // Kept for WindowPlatform, which asks for it right after handle() and carries out
                // the window's action itself.
                clickedWindowKey_ = std::move(label);
            } else {
                send({.kind = PointerEvent::Kind::pressed,
                      .at = onPicture(display),
                      .seconds = e.button.timestamp / 1000.0},
                     keys, programWaits);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            // Where the button is let go is the press's last place, motion seen or not: a press let
            // go out of a tap's reach is no tap.
            at_ = display.toOutput(e.button.x, e.button.y);
            // The move says the button is held although it has just gone up, so that it counts as
            // the drag's last stretch; the release after it carries no place. Both are sent even
            // if the press went to a guide key or label.
            send({.kind = PointerEvent::Kind::moved, .at = onPicture(display), .buttonHeld = true}, keys, programWaits);
            send({.kind = PointerEvent::Kind::released, .seconds = e.button.timestamp / 1000.0}, keys, programWaits);
            // A finger lifted has left the picture, as on the page: no probe, no marks.
            if (e.button.which == SDL_TOUCH_MOUSEID) at_.reset();
            break;
        case SDL_MOUSEWHEEL: {
            // SDL negates the amounts when the system scrolls the flipped way; this turns them
            // back, so a flipped preciseY of -1.5 counts as 1.5 up.
            const double flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
            send({.kind = PointerEvent::Kind::wheel,
                  .up = flip * e.wheel.preciseY,
                  .right = flip * e.wheel.preciseX,
                  .seconds = e.wheel.timestamp / 1000.0,
                  .modifiers = modifiersOf(event.modifiers)},
                 keys, programWaits);
            break;
        }
        default:
            break;
    }
    return refresh(display);
}

// Asks without acting: WindowPlatform calls it ahead of handle() to put the key list away first.
// It takes the place from the event and leaves at_ as it was.
bool WindowPointer::labelPressed(const WindowEvent& event, const WindowDisplay& display) const {
    const SDL_Event& e = event.pointer;
    if (e.type != SDL_MOUSEBUTTONDOWN || e.button.button != SDL_BUTTON_LEFT) return false;
    const SDL_Point at = display.toOutput(e.button.x, e.button.y);
    const FittedGuide& shown = display.shownLayout();
    return guideKeyAt(shown, at.x, at.y) || windowKeyLabelAt(shown, at.x, at.y);
}

// In ruler mode the ruler takes the drags: they never become keys.
void WindowPointer::send(const PointerEvent& event, KeyInbox& keys, bool programWaits) {
    if (ruler_.take(event)) return;
    // Acting at once needs a program that has caught up with its keys and no typed key waiting;
    // otherwise the event would overtake those keys and be judged by a guide about to change.
    if (programWaits && keys.waitingNotFromPointer() == 0) {
        const PointerSent sent = pointer_.act(event);
        for (std::size_t i = 0; i < sent.keys.size(); ++i) keys.pushFromPointer(sent.keys[i], sent.continues(i));
        return;
    }
    // Events in a row share one mark. Typed K, two moves, typed L, one move queue as K, mark, L,
    // mark: the first mark stands for two events, the second for one. The end of the queue must be
    // looked at before the new mark goes in.
    const bool startGroup = !keys.lastIsPointerMark();
    if (startGroup) keys.pushPointerMark();
    pointer_.hold(event, startGroup);
}

bool WindowPointer::sendHeld(WindowDisplay& display, KeyInbox& keys) {
    // takeInput() calls this when a mark comes to the front, so the held events are acted on after
    // the keys typed before them, and their own keys take the mark's place ahead of later ones.
    keys.replacePointerMark(pointer_.actOnHeld());
    return refresh(display);
}

bool WindowPointer::showGuide(const ScreenGuide& guide, WindowDisplay& display) {
    pointer_.showGuide(guide);
    ruler_.showGuide(guide);
    return refresh(display);
}

bool WindowPointer::toggleRuler(WindowDisplay& display) {
    ruler_.toggle();
    return refresh(display);
}

bool WindowPointer::rulerStep(RulerStep step, WindowDisplay& display) {
    ruler_.step(step);
    return refresh(display);
}

bool WindowPointer::left(WindowDisplay& display) {
    // Cleared before refresh(), which would otherwise place the pointer on the picture again.
    at_.reset();
    pointer_.gone();
    return refresh(display);
}

bool WindowPointer::picture(const StoredPicture& picture, WindowDisplay& display) {
    pointer_.picture(picture.view());
    return refresh(display);
}

bool WindowPointer::view(std::optional<ProbedView> shown, WindowDisplay& display) {
    pointer_.view(std::move(shown));
    return refresh(display);
}

bool WindowPointer::refresh(WindowDisplay& display) {
    // The probe and the marks follow where the mouse is now: a move held back behind other keys
    // and acted on after the mouse left must not bring its place back, and the picture may have
    // moved under a mouse that stood still (the guide turned on or off, a new size).
    pointer_.placed(onPicture(display));
    setShape(display);
    // Taken in ruler mode too, though the ruler's reading is shown then, so that probe_ is current
    // once the ruler goes off. With nothing new, the last line stays.
    if (auto probe = pointer_.newProbe()) probe_ = std::move(*probe);
    const std::string& line = ruler_.active() ? ruler_.reading() : probe_;
    // Compared before the two setters below replace what the display holds; after them no change
    // could be seen.
    const bool changed = line != display.probe() || ruler_.ends() != display.ruler();
    display.setProbe(line);
    display.setRuler(ruler_.ends());
    return changed;
}

void WindowPointer::setShape(const WindowDisplay& display) {
    const FittedGuide& shown = display.shownLayout();
    const bool onKey = at_ && (guideKeyAt(shown, at_->x, at_->y) || windowKeyLabelAt(shown, at_->x, at_->y));
    // A key or label under the mouse wins over the ruler's crosshair, and the crosshair over the
    // pointer's own shape.
    const std::size_t shape = ruler_.active() ? rulerCursor : static_cast<std::size_t>(pointer_.shape());
    SDL_Cursor* wanted = cursors_[onKey ? overKey : shape].get();
    // An unchanged cursor is not set again on each motion, and a missing one leaves the former in
    // place.
    if (wanted == shown_ || !wanted) return;
    SDL_SetCursor(wanted);
    shown_ = wanted;
}
