// What a backend tells the session's history (session/history_platform.h): of each key it hands
// over, set before its takeKey returns and read by the history at that poll; and how to say that
// the program is being taken back.
#pragma once

#include <cstddef>
#include <functional>

// A replay of this many answers takes long enough for a backend to say that it runs.
inline constexpr std::size_t noticeableReplayAnswers = 200000;

struct HistoryControl {
    // The key handed over belongs to the step of the key before it: a held key's repeats, the keys
    // of one pointer drag or wheel burst.
    bool continuesGesture = false;
    // The key handed over was typed by a script before the user (--keys, --example, a #keys= link):
    // stepping back never goes past it.
    bool scripted = false;
    // Called before the program is fed this many answers again, with nothing shown meanwhile: a
    // backend may say so while a long replay runs.
    std::function<void(std::size_t answers)> replayStarting;
};
