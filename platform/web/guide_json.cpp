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

std::string guideJson(const ScreenGuide& guide, const std::vector<CommandKey>& commands) {
    ScreenGuide shown = guide;
    for (const CommandKey& command : commands) shown.keys.push_back({command.label, command.action, {}});
    std::string json = "{\"screen\":" + quoted(guide.screen) + ",\"line\":" + quoted(guideKeysLine(shown)) +
                       ",\"state\":" + quoted(guide.state) + ",\"keys\":[";
    for (std::size_t i = 0; i < shown.keys.size(); ++i) {
        const GuideKey& key = shown.keys[i];
        if (i > 0) json += ",";
        // The page sends code back as it is; name is the key script's name for the key or command
        // ("left", "esc", "undo"), or the character itself, so that the page can tell keys apart
        // without raw codes.
        std::string name = key.key;
        int code = key.key.empty() ? -1 : keyCodeForText(key.key);
        if (i >= guide.keys.size()) {
            const HistoryCommand command = commands[i - guide.keys.size()].command;
            name = scriptNameForCommand(command);
            code = pageCodeForCommand(command);
        } else if (const std::optional<std::string_view> scriptName = scriptNameForKey(key.key)) {
            name = *scriptName;
        }
        json += "{\"label\":" + quoted(key.label) + ",\"action\":" + quoted(key.action) + ",\"name\":" + quoted(name) +
                ",\"code\":" + std::to_string(code) + "}";
    }
    // The keys line in its parts, so that the page can colour keys apart from what they do.
    json += "],\"groups\":[";
    const std::vector<GuideKeyGroup> groups = guideKeyGroups(shown);
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (i > 0) json += ",";
        json += "{\"label\":" + quoted(groupLabel(groups[i])) + ",\"action\":" + quoted(groups[i].action) + "}";
    }
    // What the page acts on: whether any key goes on, and the state's parts, so that it reads
    // neither the texts nor their separator.
    json += std::string("],\"anyKey\":") + (goesOnAtAnyKey(guide.kind) ? "true" : "false") + ",\"stateParts\":[";
    const std::vector<std::string> parts = guideStateParts(guide.state);
    for (std::size_t i = 0; i < parts.size(); ++i) json += (i > 0 ? "," : "") + quoted(parts[i]);
    return json + "]}";
}
