#include "platform/sdl/key_translation.h"

#include <optional>
#include <stdexcept>
#include <utility>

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

// The keys the window keeps for itself, which the program never sees; each one the window lists
// has a label. The program reads F1 to F10, ? and h, so none of those is taken here.
struct WindowKeyBinding {
    Kind kind;
    SDL_Scancode scancode;
    SDL_Keycode sym;    // a key that comes by this code alone also counts; SDLK_UNKNOWN for none
    Uint16 held;        // modifiers of which one must be held (either side); 0 for none
    Uint16 refused;     // modifiers that must not be held
    const char* label;  // nullptr for a second key to the same end, which the list leaves out
    const char* action;
};

constexpr WindowKeyBinding windowKeys[] = {
    {Kind::toggleFullscreen, SDL_SCANCODE_RETURN, SDLK_UNKNOWN, KMOD_ALT, 0, "Alt+Enter", "fullscreen"},
    {Kind::toggleFullscreen, SDL_SCANCODE_KP_ENTER, SDLK_UNKNOWN, KMOD_ALT, 0, nullptr, nullptr},
    // Desktops often take PrintScreen for their own screenshots; Ctrl+F5 they leave alone.
    {Kind::saveScreenshot, SDL_SCANCODE_F5, SDLK_UNKNOWN, KMOD_CTRL, 0, "Ctrl+F5", "screenshot"},
    {Kind::saveScreenshot, SDL_SCANCODE_PRINTSCREEN, SDLK_UNKNOWN, 0, 0, nullptr, nullptr},
    {Kind::toggleGif, SDL_SCANCODE_R, SDLK_UNKNOWN, KMOD_ALT, KMOD_CTRL, "Alt+R", "record a GIF"},
    {Kind::toggleGuide, SDL_SCANCODE_G, SDLK_UNKNOWN, KMOD_ALT, KMOD_CTRL, "Alt+G", "guide on/off"},
    {Kind::showWindowKeys, SDL_SCANCODE_K, SDLK_UNKNOWN, KMOD_ALT, KMOD_CTRL, "Alt+K", "window keys"},
    // The wave view's keys: Alt and a letter that window managers leave alone.
    {Kind::toggleView, SDL_SCANCODE_V, SDLK_UNKNOWN, KMOD_ALT, KMOD_CTRL, "Alt+V", "wave view"},
    {Kind::toggleViewLook, SDL_SCANCODE_S, SDLK_UNKNOWN, KMOD_ALT, KMOD_CTRL, "Alt+S", "moving/steady"},
    {Kind::pauseView, SDL_SCANCODE_P, SDLK_UNKNOWN, KMOD_ALT, KMOD_CTRL, "Alt+P", "pause view"},
    {Kind::toggleSources, SDL_SCANCODE_O, SDLK_UNKNOWN, KMOD_ALT, KMOD_CTRL, "Alt+O", "round/fans"},
    {Kind::toggleRuler, SDL_SCANCODE_M, SDLK_UNKNOWN, KMOD_ALT, KMOD_CTRL, "Alt+M", "ruler"},
    {Kind::breakProgram, SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_CTRL, 0, "Ctrl+Break", "quit"},
};

bool matches(const WindowKeyBinding& binding, const SDL_Keysym& key) {
    const bool named = key.scancode == binding.scancode || (binding.sym != SDLK_UNKNOWN && key.sym == binding.sym);
    const bool held = binding.held == 0 || (key.mod & binding.held) != 0;
    return named && held && (key.mod & binding.refused) == 0;
}

std::optional<Kind> windowKey(const SDL_Keysym& key) {
    for (const WindowKeyBinding& binding : windowKeys) {
        if (matches(binding, key)) return binding.kind;
    }
    return std::nullopt;
}

