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
// Whether the display has gone: the connection to the X server broke (the server ended, or killed
// this client), or the window was destroyed under the program. Xlib would otherwise end the program
// with status 1 from inside, leaving its files unfinished; here the loss is noted, the calls that
// follow fail quietly, and the window ends the session as a close does. Needs libX11 1.7 or later
// for the broken connection.
//
// Elsewhere (no X11, or no libX11 to load) it finds nothing, and SDL's own events serve.
#pragma once

#include <SDL_video.h>

#include <memory>
#include <string>

class X11Peek {
public:
    explicit X11Peek(SDL_Window* window);
    ~X11Peek();
    X11Peek(const X11Peek&) = delete;
    X11Peek& operator=(const X11Peek&) = delete;

    // Whether a close request waits; it is taken out of the queue, and any other message put back.
    [[nodiscard]] bool closeRequested();
    [[nodiscard]] bool breakKeyDown();
    // Why the display has gone, "" while it is there.
    [[nodiscard]] std::string lost() const;

private:
    struct X11;
    std::unique_ptr<X11> x11_;
};
