// Walks a key script one poll at a time, for the backends that play one: the headless backend,
// and the window's scripted start (--keys). Each call to next() gives what the script asks for
// next: a wait, a clock setting or a shot, which come before the poll they precede, then the poll's own key, its
// history command, or no key for <idle>. The end comes once the steps have run out.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "keyscript/key_script.h"

struct ScriptAction {
    enum class Kind { key, idle, command, wait, clock, shot, breakKey, end };
    Kind kind = Kind::end;
    KeyText key;                                    // key
    HistoryCommand command = HistoryCommand::undo;  // command
    std::uint32_t count = 0;                        // wait: how many times in a row
    std::uint32_t hundredths = 0;                   // wait: each time; clock: the time it sets
    std::string_view shotName;                      // shot
};

class KeyScriptCursor {
public:
    explicit KeyScriptCursor(KeyScript script) : script_(std::move(script)) {}

    [[nodiscard]] ScriptAction next();
    [[nodiscard]] bool finished() const { return step_ >= script_.steps().size(); }
    [[nodiscard]] const KeyScript& script() const { return script_; }
    // Whether a shot comes before the next poll's key, so that the picture on show will be written.
    [[nodiscard]] bool shotBeforeNextKey() const;
    // The names of the shots still ahead.
    [[nodiscard]] std::vector<std::string_view> shotsLeft() const;

private:
    void nextStep();

    KeyScript script_;
    std::size_t step_ = 0;
    std::uint32_t repeatsDone_ = 0;  // of the current step
    std::size_t byteInStep_ = 0;     // of the current repeat's keys
};
