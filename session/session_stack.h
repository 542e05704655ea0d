// The session around a backend, in one order for every backend, from the backend up: the keys of a
// script typed before the user's (--keys, --example, a #keys= link), the record of what the program
// takes (--record, the page's Copy link), a filter of the backend's own (the native GIF), and the
// history that the program runs through. Each part but the history is there only if asked for.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "keyscript/key_script.h"
#include "session/backend_filter.h"
#include "session/history_platform.h"
#include "session/key_script_recorder.h"
#include "session/scripted_start_platform.h"
#include "session/session_recording_platform.h"
#include "session/session_source.h"

class SessionStack {
public:
    struct Parts {
        std::optional<KeyScript> startScript{};
        ScriptedStartPlatform::Shot shot{};  // the start script's shots; none to pass them over
        std::function<void()> startScriptPlayed{};
        // The record, which the stack keeps up with the history's steps; save and seconds as
        // SessionRecordingPlatform takes them.
        KeyScriptRecorder* recorder = nullptr;
        std::function<void()> save{};
        std::function<double()> seconds{};
        // Makes the backend's filter around the source below it; what it makes outlives the stack.
        std::function<Platform&(SessionSource& below)> backendFilter{};
        // Without a history (a script that never steps back), the program runs on the parts
        // below, and its commands are polls that find no key.
        bool keepsHistory = true;
    };

    // backend outlives the stack.
    SessionStack(SessionSource& backend, Parts parts);
    SessionStack(const SessionStack&) = delete;
    SessionStack& operator=(const SessionStack&) = delete;

    // Runs the program until it ends, through the history if there is one. Throws BreakRequested.
    void run(const ResumableProgram& program);
    // What the program runs through, when the stack keeps a history.
    [[nodiscard]] HistoryPlatform& history() { return *history_; }
    // A screenshot saved as NAME.png, which the record keeps, if there is one.
    void screenshotSaved(const std::string& name);

private:
    std::optional<ScriptedStartPlatform> scripted_;
    std::optional<SessionRecordingPlatform> recording_;
    std::optional<BackendFilter> backendFilter_;
    SessionSource* top_ = nullptr;
    // On the heap, as it keeps a picture: a run without it does not pay for that on its stack.
    std::unique_ptr<HistoryPlatform> history_;
};
