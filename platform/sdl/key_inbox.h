// The keys typed into the window that the program has not taken yet, in the order typed. Keys are
// held two bytes each, so that a long backlog (a stopped program with thousands of keys sent to it)
// costs little; past maxWaiting they are dropped and counted, never lost silently.
#pragma once

#include <SDL_events.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>

#include "platform/sdl/key_translation.h"
#include "screen/key_text.h"

class KeyInbox {
public:
    static constexpr std::size_t maxWaiting = std::size_t{1} << 22;  // 8 MB of keys

    // Keys from text input and key presses. Returns a key press's action when it is for the window
    // (fullscreen, screenshot, break); every other event is the caller's.
    std::optional<KeyDownAction> take(const SDL_Event& event);
    // A keypad key waits for the event after it; at the end of a batch of events it goes in.
    void endOfBatch();

    // A key clicked in the guide strip, and one the pointer stands for (pointer/pointer_keys.h):
    // in turn with those typed.
    void push(const KeyText& key) { store(key, 0); }
    void pushFromPointer(const KeyText& key) { store(key, fromPointer); }

    [[nodiscard]] bool empty() const { return keys_.empty(); }
    [[nodiscard]] bool nextIsFromPointer() const { return !keys_.empty() && (keys_.front() & fromPointer) != 0; }
    [[nodiscard]] KeyText pop();
    // Keys dropped since the last call.
    [[nodiscard]] std::size_t takeDropped();

private:
    static constexpr std::uint16_t fromPointer = 0x8000;

    void store(const KeyText& key, std::uint16_t origin);
    void flushKeypadKey();

    // A character code, or 256 + the scan code of a key without one; with fromPointer for the pointer's.
    std::deque<std::uint16_t> keys_;
    // A keypad key whose meaning waits on the next event: with Num Lock on, its digit follows as
    // text and the key itself must not arrive as well.
    std::optional<KeyText> keypadKey_;
    std::size_t dropped_ = 0;
    // Set by a key the window keeps for itself, whose character must not reach the program.
    bool dropText_ = false;
};
