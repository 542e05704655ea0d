#include "platform/web/browser_key.h"

#include <gtest/gtest.h>

#include "screen/key_vocabulary.h"

namespace {

// The browser's KeyboardEvent.key values give the key texts the window build gives for the same keys.
TEST(BrowserKey, TranslatesKeyboardEventKeys) {
    struct Case {
        const char* key;
        std::optional<KeyText> expected;
    } const cases[] = {
        {"x", characterKey('x')},
        {"X", characterKey('X')},
        {" ", characterKey(keys::spaceCode)},
        {"~", characterKey('~')},
        {"\xC2\xA3", keys::pound},        // pound sign
        {"\xC3\xA9", characterKey(130)},  // e-acute
        {"\xC3\x9F", characterKey(225)},  // sharp s
        {"Enter", keys::enter},
        {"Escape", keys::esc},
        {"Backspace", characterKey(keys::backspaceCode)},
        {"Tab", characterKey(keys::tabCode)},
        {"ArrowUp", keys::up},
        {"ArrowLeft", keys::left},
        {"Delete", extendedKey(keys::deleteScan)},
        {"F1", extendedKey(keys::f1Scan)},
        {"F10", extendedKey(keys::f10Scan)},
        {"F12", extendedKey(keys::f12Scan)},
        {"\xE2\x82\xAC", std::nullopt},      // euro: not in code page 437
        {"\xF0\x9F\x98\x80", std::nullopt},  // emoji
        {"Shift", std::nullopt},
        {"Dead", std::nullopt},
        {"Pause", std::nullopt},
        {"Unidentified", std::nullopt},
        {"", std::nullopt},
        {"ab", std::nullopt},
        {"\xC3", std::nullopt},  // a lead byte alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(keyForBrowserKey(c.key), c.expected);
    }
}

// Every key text the page may queue comes back whole from its number.
TEST(BrowserKey, KeyCodesRoundTrip) {
    for (int code = 0; code < 256; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(keyCodeForText(characterKey(code)), code);
        EXPECT_EQ(keyTextForCode(code), characterKey(code));
    }
    for (const NamedKey& named : namedKeys()) {
        SCOPED_TRACE(named.scriptName);
        EXPECT_EQ(keyTextForCode(keyCodeForText(named.text)), named.text);
    }
    EXPECT_EQ(keyCodeForText(keys::up), 256 + keys::upScan);
}

}  // namespace
