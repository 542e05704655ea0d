// A browser session: the keys of a #keys= link typed first, then the user's, and every key the
// program takes kept as a key script, which the page turns into a link ("Copy link") or a file
// ("Save keys"); around it all, the history that the page's undo keys and buttons step back.
//
// The page provides Module.startKeys() (the link's script, "" for none) and
// Module.startKeysRefused(message) (the script has a fault; the program starts without it), may
// provide Module.startKeysPlayed() (the link's script has run out: the user's keys come next), and
// reads the script so far through webSessionScript().
#pragma once

#include "session/key_script_recorder.h"
#include "session/session_stack.h"

class WebSession {
public:
    // page: it must outlive the session.
    explicit WebSession(SessionSource& page);
    ~WebSession();
    WebSession(const WebSession&) = delete;
    WebSession& operator=(const WebSession&) = delete;

    // What the program runs through.
    [[nodiscard]] HistoryPlatform& history() { return stack_.history(); }

private:
    KeyScriptRecorder recorder_;
    SessionStack stack_;
};
