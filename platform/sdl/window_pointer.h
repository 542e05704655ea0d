// The mouse in the window (a touch screen's finger comes as a mouse too): on the picture it sends
// the program the keys that pointer/pointer_keys.h makes of it, in the guide beside the picture a
// click on a key's label sends that key, and the pointer's shape says which it is over. Its probe
// line goes into the guide. In ruler mode (pointer/picture_ruler.h) a drag on the picture lays the
// ruler instead, whose reading takes the probe's place and whose line the display draws.
#pragma once

#include <SDL.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/sdl/event_inbox.h"
#include "platform/sdl/window_display.h"
#include "pointer/picture_ruler.h"
#include "pointer/pointer_on_picture.h"

class WindowPointer {
public:
    WindowPointer();

    // Each returns whether the window must be drawn again. programWaits: the program waits in the
    // window's poll, so that the guide on show holds every key it has taken.
    bool handle(const WindowEvent& event, WindowDisplay& display, KeyInbox& keys, bool programWaits);
    // The next of the keys waiting is the pointer's mark: every key before it has been acted on,
    // and its events are made keys now.
    bool sendHeld(WindowDisplay& display, KeyInbox& keys);
    bool showGuide(const ScreenGuide& guide, WindowDisplay& display);
    // The mouse has left the window.
    bool left(WindowDisplay& display);
    // A new picture: the probe reads its pixels.
    bool picture(const StoredPicture& picture, WindowDisplay& display);

    // The label of the window's own key clicked in the guide since the last call, for the window to
    // act on as if the key were pressed.
    [[nodiscard]] std::optional<std::string> takeClickedWindowKey() { return std::exchange(clickedWindowKey_, {}); }
    // Whether the event presses a label in the guide, which a click acts on.
    [[nodiscard]] bool labelPressed(const WindowEvent& event, const WindowDisplay& display) const;

    // The wave view on show (none when it hides): the probe reads it instead of the picture.
    bool view(std::optional<ProbedView> shown, WindowDisplay& display);

    bool toggleRuler(WindowDisplay& display);
    bool rulerStep(RulerStep step, WindowDisplay& display);
    [[nodiscard]] const PictureRuler& ruler() const { return ruler_; }

    // The marks on a view of these waves where the pointer is (pointer/pointer_on_picture.h).
    [[nodiscard]] std::vector<ViewMark> viewMarks(const std::vector<GuideWave>& waves, bool roundSources) const {
        return pointer_.viewMarks(waves, roundSources);
    }

    // The program's side, as pointer/pointer_keys.h asks.
    void polled() { pointer_.polled(); }
    [[nodiscard]] bool took(bool ours, bool marked) { return pointer_.took(ours, marked); }

private:
    struct FreeCursor {
        void operator()(SDL_Cursor* cursor) const { SDL_FreeCursor(cursor); }
    };
    using Cursor = std::unique_ptr<SDL_Cursor, FreeCursor>;

    [[nodiscard]] PicturePoint onPicture(const WindowDisplay& display) const;
    void send(const PointerEvent& event, KeyInbox& keys, bool programWaits);
    bool refresh(WindowDisplay& display);
    void setShape(const WindowDisplay& display);

    PointerOnPicture pointer_;
    PictureRuler ruler_;
    std::string probe_;              // the probe's line, which the ruler's reading stands in for
    std::optional<SDL_Point> at_;    // in the window's own pixels, while the mouse is in the window
    std::array<Cursor, 7> cursors_;  // by PointerShape, one over a key of the strip, one for the ruler
    SDL_Cursor* shown_ = nullptr;
    std::optional<std::string> clickedWindowKey_;
};
