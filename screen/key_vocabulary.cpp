/*
 * Looks keys up by script name, browser name or key text in one fixed table, and turns typed
 * Unicode text into code page 437 bytes through a second one. The three key lookups share a linear
 * search and differ only in the field they compare; a miss gives an empty optional. Text
 * conversion decodes one UTF-8 character at a time and asks the single-character lookup for its
 * byte. Neither table changes once built, so calls may come in any order.
 */
#include "screen/key_vocabulary.h"

#include <algorithm>
#include <array>
#include <utility>

#include "screen/utf8.h"

namespace {

using namespace keys;

// The size must match the rows: a larger number would compile and leave blank entries at the end,
// which namedKeys would hand out as keys.
const std::array<NamedKey, 28>& table() {
    // Built on the first call and kept until the program ends, so pointers, spans and name views
    // into it stay valid after a lookup returns.
    static const std::array<NamedKey, 28> named{{
        {"esc", "Escape", characterKey(escCode)},
        {"enter", "Enter", characterKey(enterCode)},
        {"space", "", characterKey(spaceCode)},
        {"tab", "Tab", characterKey(tabCode)},
        {"backspace", "Backspace", characterKey(backspaceCode)},
        {"pound", "", characterKey(poundCode)},
        {"up", "ArrowUp", extendedKey(upScan)},
        {"down", "ArrowDown", extendedKey(downScan)},
        {"left", "ArrowLeft", extendedKey(leftScan)},
        {"right", "ArrowRight", extendedKey(rightScan)},
        {"home", "Home", extendedKey(homeScan)},
        {"end", "End", extendedKey(endScan)},
        {"pgup", "PageUp", extendedKey(pageUpScan)},
        {"pgdn", "PageDown", extendedKey(pageDownScan)},
        {"ins", "Insert", extendedKey(insertScan)},
        {"del", "Delete", extendedKey(deleteScan)},
        {"f1", "F1", extendedKey(functionScan(1))},
        {"f2", "F2", extendedKey(functionScan(2))},
        {"f3", "F3", extendedKey(functionScan(3))},
        {"f4", "F4", extendedKey(functionScan(4))},
        {"f5", "F5", extendedKey(functionScan(5))},
        {"f6", "F6", extendedKey(functionScan(6))},
        {"f7", "F7", extendedKey(functionScan(7))},
        {"f8", "F8", extendedKey(functionScan(8))},
        {"f9", "F9", extendedKey(functionScan(9))},
        {"f10", "F10", extendedKey(functionScan(10))},
        {"f11", "F11", extendedKey(functionScan(11))},
        {"f12", "F12", extendedKey(functionScan(12))},
    }};
    return named;
}

// Gives the first entry that matches, or null when none does.
template <typename Matches>
const NamedKey* findNamed(Matches matches) {
    const auto& named = table();
    const auto found = std::find_if(named.begin(), named.end(), matches);
    return found == named.end() ? nullptr : &*found;
}

// The upper half of code page 437 without its line-drawing and shading characters (176..223),
// which no keyboard types.
constexpr std::array<std::pair<char32_t, std::uint8_t>, 80> upperHalf{{
    {U'\u00C7', 128}, {U'\u00FC', 129}, {U'\u00E9', 130}, {U'\u00E2', 131}, {U'\u00E4', 132}, {U'\u00E0', 133},
    {U'\u00E5', 134}, {U'\u00E7', 135}, {U'\u00EA', 136}, {U'\u00EB', 137}, {U'\u00E8', 138}, {U'\u00EF', 139},
    {U'\u00EE', 140}, {U'\u00EC', 141}, {U'\u00C4', 142}, {U'\u00C5', 143}, {U'\u00C9', 144}, {U'\u00E6', 145},
    {U'\u00C6', 146}, {U'\u00F4', 147}, {U'\u00F6', 148}, {U'\u00F2', 149}, {U'\u00FB', 150}, {U'\u00F9', 151},
    {U'\u00FF', 152}, {U'\u00D6', 153}, {U'\u00DC', 154}, {U'\u00A2', 155}, {U'\u00A3', 156}, {U'\u00A5', 157},
    {U'\u20A7', 158}, {U'\u0192', 159}, {U'\u00E1', 160}, {U'\u00ED', 161}, {U'\u00F3', 162}, {U'\u00FA', 163},
    {U'\u00F1', 164}, {U'\u00D1', 165}, {U'\u00AA', 166}, {U'\u00BA', 167}, {U'\u00BF', 168}, {U'\u2310', 169},
    {U'\u00AC', 170}, {U'\u00BD', 171}, {U'\u00BC', 172}, {U'\u00A1', 173}, {U'\u00AB', 174}, {U'\u00BB', 175},
    {U'\u03B1', 224}, {U'\u00DF', 225}, {U'\u0393', 226}, {U'\u03C0', 227}, {U'\u03A3', 228}, {U'\u03C3', 229},
    {U'\u00B5', 230}, {U'\u03C4', 231}, {U'\u03A6', 232}, {U'\u0398', 233}, {U'\u03A9', 234}, {U'\u03B4', 235},
    {U'\u221E', 236}, {U'\u03C6', 237}, {U'\u03B5', 238}, {U'\u2229', 239}, {U'\u2261', 240}, {U'\u00B1', 241},
    {U'\u2265', 242}, {U'\u2264', 243}, {U'\u2320', 244}, {U'\u2321', 245}, {U'\u00F7', 246}, {U'\u2248', 247},
    {U'\u00B0', 248}, {U'\u2219', 249}, {U'\u00B7', 250}, {U'\u221A', 251}, {U'\u207F', 252}, {U'\u00B2', 253},
    {U'\u25A0', 254}, {U'\u00A0', 255},
}};

}  // namespace

