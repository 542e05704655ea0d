#include "platform/web/guide_json.h"

#include <cstdio>
#include <optional>
#include <string_view>

#include "platform/web/browser_key.h"
#include "screen/key_vocabulary.h"

namespace {

// Texts are UTF-8 and pass through; only what JSON reserves is escaped.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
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

std::string guideJson(const ScreenGuide& guide) {
    std::string json = "{\"screen\":" + quoted(guide.screen) + ",\"line\":" + quoted(guideKeysLine(guide)) +
                       ",\"state\":" + quoted(guide.state) + ",\"keys\":[";
    for (std::size_t i = 0; i < guide.keys.size(); ++i) {
        const GuideKey& key = guide.keys[i];
        if (i > 0) json += ",";
        // The page sends code back as it is; name is the key script's name for the key ("left",
        // "esc"), or the character itself, so that the page can tell keys apart without raw codes.
        const std::optional<std::string_view> scriptName = scriptNameForKey(key.key);
        json += "{\"label\":" + quoted(key.label) + ",\"action\":" + quoted(key.action) +
                ",\"name\":" + quoted(scriptName ? std::string(*scriptName) : key.key) +
                ",\"code\":" + std::to_string(key.key.empty() ? -1 : keyCodeForText(key.key)) + "}";
    }
    // The keys line in its parts, so that the page can colour keys apart from what they do.
    json += "],\"groups\":[";
    const std::vector<GuideKeyGroup> groups = guideKeyGroups(guide);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (i > 0) json += ",";
        json += "{\"label\":" + quoted(groupLabel(groups[i])) + ",\"action\":" + quoted(groups[i].action) + "}";
    }
    return json + "]}";
}
