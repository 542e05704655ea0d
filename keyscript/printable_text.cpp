/*
 * Makes text fit to show in a message by doubling backslashes and writing control and malformed
 * bytes as \x escapes. printableText() walks from the front and asks printableUtf8Length() about
 * bytes that are not printable ASCII. The limit counts source characters, so an escape counts as
 * one.
 */
#include "keyscript/printable_text.h"

namespace {

// Bytes of the UTF-8 character at the front of text, or 0 when it is malformed or a control
// character of the upper range (U+0080 to U+009F, which some terminals act on).
std::size_t printableUtf8Length(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                               : lead >= 0xE0 && lead <= 0xEF ? 3
                               : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                              : 0;
    if (length == 0 || text.size() < length) return 0;
    // Keeps the lead byte's payload bits: C2 A3 gives 2 here, and the loop makes that 2 << 6 |
    // 0x23 = 0xA3, the pound sign.
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // Indexed by length: 0xA0 shuts out the upper controls, the next two overlong forms such as E0
    // 80 80.
    const char32_t smallest[] = {0, 0, 0xA0, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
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
            // The failed call left 0 here; without the reset nothing would be removed and the same
            // byte would come round again.
            length = 1;
            const char* hex = "0123456789abcdef";
            shown += {'\\', 'x', hex[byte >> 4], hex[byte & 15]};
        }
        text.remove_prefix(length);
    }
    return shown;
}
