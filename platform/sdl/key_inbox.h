// The keys typed into the window that the program has not taken yet, in the order typed. Keys are
// held two bytes each, so that a long backlog (a stopped program with thousands of keys sent to it)
// costs little; past maxWaiting they are dropped and counted, never lost silently.
#pragma once

#include <SDL_events.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "platform/sdl/key_translation.h"
#include "pointer/pointer_on_picture.h"
#include "screen/key_text.h"
#include "session/session_source.h"

class KeyInbox {
public:
    static constexpr std::size_t maxWaiting = std::size_t{1} << 22;  // 8 MB of keys

    // Keys from text input and key presses. Returns a key press's action when it is for the window
    // (fullscreen, screenshot, break); every other event is the caller's.
    std::optional<KeyDownAction> take(const SDL_Event& event);
    // A keypad key waits for the event after it; at the end of a batch of events it goes in.
    void endOfBatch();

    // In ruler mode, on a screen where the ruler measures, the keys it takes come as actions and
    // never reach the program. Alt+M typed turns the mode here itself, so that a key typed just
    // after it goes the right way; a toggle by other means (a click on its label) is told.
    void toggleRuler() { rulerOn_ = !rulerOn_; }
    void rulerMeasures(bool measures) { rulerMeasures_ = measures; }

    // A key or a history command clicked in the guide strip, and a key the pointer stands for
    // (pointer/pointer_keys.h): in turn with those typed.
    void push(const KeyText& key) { store(key, 0); }
    void push(HistoryCommand command) { storeCode(static_cast<std::uint16_t>(commandBit | int(command))); }
    // continuesGesture: not the first key of a drag or a wheel burst, so no step of its own.
    void pushFromPointer(const KeyText& key, bool continuesGesture) {
        store(key, static_cast<std::uint16_t>(fromPointer | (continuesGesture ? repeatBit : 0)));
    }

    // Where the pointer's events wait to be made keys (PointerOnPicture::hold): a mark in turn
    // with the keys typed, which the pointer's keys replace once every key before it is taken.
    void pushPointerMark() { storeCode(pointerMark); }
    [[nodiscard]] bool lastIsPointerMark() const { return !keys_.empty() && keys_.back() == pointerMark; }
    [[nodiscard]] bool nextIsPointerMark() const { return !keys_.empty() && keys_.front() == pointerMark; }
    // The next entry, a mark, as the keys that the pointer's events behind it give, in order.
    void replacePointerMark(const std::vector<PointerSent>& sent);

    [[nodiscard]] bool empty() const { return keys_.empty(); }
    // Every entry waiting but the pointer's own keys: keys typed or clicked in the guide, the
    // history's, and marks. The pointer knows what its own keys will do, and nothing of these.
    [[nodiscard]] std::size_t waitingNotFromPointer() const { return notFromPointer_; }
    [[nodiscard]] bool nextIsFromPointer() const { return !keys_.empty() && (keys_.front() & fromPointer) != 0; }
    // The next key or history command, its facts the caller's; never a mark, which is replaced first.
    [[nodiscard]] SessionInput pop();
    // Whether the key popped last came from a held key's repeats or a pointer gesture after its first key.
    [[nodiscard]] bool poppedRepeat() const { return poppedRepeat_; }
    // Keys dropped since the last call.
    [[nodiscard]] std::size_t takeDropped();

private:
    // Marks held with each key: a held key's repeats, and a key of a pointer gesture after its first,
    // belong to the step of the key before them; the pointer's own keys are told apart for its
    // translation.
    static constexpr std::uint16_t repeatBit = 0x8000;
    static constexpr std::uint16_t fromPointer = 0x4000;
    static constexpr std::uint16_t pointerMark = 0x2000;  // beyond every key's code
    // A history command, by its number, in place of a key's code.
    static constexpr std::uint16_t commandBit = 0x1000;

    void pushTyped(const KeyText& key, bool repeat) { store(key, repeat ? repeatBit : 0); }
    void store(const KeyText& key, std::uint16_t marks);
    void storeCode(std::uint16_t code);
    void flushKeypadKey();

    // As keyCodeForText gives them, or commands, with the marks above.
    std::deque<std::uint16_t> keys_;
    bool poppedRepeat_ = false;
    bool keyDownRepeated_ = false;  // of the last key press, whose character may follow as text
    // A keypad key whose meaning waits on the next event: with Num Lock on, its digit follows as
    // text and the key itself must not arrive as well.
    std::optional<KeyText> keypadKey_;
    bool keypadRepeated_ = false;
    std::size_t dropped_ = 0;
    std::size_t notFromPointer_ = 0;
    // Set by a key the window keeps for itself, whose character must not reach the program.
    bool dropText_ = false;
    bool rulerOn_ = false;
    bool rulerMeasures_ = false;
};
