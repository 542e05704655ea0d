#include "platform/sdl/display_wait.h"

#include <SDL_syswm.h>
#include <poll.h>

#include <algorithm>

namespace {

// SDL's wait cannot watch the signal pipe, so it is cut short this often to look at it.
constexpr int longestSdlWait = 20;

}  // namespace

DisplayWait::DisplayWait(SDL_Window* window, int signalDescriptor) : signalDescriptor_(signalDescriptor) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        displayDescriptor_ = ConnectionNumber(info.info.x11.display);
    }
#else
    (void)window;
#endif
}

void DisplayWait::sleep(int milliseconds) const {
    if (displayDescriptor_ < 0) {
        SDL_Event event;
        // Each event was taken already by EventInbox's filter; this copy only wakes the wait.
        SDL_WaitEventTimeout(&event, std::min(milliseconds, longestSdlWait));
        return;
    }
    pollfd watched[2] = {{displayDescriptor_, POLLIN, 0}, {signalDescriptor_, POLLIN, 0}};
    poll(watched, signalDescriptor_ >= 0 ? 2 : 1, milliseconds);
}
