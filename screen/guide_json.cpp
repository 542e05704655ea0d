/*
 * Writes a ScreenGuide as a single JSON object by joining strings. Every text goes through
 * quoted(), while key codes from pageKeyCode() are written as bare numbers.
 */
#include "screen/guide_json.h"

#include <cstdio>

namespace {

constexpr int extendedBase = 256;

// Texts are UTF-8 and pass through; only what JSON reserves is escaped.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
        // characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

}  // namespace

int pageKeyCode(const KeyText& key) {
    if (key.size() == 1) return static_cast<unsigned char>(key[0]);
    // A zero byte first marks a key without a character: a second byte of 72 gives 256 + 72 = 328,
    // clear of the character codes.
    if (key.size() == 2 && key[0] == '\0') return extendedBase + static_cast<unsigned char>(key[1]);
    return -1;
}

std::string guideJson(const ScreenGuide& guide) {
    std::string json = "{\"screen\":" + quoted(guide.screen) + ",\"line\":" + quoted(guideKeysLine(guide)) +
                       ",\"state\":" + quoted(guide.state) + ",\"keys\":[";
    for (std::size_t i = 0; i < guide.keys.size(); ++i) {
        const GuideKey& key = guide.keys[i];
        // The comma goes before every key but the first, so an empty list gives a valid [].
        if (i > 0) json += ",";
        json += "{\"label\":" + quoted(key.label) + ",\"action\":" + quoted(key.action) +
                ",\"code\":" + std::to_string(pageKeyCode(key.key)) + "}";
    }
    return json + "]}";
}
