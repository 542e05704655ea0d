#include "platform/sdl/x11_peek.h"

#include <SDL_loadso.h>
#include <SDL_syswm.h>
#include <X11/keysym.h>

#include <atomic>
#include <vector>

// Xlib is what SDL's X11 layer already loads; its functions are looked up there, not linked.
struct X11Peek::X11 {
    void* library = nullptr;
    Display* display = nullptr;
    Window window = 0;
    Atom protocols = 0, deleteWindow = 0;
    Bool (*checkTypedWindowEvent)(Display*, Window, int, XEvent*) = nullptr;
    int (*putBackEvent)(Display*, XEvent*) = nullptr;
    int (*queryKeymap)(Display*, char[32]) = nullptr;
    int (*eventsQueued)(Display*, int) = nullptr;
    int (*sync)(Display*, Bool) = nullptr;
    KeyCode pause = 0;
};

namespace {

template <typename Function>
bool lookUp(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(SDL_LoadFunction(library, name));
    return function != nullptr;
}

// What Xlib's handlers, which are given no data of ours, know of the display: plain atomics, as
// they may be called from any call into Xlib. One window watches at a time.
struct DisplayWatch {
    std::atomic<Display*> display{nullptr};
    std::atomic<Window> window{0};
    std::atomic<int> lost{0};  // one of the reasons below
    XErrorHandler previousErrors = nullptr;
};
DisplayWatch watch;
constexpr int connectionBroke = 1, windowDestroyed = 2;

// Once the display is gone, what is left of the program's requests fails quietly; an error about
// the window itself says it is gone. Any other error is Xlib's, or SDL's, as before.
extern "C" int noteWindowErrors(Display* display, XErrorEvent* error) {
    if (display == watch.display.load()) {
        if (watch.lost.load() != 0) return 0;
        if ((error->error_code == BadWindow || error->error_code == BadDrawable) &&
            error->resourceid == watch.window.load()) {
            watch.lost.store(windowDestroyed);
            return 0;
        }
    }
    return watch.previousErrors ? watch.previousErrors(display, error) : 0;
}

// Xlib's own would print its message; the window says what happened in its words.
extern "C" int quietIOError(Display*) {
    return 0;
}

// Called where Xlib would exit: returning leaves the display unusable, each later call failing.
extern "C" void noteBrokenConnection(Display*, void*) {
    watch.lost.store(connectionBroke);
}

// Where this libX11 can be told not to exit on a broken connection, and only then, its handlers
// are replaced.
void watchForLoss(void* library, Display* display, Window window) {
    void (*setExitHandler)(Display*, XIOErrorExitHandler, void*) = nullptr;
    XIOErrorHandler (*setIOErrorHandler)(XIOErrorHandler) = nullptr;
    XErrorHandler (*setErrorHandler)(XErrorHandler) = nullptr;
    if (!lookUp(library, "XSetIOErrorExitHandler", setExitHandler) ||
        !lookUp(library, "XSetIOErrorHandler", setIOErrorHandler) ||
        !lookUp(library, "XSetErrorHandler", setErrorHandler))
        return;
    watch.display.store(display);
    watch.window.store(window);
    watch.lost.store(0);
    watch.previousErrors = setErrorHandler(noteWindowErrors);
    setIOErrorHandler(quietIOError);
    setExitHandler(display, noteBrokenConnection, nullptr);
}

}  // namespace

X11Peek::X11Peek(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    auto x11 = std::make_unique<X11>();
    x11->library = SDL_LoadObject("libX11.so.6");
    if (!x11->library) return;
    Atom (*internAtom)(Display*, const char*, Bool) = nullptr;
    KeyCode (*keysymToKeycode)(Display*, KeySym) = nullptr;
    if (lookUp(x11->library, "XInternAtom", internAtom) && lookUp(x11->library, "XKeysymToKeycode", keysymToKeycode) &&
        lookUp(x11->library, "XCheckTypedWindowEvent", x11->checkTypedWindowEvent) &&
        lookUp(x11->library, "XPutBackEvent", x11->putBackEvent) &&
        lookUp(x11->library, "XQueryKeymap", x11->queryKeymap) &&
        lookUp(x11->library, "XEventsQueued", x11->eventsQueued) && lookUp(x11->library, "XSync", x11->sync)) {
        x11->display = info.info.x11.display;
        x11->window = info.info.x11.window;
        x11->protocols = internAtom(x11->display, "WM_PROTOCOLS", False);
        x11->deleteWindow = internAtom(x11->display, "WM_DELETE_WINDOW", False);
        x11->pause = keysymToKeycode(x11->display, XK_Pause);
        watchForLoss(x11->library, x11->display, x11->window);
        x11_ = std::move(x11);
    } else {
        SDL_UnloadObject(x11->library);
    }
}

X11Peek::~X11Peek() {
    if (x11_) SDL_UnloadObject(x11_->library);
}

bool X11Peek::closeRequested() {
    if (!x11_ || watch.lost.load() != 0) return false;
    // Xlib reads what the socket holds at a time, and the server sends the rest as it empties.
    // Behind a backlog, a round trip to the server reads in everything it sent before, the close
    // among it; without one, what has come is all there is.
    constexpr int backlogEvents = 256;
    if (x11_->eventsQueued(x11_->display, QueuedAfterReading) > backlogEvents) x11_->sync(x11_->display, False);
    bool found = false;
    std::vector<XEvent> others;  // such as the window manager's pings, which SDL answers
    XEvent event;
    if (x11_->checkTypedWindowEvent(x11_->display, x11_->window, DestroyNotify, &event)) {
        watch.lost.store(windowDestroyed);
        return false;
    }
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

std::string X11Peek::lost() const {
    if (!x11_) return {};
    switch (watch.lost.load()) {
        case connectionBroke:
            return "the connection to the display was lost";
        case windowDestroyed:
            return "the window was destroyed";
        default:
            return {};
    }
}

bool X11Peek::breakKeyDown() {
    if (!x11_ || x11_->pause == 0 || watch.lost.load() != 0) return false;
    char keys[32] = {};
    x11_->queryKeymap(x11_->display, keys);
    return (keys[x11_->pause / 8] & (1 << (x11_->pause % 8))) != 0;
}
