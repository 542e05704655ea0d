// What SDL's X11 layer has not told yet, looked up in Xlib itself.
//
// A close request (the window manager's WM_DELETE_WINDOW) waiting in the queue behind other events,
// so that a close is honoured at once however many keys wait: SDL's X11 layer reads events in
// order and, at each key release, searches the whole queue for a repeat, so that a backlog of n
// keys takes time growing with n squared (minutes behind 100,000 keys before the close came up).
//
// Whether the break key (Pause) is down, for a window that gets the focus while it is held: SDL
// passes on the held key's repeats as a fresh press, which would end the program at once.
//
// Elsewhere (no X11, or no libX11 to load) it finds nothing, and SDL's own events serve.
#pragma once

#include <SDL_video.h>

#include <memory>

class X11Peek {
public:
    explicit X11Peek(SDL_Window* window);
    ~X11Peek();
    X11Peek(const X11Peek&) = delete;
    X11Peek& operator=(const X11Peek&) = delete;

    // Whether a close request waits; it is taken out of the queue, and any other message put back.
    [[nodiscard]] bool closeRequested();
    [[nodiscard]] bool breakKeyDown();

private:
    struct X11;
    std::unique_ptr<X11> x11_;
};
