/*
 * Builds the wanted parts one on another over the backend, moving a pointer up after each so that
 * the next part wraps what stands there, and starts the program at the top.
 */
#include "session/session_stack.h"

#include <utility>

SessionStack::SessionStack(SessionSource& backend, Parts parts) {
    SessionSource* top = &backend;
    if (parts.startScript)
        top = &scripted_.emplace(*top, std::move(*parts.startScript), std::move(parts.shot),
                                 std::move(parts.startScriptPlayed));
    if (parts.recorder) {
        top = &recording_.emplace(*top, *parts.recorder, std::move(parts.save), std::move(parts.seconds));
    }
    // The filter comes back as a bare Platform, so the adapter is given the source below it too.
    if (parts.backendFilter) {
        Platform& filter = parts.backendFilter(*top);
        top = &backendFilter_.emplace(filter, *top);
    }
    top_ = top;
    if (!parts.keepsHistory) return;
    HistoryHooks followRecord;
    // The hooks capture this, which stays valid as the stack cannot be copied or moved.
    if (recording_) {
        followRecord = {[this](std::size_t keysKept) { recording_->steppedBack(keysKept); },
                        [this] { recording_->steppedForward(); }};
    }
    history_ = std::make_unique<HistoryPlatform>(*top, std::move(followRecord));
}

void SessionStack::run(const ResumableProgram& program) {
    if (history_) {
        history_->run(program);
    } else {
        program(*top_, nullptr);
    }
}

void SessionStack::screenshotSaved(const std::string& name) {
    if (recording_) recording_->screenshotSaved(name);
}
