// Sleeping until the window system has something for the window, a quit signal comes, or time is
// up. Under X11 this is a poll() on the display connection: SDL's own wait sends itself a wake-up
// message to the window over a second connection for every event it reads while waiting, and one
// still unread by the X server when the window is destroyed comes back as a BadWindow error, which
// ends the program with status 1 from inside Xlib.
#pragma once

#include <SDL.h>

class DisplayWait {
public:
    DisplayWait(SDL_Window* window, int signalDescriptor);

    // Events read during the wait are left for EventInbox::collect(), which must be the last call
    // to touch the display before this one: only then is nothing the display sent held in Xlib's
    // buffers where poll() cannot see it.
    void sleep(int milliseconds) const;

    // Whether SDL's queue must keep a copy of each event to wake sleep(): when it is not X11.
    [[nodiscard]] bool needsSdlQueue() const { return displayDescriptor_ < 0; }

private:
    int displayDescriptor_ = -1;
    int signalDescriptor_;
};
