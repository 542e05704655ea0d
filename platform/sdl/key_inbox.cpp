#include "platform/sdl/key_inbox.h"

#include <utility>

#include "screen/key_vocabulary.h"

namespace {

constexpr std::uint16_t extendedBase = 256;

}  // namespace

std::optional<KeyDownAction> KeyInbox::take(const SDL_Event& event) {
    if (event.type == SDL_TEXTINPUT) {
        keypadKey_.reset();
        if (std::exchange(dropText_, false)) return std::nullopt;
        for (char code : utf8ToCodePage437(event.text.text)) push(KeyText(1, code));
        return std::nullopt;
    }
    flushKeypadKey();
    if (event.type != SDL_KEYDOWN) return std::nullopt;
    KeyDownAction action = translateKeyDown(event.key.keysym);
    // Alt+R and Alt+G may come as text as well, which the program must not see.
    dropText_ = action.kind == KeyDownAction::Kind::toggleGif || action.kind == KeyDownAction::Kind::toggleGuide;
    switch (action.kind) {
        case KeyDownAction::Kind::none:
            return std::nullopt;
        case KeyDownAction::Kind::key:
            push(action.key);
            return std::nullopt;
        case KeyDownAction::Kind::keypadKey:
            keypadKey_ = std::move(action.key);
            return std::nullopt;
        default:
            return action;
    }
}

void KeyInbox::endOfBatch() {
    flushKeypadKey();
}

KeyText KeyInbox::pop() {
    const auto code = static_cast<std::uint16_t>(keys_.front() & ~fromPointer);
    keys_.pop_front();
    if (code >= extendedBase) return extendedKey(code - extendedBase);
    return characterKey(code);
}

std::size_t KeyInbox::takeDropped() {
    const std::size_t dropped = dropped_;
    dropped_ = 0;
    return dropped;
}

void KeyInbox::store(const KeyText& key, std::uint16_t origin) {
    if (keys_.size() >= maxWaiting) {
        ++dropped_;
        return;
    }
    const auto byte = [&](std::size_t i) { return static_cast<std::uint16_t>(static_cast<unsigned char>(key[i])); };
    const std::uint16_t code =
        key.size() == 2 && key[0] == '\0' ? static_cast<std::uint16_t>(extendedBase + byte(1)) : byte(0);
    keys_.push_back(static_cast<std::uint16_t>(code | origin));
}

void KeyInbox::flushKeypadKey() {
    if (!keypadKey_) return;
    push(*keypadKey_);
    keypadKey_.reset();
}
