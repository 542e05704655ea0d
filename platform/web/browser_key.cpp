#include "platform/web/browser_key.h"

#include <string>

#include "screen/key_vocabulary.h"

namespace {

constexpr int extendedBase = 256;

// A lead byte and its continuation bytes make one character.
bool isOneCharacter(std::string_view utf8) {
    if (utf8.empty()) return false;
    std::size_t continuations = 0;
    for (std::size_t i = 1; i < utf8.size(); ++i) {
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++continuations;
    }
    return continuations == utf8.size() - 1;
}

}  // namespace

std::optional<KeyText> keyForBrowserKey(std::string_view key) {
    if (auto named = keyForBrowserName(key)) return named;
    if (!isOneCharacter(key)) return std::nullopt;
    const std::string bytes = utf8ToCodePage437(key);
    if (bytes.size() != 1) return std::nullopt;
    return characterKey(static_cast<unsigned char>(bytes[0]));
}

int keyCodeForText(const KeyText& key) {
    if (key.size() == 2 && key[0] == '\0') return extendedBase + static_cast<unsigned char>(key[1]);
    return static_cast<unsigned char>(key.at(0));
}

KeyText keyTextForCode(int code) {
    return code < extendedBase ? characterKey(code) : extendedKey(code - extendedBase);
}
