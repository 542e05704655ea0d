/*
 * Turns SDL key and text events into a queue of two-byte codes, each a key, a history command or a
 * pointer mark, with flag bits beside it. take() queues the program's keys and returns the
 * window's own actions to its caller. A keypad key is held back until the next event or
 * endOfBatch() shows whether text replaces it. notFromPointer_ follows the queue, so each way in
 * or out has to keep it in step.
 */
#include "platform/sdl/key_inbox.h"

#include <utility>

#include "screen/key_vocabulary.h"

std::optional<KeyDownAction> KeyInbox::take(const SDL_Event& event) {
    if (event.type == SDL_TEXTINPUT) {
        // The text stands in for the keypad key, which would otherwise arrive twice.
        keypadKey_.reset();
        // The flag is cleared as it is read, so one press drops one text event at most.
        if (std::exchange(dropText_, false)) return std::nullopt;
        for (char code : utf8ToCodePage437(event.text.text)) pushTyped(KeyText(1, code), keyDownRepeated_);
        return std::nullopt;
    }
    // No text followed the held keypad key, so it goes in now, ahead of whatever this event adds.
    flushKeypadKey();
    if (event.type != SDL_KEYDOWN) return std::nullopt;
    KeyDownAction action = translateKeyDown(event.key.keysym);
    keyDownRepeated_ = event.key.repeat != 0;
    // Repeats are passed over, or holding the key would flip the mode back and forth.
    if (action.kind == KeyDownAction::Kind::toggleRuler && !keyDownRepeated_) toggleRuler();
    // A window key of Alt and a letter (Alt+R, Alt+G, Alt+K) may come as text as well, which the
    // program must not see; with Ctrl held no text comes, and the next typed character must stay.
    const SDL_Keysym& typed = event.key.keysym;
    const bool altLetter = (typed.mod & KMOD_ALT) != 0 && (typed.mod & KMOD_CTRL) == 0 &&
                           typed.scancode >= SDL_SCANCODE_A && typed.scancode <= SDL_SCANCODE_Z;
    dropText_ = altLetter && action.kind != KeyDownAction::Kind::none && action.kind != KeyDownAction::Kind::key &&
                action.kind != KeyDownAction::Kind::keypadKey;
    // Tested before the switch, so a key the ruler takes is never queued.
    if (rulerOn_ && rulerMeasures_) {
        if (const auto step = rulerKeyDown(typed)) {
            KeyDownAction ruler;
            ruler.kind = KeyDownAction::Kind::rulerKey;
            ruler.ruler = *step;
            return ruler;
        }
    }
    switch (action.kind) {
        case KeyDownAction::Kind::none:
            return std::nullopt;
        case KeyDownAction::Kind::key:
            pushTyped(action.key, keyDownRepeated_);
            return std::nullopt;
        case KeyDownAction::Kind::historyCommand:
            storeCode(
                static_cast<std::uint16_t>(commandBit | int(action.command) | (keyDownRepeated_ ? repeatBit : 0)));
            return std::nullopt;
        case KeyDownAction::Kind::keypadKey:
            keypadKey_ = std::move(action.key);
            keypadRepeated_ = keyDownRepeated_;
            return std::nullopt;
        default:
            return action;
    }
}

void KeyInbox::endOfBatch() {
    flushKeypadKey();
}

void KeyInbox::replacePointerMark(const std::vector<PointerSent>& sent) {
    // The front entry must be the mark. It was counted when stored, while the keys replacing it
    // carry fromPointer and are not counted.
    keys_.pop_front();
    --notFromPointer_;
    // Pushing at the front reverses order, so both loops run backwards: events with keys a, b and
    // then c are pushed as c, b, a and leave as a, b, c.
    for (auto event = sent.rbegin(); event != sent.rend(); ++event) {
        for (std::size_t i = event->keys.size(); i-- > 0;) {
            const auto marks = static_cast<std::uint16_t>(fromPointer | (event->continues(i) ? repeatBit : 0));
            keys_.push_front(static_cast<std::uint16_t>(keyCodeForText(event->keys[i]) | marks));
        }
    }
}

// The queue must not be empty.
SessionInput KeyInbox::pop() {
    const std::uint16_t code = keys_.front();
    keys_.pop_front();
    if ((code & fromPointer) == 0) --notFromPointer_;
    poppedRepeat_ = (code & repeatBit) != 0;
    // A repeated command numbered 2 is held as 0x9002, and clearing the flags gives back 2.
    const int bare = code & ~(repeatBit | fromPointer | commandBit);
    if ((code & commandBit) != 0) return {{}, {}, static_cast<HistoryCommand>(bare)};
    return {keyTextForCode(bare), {}, std::nullopt};
}

std::size_t KeyInbox::takeDropped() {
    const std::size_t dropped = dropped_;
    dropped_ = 0;
    return dropped;
}

void KeyInbox::store(const KeyText& key, std::uint16_t marks) {
    storeCode(static_cast<std::uint16_t>(keyCodeForText(key) | marks));
}

void KeyInbox::storeCode(std::uint16_t code) {
    // When full, the newest entry is the one dropped, and it is left out of notFromPointer_.
    if (keys_.size() >= maxWaiting) {
        ++dropped_;
        return;
    }
    keys_.push_back(code);
    if ((code & fromPointer) == 0) ++notFromPointer_;
}

void KeyInbox::flushKeypadKey() {
    if (!keypadKey_) return;
    pushTyped(*keypadKey_, keypadRepeated_);
    keypadKey_.reset();
}
