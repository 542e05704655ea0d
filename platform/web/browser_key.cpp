/*
 * A key's name is tried first; failing that, a single character is converted to its code page 437
 * byte.
 */
#include "platform/web/browser_key.h"

#include <string>

#include "screen/key_vocabulary.h"
#include "screen/utf8.h"

namespace {

bool isOneCharacter(std::string_view utf8) {
    // For "ab" the first character is 1 byte long but the text 2, so it fails.
    const std::optional<Utf8Character> character = decodeUtf8(utf8);
    return character && character->length == utf8.size();
}

}  // namespace

std::optional<KeyText> keyForBrowserKey(std::string_view key) {
    if (auto named = keyForBrowserName(key)) return named;
    if (!isOneCharacter(key)) return std::nullopt;
    const std::string bytes = utf8ToCodePage437(key);
    if (bytes.size() != 1) return std::nullopt;
    return characterKey(static_cast<unsigned char>(bytes[0]));
}
