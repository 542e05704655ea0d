// A close request (the window manager's WM_DELETE_WINDOW) found in the X11 queue ahead of whatever
// waits before it, so that a close is honoured at once however many keys wait. SDL's X11 layer
// reads events in order and, at each key release, searches the whole queue for a repeat, so that a
// backlog of n keys takes time growing with n squared: minutes behind 100,000 keys before the close
// came up. Elsewhere (no X11, or no libX11 to load) it finds nothing, and SDL's own close serves.
#pragma once

#include <SDL_video.h>

#include <memory>

class CloseRequestWatch {
public:
    explicit CloseRequestWatch(SDL_Window* window);
    ~CloseRequestWatch();
    CloseRequestWatch(const CloseRequestWatch&) = delete;
    CloseRequestWatch& operator=(const CloseRequestWatch&) = delete;

    // Whether a close request waits; it is taken out of the queue, and any other message put back.
    [[nodiscard]] bool requested();

private:
    struct X11;
    std::unique_ptr<X11> x11_;
};
