#include "platform/sdl/key_translation.h"

#include <optional>

namespace {

using Kind = KeyDownAction::Kind;

// Scan codes rather than key codes: they name the physical key whatever the keyboard layout.
std::optional<int> controlCode(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return keys::enterCode;
        case SDL_SCANCODE_ESCAPE:
            return keys::escCode;
        case SDL_SCANCODE_BACKSPACE:
            return keys::backspaceCode;
        case SDL_SCANCODE_TAB:
            return keys::tabCode;
        default:
            return std::nullopt;
    }
}

std::optional<int> extendedScan(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10) {
        return keys::functionScan(1 + (scancode - SDL_SCANCODE_F1));
    }
    switch (scancode) {
        case SDL_SCANCODE_UP:
            return keys::upScan;
        case SDL_SCANCODE_DOWN:
            return keys::downScan;
        case SDL_SCANCODE_LEFT:
            return keys::leftScan;
        case SDL_SCANCODE_RIGHT:
            return keys::rightScan;
        case SDL_SCANCODE_HOME:
            return keys::homeScan;
        case SDL_SCANCODE_END:
            return keys::endScan;
        case SDL_SCANCODE_PAGEUP:
            return keys::pageUpScan;
        case SDL_SCANCODE_PAGEDOWN:
            return keys::pageDownScan;
        case SDL_SCANCODE_INSERT:
            return keys::insertScan;
        case SDL_SCANCODE_DELETE:
            return keys::deleteScan;
        case SDL_SCANCODE_F11:
            return keys::f11Scan;
        case SDL_SCANCODE_F12:
            return keys::f12Scan;
        default:
            return std::nullopt;
    }
}

// The keypad's second meaning, which it has while Num Lock is off.
std::optional<int> keypadScan(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_KP_8:
            return keys::upScan;
        case SDL_SCANCODE_KP_2:
            return keys::downScan;
        case SDL_SCANCODE_KP_4:
            return keys::leftScan;
        case SDL_SCANCODE_KP_6:
            return keys::rightScan;
        case SDL_SCANCODE_KP_7:
            return keys::homeScan;
        case SDL_SCANCODE_KP_1:
            return keys::endScan;
        case SDL_SCANCODE_KP_9:
            return keys::pageUpScan;
        case SDL_SCANCODE_KP_3:
            return keys::pageDownScan;
        case SDL_SCANCODE_KP_0:
            return keys::insertScan;
        case SDL_SCANCODE_KP_PERIOD:
            return keys::deleteScan;
        default:
            return std::nullopt;
    }
}

bool isEnter(SDL_Scancode scancode) {
    return scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER;
}

// The keys the window keeps for itself, which the program never sees.
std::optional<Kind> windowKey(const SDL_Keysym& key) {
    const bool ctrl = (key.mod & KMOD_CTRL) != 0;
    const bool alt = (key.mod & KMOD_ALT) != 0;
    if (ctrl && (key.sym == SDLK_PAUSE || key.scancode == SDL_SCANCODE_PAUSE)) return Kind::breakProgram;
    // Desktops often take PrintScreen for their own screenshots; Ctrl+F5 they leave alone.
    if (key.scancode == SDL_SCANCODE_PRINTSCREEN) return Kind::saveScreenshot;
    if (ctrl && key.scancode == SDL_SCANCODE_F5) return Kind::saveScreenshot;
    if (alt && isEnter(key.scancode)) return Kind::toggleFullscreen;
    if (alt && !ctrl && key.scancode == SDL_SCANCODE_R) return Kind::toggleGif;
    if (alt && !ctrl && key.scancode == SDL_SCANCODE_G) return Kind::toggleGuide;
    return std::nullopt;
}

// The session history's keys, which the history takes out before the program sees them: Ctrl+Z,
// Ctrl+Y or Ctrl+Shift+Z, and Ctrl+Backspace to edit the waves again. Desktops and the program
// leave them alone.
std::optional<KeyText> historyKey(const SDL_Keysym& key) {
    const bool ctrl = (key.mod & KMOD_CTRL) != 0, alt = (key.mod & KMOD_ALT) != 0;
    const bool shift = (key.mod & KMOD_SHIFT) != 0;
    if (!ctrl || alt) return std::nullopt;
    if (key.sym == SDLK_z) return shift ? keys::redo : keys::undo;
    if (key.sym == SDLK_y) return keys::redo;
    if (key.scancode == SDL_SCANCODE_BACKSPACE) return keys::editAgain;
    return std::nullopt;
}

}  // namespace

KeyDownAction translateKeyDown(const SDL_Keysym& key) {
    if (const auto kind = windowKey(key)) return {*kind, {}};
    if (const auto history = historyKey(key)) return {Kind::key, *history};
    if (const auto code = controlCode(key.scancode)) return {Kind::key, characterKey(*code)};
    if (const auto scan = extendedScan(key.scancode)) return {Kind::key, extendedKey(*scan)};
    if (const auto scan = keypadScan(key.scancode)) return {Kind::keypadKey, extendedKey(*scan)};
    return {};
}
