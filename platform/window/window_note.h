// A few lines that the window shows beside its picture for a while (which screenshot was saved,
// that keys were dropped, the window's own keys), in window pixels and never over the program's
// picture, so that it shows in fullscreen too. It goes when its time is up or at the next key.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "screen/screen_guide.h"

// What a note says: lines of plain text, then keys with what they do.
struct NoteText {
    std::vector<std::string> lines;  // UTF-8
    std::vector<GuideKey> keys;
    [[nodiscard]] bool empty() const { return lines.empty() && keys.empty(); }
    friend bool operator==(const NoteText&, const NoteText&) = default;
};

class WindowNote {
public:
    using Clock = std::chrono::steady_clock;

    // holdsItsKey: the key that ends the note does nothing else (a list read before going on).
    void show(NoteText text, Clock::time_point until, bool holdsItsKey = false);
    // True when the note went away now, and the window must be drawn again.
    bool expire(Clock::time_point now);
    // At a key the program takes: true when a note went away.
    bool dismiss();
    [[nodiscard]] std::optional<Clock::time_point> endsAt() const { return endsAt_; }
    [[nodiscard]] bool holdsItsKey() const { return endsAt_ && holdsItsKey_; }
    // Empty when no note is up.
    [[nodiscard]] const NoteText& text() const { return text_; }

private:
    NoteText text_;
    std::optional<Clock::time_point> endsAt_;
    bool holdsItsKey_ = false;
};
