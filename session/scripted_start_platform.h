// Types a key script into another backend before its own keys: the script's keys come one per
// poll, as fast as the program asks for them, <idle> lets one display frame pass, <wait S> rests
// S seconds, <clock S> is passed over (a window reads its own clock), <shot NAME> hands the
// picture on show to `shot`, and <break> ends the program. Keys typed meanwhile wait in the
// backend's queue and follow the script's.
#pragma once

#include <functional>
#include <string>

#include "keyscript/key_script_cursor.h"
#include "screen/stored_picture.h"
#include "session/session_source.h"

// Every input it gives is scripted (KeyFacts), <undo>, <redo> and <edit-again> among them.
class ScriptedStartPlatform final : public SessionFilter {
public:
    // None for a backend that writes no files: the script's shots are passed over, and no
    // picture is kept for them.
    using Shot = std::function<void(const std::string& name, const Picture& shown)>;

    ScriptedStartPlatform(SessionSource& inner, KeyScript script, Shot shot)
        : SessionFilter(inner), cursor_(std::move(script)), shot_(std::move(shot)) {}

    void present(const Picture& visible) override;
    SessionInput takeInput() override;
    // While the script plays, rests take no time (the backend still gets its turn): a set-up opens
    // at once, as headless, rather than at the pace of drawing that is there to be watched.
    void rest(double seconds) override { inner_.rest(cursor_.finished() ? seconds : 0); }

private:
    KeyScriptCursor cursor_;
    Shot shot_;
    StoredPicture shown_;
};
