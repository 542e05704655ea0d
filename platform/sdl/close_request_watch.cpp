/*
 * Finds a close request out of turn by pulling the window's client messages from the X11 queue.
 * The constructor looks up three Xlib functions at run time and fills x11_ only once it has them
 * all. When any step fails x11_ stays null, and requested() then answers false without touching
 * the display.
 */
#include "platform/sdl/close_request_watch.h"

#include <SDL_loadso.h>
#include <SDL_syswm.h>

#include <vector>

// Xlib is what SDL's X11 layer already loads; its functions are looked up there, not linked.
struct CloseRequestWatch::X11 {
    void* library = nullptr;
    Display* display = nullptr;
    Window window = 0;
    Atom protocols = 0, deleteWindow = 0;
    Bool (*checkTypedWindowEvent)(Display*, Window, int, XEvent*) = nullptr;
    int (*putBackEvent)(Display*, XEvent*) = nullptr;
};

namespace {

template <typename Function>
bool lookUp(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    return function != nullptr;
}

}  // namespace

CloseRequestWatch::CloseRequestWatch(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo reads the version to learn which layout the caller was built with, so it
    // must be set before the call.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    // Kept local until every lookup has succeeded, so that x11_ is never half filled. X11 does not
    // unload its library itself, hence the unload in the failing branch here and in the
    // destructor.
    auto x11 = std::make_unique<X11>();
    x11->library = SDL_LoadObject("libX11.so.6");
    if (!x11->library) return;
    Atom (*internAtom)(Display*, const char*, Bool) = nullptr;
    if (lookUp(x11->library, "XInternAtom", internAtom) &&
        lookUp(x11->library, "XCheckTypedWindowEvent", x11->checkTypedWindowEvent) &&
        lookUp(x11->library, "XPutBackEvent", x11->putBackEvent)) {
        x11->display = info.info.x11.display;
        x11->window = info.info.x11.window;
        x11->protocols = internAtom(x11->display, "WM_PROTOCOLS", False);
        x11->deleteWindow = internAtom(x11->display, "WM_DELETE_WINDOW", False);
        x11_ = std::move(x11);
    } else {
        SDL_UnloadObject(x11->library);
    }
}

CloseRequestWatch::~CloseRequestWatch() {
    if (x11_) SDL_UnloadObject(x11_->library);
}

bool CloseRequestWatch::requested() {
    if (!x11_) return false;
    bool found = false;
    std::vector<XEvent> others;  // such as the window manager's pings, which SDL answers
    XEvent event;
    // Each call removes one matching event and returns False at once when none is left. Putting a
    // message back inside this loop would hand it out again without end.
    while (x11_->checkTypedWindowEvent(x11_->display, x11_->window, ClientMessage, &event)) {
        const XClientMessageEvent& message = event.xclient;
        if (message.message_type == x11_->protocols && message.format == 32 &&
            static_cast<Atom>(message.data.l[0]) == x11_->deleteWindow) {
            found = true;
        } else {
            others.push_back(event);
        }
    }
    // Each goes back to the front of the queue, so the last first keeps their order.
    for (auto other = others.rbegin(); other != others.rend(); ++other) x11_->putBackEvent(x11_->display, &*other);
    return found;
}