// The session history's commands, which never reach the program: Ctrl+Z,
// Ctrl+Y or Ctrl+Shift+Z, and Ctrl+Backspace to edit the waves again. Desktops and the program
// leave them alone. Listed with the window's keys, as they are the window's too, and a click on the
// label acts as the chord does: Ctrl+Backspace is named where it helps, after the editor.
struct HistoryKeyLabel {
    const char* label;
    const char* action;
    HistoryCommand command;
};
const HistoryKeyLabel historyKeyLabels[] = {{"Ctrl+Z", "undo", HistoryCommand::undo},
                                            {"Ctrl+Y", "redo", HistoryCommand::redo}};

std::optional<HistoryCommand> historyCommand(const SDL_Keysym& key) {
    const bool ctrl = (key.mod & KMOD_CTRL) != 0, alt = (key.mod & KMOD_ALT) != 0;
    const bool shift = (key.mod & KMOD_SHIFT) != 0;
    if (!ctrl || alt) return std::nullopt;
    if (key.sym == SDLK_z) return shift ? HistoryCommand::redo : HistoryCommand::undo;
    if (key.sym == SDLK_y) return HistoryCommand::redo;
    if (key.scancode == SDL_SCANCODE_BACKSPACE) return HistoryCommand::editAgain;
    return std::nullopt;
}

}  // namespace

KeyDownAction translateKeyDown(const SDL_Keysym& key) {
    if (const auto kind = windowKey(key)) return {*kind, {}};
    if (const auto command = historyCommand(key)) return {Kind::historyCommand, {}, *command};
    if (const auto code = controlCode(key.scancode)) return {Kind::key, characterKey(*code)};
    if (const auto scan = extendedScan(key.scancode)) return {Kind::key, extendedKey(*scan)};
    if (const auto scan = keypadScan(key.scancode)) return {Kind::keypadKey, extendedKey(*scan)};
    return {};
}

std::optional<RulerStep> rulerKeyDown(const SDL_Keysym& key) {
    if ((key.mod & (KMOD_CTRL | KMOD_ALT)) != 0) return std::nullopt;
    const KeyDownAction action = translateKeyDown(key);
    const bool keypadArrow = action.kind == Kind::keypadKey && (key.mod & KMOD_NUM) == 0;
    if (action.kind != Kind::key && !keypadArrow) return std::nullopt;
    return rulerStepOf(action.key, (key.mod & KMOD_SHIFT) != 0);
}

namespace {

bool isViewKey(Kind kind) {
    return kind == Kind::toggleView || kind == Kind::toggleViewLook || kind == Kind::pauseView ||
           kind == Kind::toggleSources || kind == Kind::toggleRuler;
}

std::vector<GuideKey> listed(bool view) {
    std::vector<GuideKey> list;
    for (const WindowKeyBinding& binding : windowKeys) {
        if (binding.label && isViewKey(binding.kind) == view) list.push_back({binding.label, binding.action, {}});
    }
    return list;
}

}  // namespace

std::vector<GuideKey> windowKeyList() {
    std::vector<GuideKey> list = listed(false);
    for (const HistoryKeyLabel& history : historyKeyLabels) list.push_back({history.label, history.action, {}});
    return list;
}

std::vector<GuideKey> viewKeyList() {
    return listed(true);
}

std::vector<GuideKey> rulerKeyList() {
    return {{"arrows", "ruler's end", {}}, {"Backspace", "clears it", {}}};
}

std::optional<RulerStep> rulerStepLabelled(const std::string& label) {
    if (label == "Backspace") return RulerStep{0, 0, true};
    return std::nullopt;
}

std::optional<KeyDownAction::Kind> windowKeyLabelled(const std::string& label) {
    for (const WindowKeyBinding& binding : windowKeys) {
        if (binding.label && label == binding.label) return binding.kind;
    }
    return std::nullopt;
}

std::optional<HistoryCommand> historyCommandLabelled(const std::string& label) {
    for (const HistoryKeyLabel& history : historyKeyLabels) {
        if (label == history.label) return history.command;
    }
    return std::nullopt;
}

GuideKey windowKeysKey() {
    for (const WindowKeyBinding& binding : windowKeys) {
        if (binding.kind == Kind::showWindowKeys && binding.label) return {binding.label, binding.action, {}};
    }
    throw std::logic_error("no key lists the window's keys");
}
