// What a key press means to the window: a key text for the program, a command for the session's
// history, or one of the few keys the window keeps for itself. Pure, so that it can be tested without a display.
#pragma once

#include <SDL_keyboard.h>

#include <optional>
#include <string>
#include <vector>

#include "pointer/picture_ruler.h"
#include "screen/key_text.h"
#include "screen/screen_guide.h"
#include "session/session_source.h"

struct KeyDownAction {
    enum class Kind {
        none,              // the key's character, if any, comes as text input
        key,               // `key` goes to the program
        keypadKey,         // `key` goes to the program unless text input follows (Num Lock on)
        historyCommand,    // `command` goes to the session's history
        toggleFullscreen,  // Alt+Enter
        toggleGuide,       // Alt+G
        saveScreenshot,    // PrintScreen or Ctrl+F5
        toggleGif,         // Alt+R: starts or stops an animated GIF recording
        showWindowKeys,    // Alt+K: lists these keys
        toggleView,        // Alt+V: the wave view on or off
        toggleViewLook,    // Alt+S: the view moving or steady
        pauseView,         // Alt+P: the moving view held or going on
        toggleSources,     // Alt+O: round sources or fans in the view
        toggleRuler,       // Alt+M: ruler mode on or off
        rulerKey,          // in ruler mode, a key the ruler takes: `ruler` says what it does
        breakProgram,      // Ctrl+Break
    };
    Kind kind = Kind::none;
    KeyText key;
    HistoryCommand command = HistoryCommand::undo;
    RulerStep ruler{};

    friend bool operator==(const KeyDownAction&, const KeyDownAction&) = default;
};

[[nodiscard]] KeyDownAction translateKeyDown(const SDL_Keysym& key);
// What the key does to the ruler in ruler mode, if the ruler takes it: the arrows (Shift: ten
// pixels), the keypad's with Num Lock off, Backspace and Delete, without Ctrl or Alt.
[[nodiscard]] std::optional<RulerStep> rulerKeyDown(const SDL_Keysym& key);

// The window's own keys as the guide lists them: "Alt+Enter", "fullscreen"; the wave view's and the
// ruler's apart, as they are listed only where the view can show.
[[nodiscard]] std::vector<GuideKey> windowKeyList();
[[nodiscard]] std::vector<GuideKey> viewKeyList();
// The ruler's keys in ruler mode, for the window's list, in one row of it; and what a click on one
// of its labels does to the ruler (Backspace clears it; "arrows" stands for no one key).
[[nodiscard]] std::vector<GuideKey> rulerKeyList();
[[nodiscard]] std::optional<RulerStep> rulerStepLabelled(const std::string& label);
// The window's key that the guide lists with this label, which a click on the label stands for.
[[nodiscard]] std::optional<KeyDownAction::Kind> windowKeyLabelled(const std::string& label);
// The history's command that the window's list names with this label.
[[nodiscard]] std::optional<HistoryCommand> historyCommandLabelled(const std::string& label);
// The one of them that lists them all.
[[nodiscard]] GuideKey windowKeysKey();
