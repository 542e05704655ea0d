// A browser session: the keys of a link typed first, then the user's, and every key the
// program takes kept as a key script, which the page turns into a link ("Copy link") or a file
// ("Save keys"); around it all, the history that the page's undo keys and buttons step back.
//
// The page provides Module.startKeys() (the link's script, "" for none) and
// Module.startKeysRefused(message) (the script has a fault; the program starts without it), may
// provide Module.startKeysPlayed() (the link's script has run out: the user's keys come next), and
// reads the script so far through webSessionScript(), and the keys that open the program where it
// stands through webReopeningScript() (NULL where none do), for a link shorter than the session.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "session/key_script_recorder.h"
#include "session/session_stack.h"

class WebSession {
public:
    // The keys that bring a fresh run to where the program stands, or nothing where the whole
    // session is the only way there; asked between polls.
    using ReopeningKeys = std::function<std::optional<std::string>()>;

    // page: it must outlive the session.
    WebSession(SessionSource& page, ReopeningKeys reopeningKeys);
    ~WebSession();
    WebSession(const WebSession&) = delete;
    WebSession& operator=(const WebSession&) = delete;

    // What the program runs through.
    [[nodiscard]] HistoryPlatform& history() { return stack_.history(); }

    [[nodiscard]] std::string script() const { return recorder_.text(); }
    [[nodiscard]] std::optional<std::string> reopeningScript() const { return reopeningKeys_(); }

private:
    KeyScriptRecorder recorder_;
    ReopeningKeys reopeningKeys_;
    SessionStack stack_;
};
