#include "screen/printable_text.h"

#include "screen/utf8.h"

namespace {

// Bytes of the UTF-8 character at the front of text, or 0 when it is malformed or a control
// character of the upper range (U+0080 to U+009F, which some terminals act on).
std::size_t printableUtf8Length(std::string_view text) {
    const std::optional<Utf8Character> character = decodeUtf8(text);
    return character && character->code >= 0xA0 ? character->length : 0;
}

}  // namespace

std::string printableText(std::string_view text, std::size_t maxCharacters) {
    std::string shown;
    for (std::size_t characters = 0; !text.empty(); ++characters) {
        if (characters == maxCharacters) return shown + "...";
        const auto byte = static_cast<unsigned char>(text[0]);
        std::size_t length = 1;
        if (byte == '\\') {
            shown += "\\\\";
        } else if (byte >= 0x20 && byte < 0x7F) {
            shown += text[0];
        } else if ((length = printableUtf8Length(text)) != 0) {
            shown.append(text.substr(0, length));
        } else {
            length = 1;
            const char* hex = "0123456789abcdef";
            shown += {'\\', 'x', hex[byte >> 4], hex[byte & 15]};
        }
        text.remove_prefix(length);
    }
    return shown;
}