std::span<const NamedKey> namedKeys() {
    return table();
}

std::optional<KeyText> keyForScriptName(std::string_view name) {
    const NamedKey* key = findNamed([name](const NamedKey& entry) { return entry.scriptName == name; });
    if (!key) return std::nullopt;
    return key->text;
}

// Space and pound have an empty browserName, so they are not found here.
std::optional<KeyText> keyForBrowserName(std::string_view name) {
    // Without this test an empty name would match the space entry, the first whose browserName is
    // empty.
    if (name.empty()) return std::nullopt;
    const NamedKey* key = findNamed([name](const NamedKey& entry) { return entry.browserName == name; });
    if (!key) return std::nullopt;
    return key->text;
}

// The comparison covers the length and the leading zero byte, so up (0, 72) is not confused with
// the letter H (72). An ordinary letter has no entry and gives nullopt.
std::optional<std::string_view> scriptNameForKey(const KeyText& text) {
    const NamedKey* key = findNamed([&text](const NamedKey& entry) { return entry.text == text; });
    if (!key) return std::nullopt;
    return key->scriptName;
}

std::optional<std::uint8_t> codePage437Byte(char32_t character) {
    // These codes are the same in both sets. Control characters and 0x7F fall through to the
    // search, where no entry holds them, and end as nullopt.
    if (character >= 0x20 && character < 0x7F) return static_cast<std::uint8_t>(character);
    const auto found = std::find_if(upperHalf.begin(), upperHalf.end(),
                                    [character](const auto& entry) { return entry.first == character; });
    if (found == upperHalf.end()) return std::nullopt;
    return found->second;
}

std::string utf8ToCodePage437(std::string_view utf8) {
    std::string bytes;
    while (!utf8.empty()) {
        const std::optional<Utf8Character> character = decodeUtf8(utf8);
        if (!character) {
            // Drops a single byte, so decoding resumes at the very next one and a valid character
            // after a bad byte is kept.
            utf8.remove_prefix(1);
            continue;
        }
        // U+00E9 is appended as 130, which may be negative as a plain char; keyCodeForText casts
        // through unsigned char for that reason.
        if (const auto byte = codePage437Byte(character->code)) bytes.push_back(static_cast<char>(*byte));
        // Runs for characters without a byte too: U+20AC adds nothing, yet its whole sequence is
        // skipped.
        utf8.remove_prefix(character->length);
    }
    return bytes;
}
