/*
 * Sorts events into keys_ and windowEvents_ while SDL_PumpEvents runs the filter, with one mutex
 * guarding both.
 */
#include "platform/sdl/event_inbox.h"

#include <SDL.h>

EventInbox::EventInbox(bool wakeSdl) : wakeSdl_(wakeSdl) {
    SDL_SetEventFilter(&EventInbox::filter, this);
}

EventInbox::~EventInbox() {
    // The filter holds a bare pointer to this object, so it must be gone before the members are.
    SDL_SetEventFilter(nullptr, nullptr);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

void EventInbox::collect() {
    SDL_PumpEvents();
    // Clears the wake-up copies just made, which would otherwise end the next wait at once.
    if (wakeSdl_) SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    // Locked only after the pump: the filter locks the same mutex in take(), and it is not
    // recursive.
    const std::lock_guard lock(mutex_);
    keys_.endOfBatch();
}

std::vector<WindowEvent> EventInbox::takeWindowEvents() {
    const std::lock_guard lock(mutex_);
    std::vector<WindowEvent> events;
    events.swap(windowEvents_);
    return events;
}

int EventInbox::filter(void* self, SDL_Event* event) {
    const bool wake = static_cast<EventInbox*>(self)->take(*event);
    return wake ? 1 : 0;
}

bool EventInbox::take(const SDL_Event& event) {
    const std::lock_guard lock(mutex_);
    if (auto action = keys_.take(event)) {
        windowEvents_.push_back({WindowEvent::Kind::action, {}, std::move(*action), event.key.repeat != 0});
    } else if (event.type == SDL_QUIT) {
        windowEvents_.push_back({WindowEvent::Kind::quit, {}, {}, false});
    } else if (event.type == SDL_WINDOWEVENT) {
        windowEvents_.push_back({WindowEvent::Kind::window, event.window, {}, false});
    }
    return wakeSdl_;
}
