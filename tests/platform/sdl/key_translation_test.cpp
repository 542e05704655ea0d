/*
 * Runs translateKeyDown on hand-made key presses and compares the action it returns with the one
 * in a table. The tables cover keys given to the program, the history's chords, keypad keys that
 * may give way to text, and the window's own keys beside presses left to their text event. The
 * last test checks the labels under which keys are listed and the command or action that a click
 * on a label leads to.
 */
#include "platform/sdl/key_translation.h"

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it has to stand outside the unnamed
// namespace below. It shows the kind and the key but not the history command, so undo and redo
// print alike and the case's name in the trace tells them apart.
void PrintTo(const KeyDownAction& action, std::ostream* out) {
    *out << "kind " << static_cast<int>(action.kind) << ", key";
    // Keys hold control codes, so each byte is shown as a number. Going through unsigned char
    // keeps a byte above 127 from printing as negative where char is signed.
    for (char code : action.key) *out << ' ' << static_cast<int>(static_cast<unsigned char>(code));
}

namespace {

using Kind = KeyDownAction::Kind;

// An expected of {} is the default action: the press itself gives nothing, as with a plain letter,
// whose key comes from the text event instead.
struct Case {
    const char* name;
    SDL_Scancode scancode;
    SDL_Keycode sym;
    Uint16 mod;
    KeyDownAction expected;
};

SDL_Keysym keysym(const Case& c) {
    SDL_Keysym key{};
    key.scancode = c.scancode;
    key.sym = c.sym;
    key.mod = c.mod;
    return key;
}

TEST(KeyTranslation, KeysThatProduceNoText) {
    // Shift changes nothing for Right, and keypad Enter is a plain key even with Num Lock on,
    // unlike the keypad digits, which may give way to text.
    const Case cases[] = {
        {"enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, {Kind::key, "\x0D"}},
        {"keypad enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM, {Kind::key, "\x0D"}},
        {"esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, {Kind::key, "\x1B"}},
        {"backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, {Kind::key, "\x08"}},
        {"shift tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT, {Kind::key, "\x09"}},
        {"up", SDL_SCANCODE_UP, SDLK_UP, KMOD_NONE, {Kind::key, keys::up}},
        {"shifted right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, KMOD_RSHIFT, {Kind::key, keys::right}},
        {"page down", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE, {Kind::key, extendedKey(keys::pageDownScan)}},
        {"delete", SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, {Kind::key, extendedKey(keys::deleteScan)}},
        {"f1", SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, {Kind::key, extendedKey(keys::functionScan(1))}},
        {"f10", SDL_SCANCODE_F10, SDLK_F10, KMOD_NONE, {Kind::key, extendedKey(keys::functionScan(10))}},
        {"f11", SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, {Kind::key, extendedKey(keys::functionScan(11))}},
        {"f12", SDL_SCANCODE_F12, SDLK_F12, KMOD_NONE, {Kind::key, extendedKey(keys::functionScan(12))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(translateKeyDown(keysym(c)), c.expected);
    }
}

// The history's keys are its commands, never keys that the program could be given.
TEST(KeyTranslation, TheHistorysKeys) {
    // Ctrl on either side will do, and Shift turns Ctrl+Z from undo into redo. The letter goes by
    // the sym and not the scancode, as the W position with SDLK_z shows, so the chord follows the
    // keyboard's layout.
    const Case cases[] = {
        {"ctrl z", SDL_SCANCODE_Z, SDLK_z, KMOD_LCTRL, {Kind::historyCommand, {}, HistoryCommand::undo}},
        {"ctrl shift z",
         SDL_SCANCODE_Z,
         SDLK_z,
         KMOD_RCTRL | KMOD_LSHIFT,
         {Kind::historyCommand, {}, HistoryCommand::redo}},
        {"ctrl y", SDL_SCANCODE_Y, SDLK_y, KMOD_LCTRL, {Kind::historyCommand, {}, HistoryCommand::redo}},
        {"ctrl z where the layout has z elsewhere",
         SDL_SCANCODE_W,
         SDLK_z,
         KMOD_LCTRL,
         {Kind::historyCommand, {}, HistoryCommand::undo}},
        {"ctrl backspace",
         SDL_SCANCODE_BACKSPACE,
         SDLK_BACKSPACE,
         KMOD_LCTRL,
         {Kind::historyCommand, {}, HistoryCommand::editAgain}},
        {"ctrl alt z is neither", SDL_SCANCODE_Z, SDLK_z, KMOD_LCTRL | KMOD_LALT, {}},
        {"backspace alone is the program's", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, {Kind::key, "\x08"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(translateKeyDown(keysym(c)), c.expected);
    }
}

TEST(KeyTranslation, KeypadKeysYieldToTheirText) {
    // The digit's navigation key is given with Num Lock on or off, as keypad 7 shows, and marked
    // keypadKey so that KeyInbox can drop it if text follows. Keypad 5 and plus have no such key
    // and are left to their text.
    const Case cases[] = {
        {"keypad 8", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NONE, {Kind::keypadKey, keys::up}},
        {"keypad 7", SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM, {Kind::keypadKey, extendedKey(keys::homeScan)}},
        {"keypad 3", SDL_SCANCODE_KP_3, SDLK_KP_3, KMOD_NONE, {Kind::keypadKey, extendedKey(keys::pageDownScan)}},
        {"keypad 0", SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NONE, {Kind::keypadKey, extendedKey(keys::insertScan)}},
        {"keypad point",
         SDL_SCANCODE_KP_PERIOD,
         SDLK_KP_PERIOD,
         KMOD_NONE,
         {Kind::keypadKey, extendedKey(keys::deleteScan)}},
        {"keypad 5", SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NONE, {}},
        {"keypad plus", SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, KMOD_NONE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(translateKeyDown(keysym(c)), c.expected);
    }
}

TEST(KeyTranslation, WindowKeysAndTextKeys) {
    // Break is known by its sym even when the scancode is unknown, but only with Ctrl. Alt+R and
    // Alt+G work with Alt on either side, and Ctrl held as well cancels them: Ctrl+Alt+R gives no
    // action.
    const Case cases[] = {
        {"ctrl break", SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL, {Kind::breakProgram, {}}},
        {"break keysym", SDL_SCANCODE_UNKNOWN, SDLK_PAUSE, KMOD_RCTRL, {Kind::breakProgram, {}}},
        {"plain pause", SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_NONE, {}},
        {"print screen", SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, KMOD_NONE, {Kind::saveScreenshot, {}}},
        {"ctrl f5", SDL_SCANCODE_F5, SDLK_F5, KMOD_RCTRL, {Kind::saveScreenshot, {}}},
        {"plain f5 is the program's",
         SDL_SCANCODE_F5,
         SDLK_F5,
         KMOD_NONE,
         {Kind::key, extendedKey(keys::functionScan(5))}},
        {"alt enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, {Kind::toggleFullscreen, {}}},
        {"alt keypad enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT, {Kind::toggleFullscreen, {}}},
        {"alt r", SDL_SCANCODE_R, SDLK_r, KMOD_LALT, {Kind::toggleGif, {}}},
        {"right alt r", SDL_SCANCODE_R, SDLK_r, KMOD_RALT, {Kind::toggleGif, {}}},
        {"ctrl alt r", SDL_SCANCODE_R, SDLK_r, KMOD_LCTRL | KMOD_LALT, {}},
        {"plain r", SDL_SCANCODE_R, SDLK_r, KMOD_NONE, {}},
        {"alt g", SDL_SCANCODE_G, SDLK_g, KMOD_LALT, {Kind::toggleGuide, {}}},
        {"right alt g", SDL_SCANCODE_G, SDLK_g, KMOD_RALT, {Kind::toggleGuide, {}}},
        {"ctrl alt g", SDL_SCANCODE_G, SDLK_g, KMOD_LCTRL | KMOD_LALT, {}},
        {"plain g", SDL_SCANCODE_G, SDLK_g, KMOD_NONE, {}},
        {"alt k", SDL_SCANCODE_K, SDLK_k, KMOD_LALT, {Kind::showWindowKeys, {}}},
        {"ctrl alt k", SDL_SCANCODE_K, SDLK_k, KMOD_LCTRL | KMOD_LALT, {}},
        {"plain k", SDL_SCANCODE_K, SDLK_k, KMOD_NONE, {}},
        {"alt v", SDL_SCANCODE_V, SDLK_v, KMOD_LALT, {Kind::toggleView, {}}},
        {"alt s", SDL_SCANCODE_S, SDLK_s, KMOD_RALT, {Kind::toggleViewLook, {}}},
        {"alt p", SDL_SCANCODE_P, SDLK_p, KMOD_LALT, {Kind::pauseView, {}}},
        {"alt o", SDL_SCANCODE_O, SDLK_o, KMOD_LALT, {Kind::toggleSources, {}}},
        {"alt m", SDL_SCANCODE_M, SDLK_m, KMOD_LALT, {Kind::toggleRuler, {}}},
        {"ctrl alt v", SDL_SCANCODE_V, SDLK_v, KMOD_LCTRL | KMOD_LALT, {}},
        {"plain v is the program's text", SDL_SCANCODE_V, SDLK_v, KMOD_NONE, {}},
        {"letter", SDL_SCANCODE_A, SDLK_a, KMOD_NONE, {}},
        {"ctrl letter", SDL_SCANCODE_A, SDLK_a, KMOD_LCTRL, {}},
        {"space", SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(translateKeyDown(keysym(c)), c.expected);
    }
}

TEST(KeyTranslation, TheWindowListsItsKeysOnceEachAndNotPrintScreen) {
    std::string labels;
    for (const GuideKey& key : windowKeyList()) labels += key.label + " ";
    // The string fixes both the order and the number of the labels, and ends in a space because
    // one follows each label. Ctrl+Shift+Z and Ctrl+Backspace are translated too but are not
    // listed.
    EXPECT_EQ(labels, "Alt+Enter Ctrl+F5 Alt+R Alt+G Alt+K Ctrl+Break Ctrl+Z Ctrl+Y ");
    // The history's keys are the window's to list, and a click on one acts as the chord does.
    EXPECT_EQ(historyCommandLabelled("Ctrl+Z"), HistoryCommand::undo);
    EXPECT_EQ(historyCommandLabelled("Ctrl+Y"), HistoryCommand::redo);
    EXPECT_EQ(historyCommandLabelled("Alt+G"), std::nullopt);
    EXPECT_EQ(windowKeysKey().label, "Alt+K");
    std::string viewLabels;
    for (const GuideKey& key : viewKeyList()) viewLabels += key.label + " ";
    EXPECT_EQ(viewLabels, "Alt+V Alt+S Alt+P Alt+O Alt+M ");
    // One lookup serves both lists, Alt+V from the view's and Alt+Enter from the window's. Ctrl+Z
    // is in the window's list yet gives nothing here, so a clicked label may need
    // historyCommandLabelled as well.
    EXPECT_EQ(windowKeyLabelled("Alt+V"), Kind::toggleView) << "a click on a label acts as its key";
    EXPECT_EQ(windowKeyLabelled("Alt+Enter"), Kind::toggleFullscreen);
    EXPECT_EQ(windowKeyLabelled("Ctrl+Z"), std::nullopt) << "the history's keys are the session's";
}

}  // namespace
