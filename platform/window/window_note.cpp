/*
 * Keeps at most one note: endsAt_ being set means that one is up, and a new note replaces the old
 * with its time.
 */
#include "platform/window/window_note.h"

#include <utility>

void WindowNote::show(NoteText text, Clock::time_point until, bool holdsItsKey) {
    text_ = std::move(text);
    endsAt_ = until;
    holdsItsKey_ = holdsItsKey;
}

bool WindowNote::expire(Clock::time_point now) {
    // A note is already over at exactly its end time.
    if (!endsAt_ || now < *endsAt_) return false;
    return dismiss();
}

bool WindowNote::dismiss() {
    if (!endsAt_) return false;
    endsAt_.reset();
    text_ = {};
    return true;
}
