// Types a key script into another backend before its own keys: the script's keys come one per
// poll, as fast as the program asks for them, <shot NAME> hands the picture on show to `shot`, and
// <break> ends the program. Nothing is waited out: while the script plays, the program reads the
// script's clock (keyscript/script_clock.h), which its <wait>s and <clock>s move at once, as a
// history's replay feeds its readings back. That clock is shifted so that it ends where the
// backend's stood when the script began, so the program never waits for a time still to come (a
// record made at 20:00 and played at 08:00 would keep a title up for hours); after it, the
// backend's own clock goes on from there. Keys typed meanwhile wait in the backend's queue and
// follow the script's; `played` is told once the script has run out.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "keyscript/key_script_cursor.h"
#include "keyscript/script_clock.h"
#include "screen/stored_picture.h"
#include "session/session_source.h"

// Every input it gives is scripted (KeyFacts), <undo>, <redo> and <edit-again> among them.
class ScriptedStartPlatform final : public SessionFilter {
public:
    // None for a backend that writes no files: the script's shots are passed over, and no
    // picture is kept for them.
    using Shot = std::function<void(const std::string& name, const Picture& shown)>;

    ScriptedStartPlatform(SessionSource& inner, KeyScript script, Shot shot, std::function<void()> played = {});

    void present(const Picture& visible) override;
    SessionInput takeInput() override;
    double clockSeconds() override;
    // While the script plays, rests take no time (the backend still gets its turn): a set-up opens
    // at once, as headless, rather than at the pace of drawing that is there to be watched.
    void rest(double seconds) override;

private:
    [[nodiscard]] bool playing() const { return !cursor_.finished(); }
    void tellIfPlayed();

    KeyScriptCursor cursor_;
    Shot shot_;
    std::function<void()> played_;
    StoredPicture shown_;
    ScriptClock clock_{0};
    std::int64_t shiftHundredths_ = 0;  // from the script's clock to the backend's
};
