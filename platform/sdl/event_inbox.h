// Every event SDL reads is taken from it as it is read, by an event filter, so that SDL's own queue
// (65,535 events) cannot fill and drop keys or a close request however many wait: keys go to a
// KeyInbox, and what the window itself acts on is kept in order for it.
#pragma once

#include <SDL_events.h>

#include <mutex>
#include <vector>

#include "platform/sdl/key_inbox.h"
#include "platform/sdl/key_translation.h"

struct WindowEvent {
    enum class Kind { quit, window, action };
    Kind kind = Kind::quit;
    SDL_WindowEvent window{};
    KeyDownAction action;
    bool repeated = false;  // an action's key held down
};

class EventInbox {
public:
    // wakeSdl: leave a copy of each event in SDL's queue as well, for a wait that sleeps in
    // SDL_WaitEventTimeout; the copies are only wake-ups, and losing some loses nothing.
    explicit EventInbox(bool wakeSdl);
    ~EventInbox();
    EventInbox(const EventInbox&) = delete;
    EventInbox& operator=(const EventInbox&) = delete;

    // Reads everything the window system has for the window.
    void collect();
    [[nodiscard]] std::vector<WindowEvent> takeWindowEvents();
    // The program's keys; only to be used between collect() calls, on the thread that makes them.
    [[nodiscard]] KeyInbox& keys() { return keys_; }

private:
    static int filter(void* self, SDL_Event* event);
    bool take(const SDL_Event& event);

    bool wakeSdl_;
    // SDL may run the filter on a thread of its own for events it makes there.
    std::mutex mutex_;
    KeyInbox keys_;
    std::vector<WindowEvent> windowEvents_;
};
