#include "session/session_recording_platform.h"

namespace {

constexpr double pollSavingSeconds = 0.25;

}  // namespace

SessionRecordingPlatform::SessionRecordingPlatform(Platform& inner, KeyScriptRecorder& recorder,
                                                   std::function<void(const std::string&)> saved,
                                                   std::function<double()> seconds)
    : inner_(inner), recorder_(recorder), saved_(std::move(saved)), seconds_(std::move(seconds)) {
    save();
}

void SessionRecordingPlatform::present(const Picture& visible) {
    inner_.present(visible);
    if (shown_.matches(visible)) return;
    shown_.take(visible);
    // A poll that found nothing matters to a replay only where the program drew something new
    // after it; the editor and the menus redraw the same picture, and those polls are left out.
    // The picture shown now may have been drawn before that poll, from a clock read after the one
    // before it (the editor shows each pass one poll late), so that poll is written too.
    if (!last_.unwrittenEmpty) return;
    if (beforeLast_.unwrittenEmpty) recorder_.emptyPoll(beforeLast_.endSeconds);
    recorder_.emptyPoll(last_.endSeconds);
    last_.unwrittenEmpty = beforeLast_.unwrittenEmpty = false;
    if (last_.endSeconds - savedAt_ >= pollSavingSeconds) save();
}

void SessionRecordingPlatform::save() {
    saved_(recorder_.text());
    savedAt_ = seconds_();
}

KeyText SessionRecordingPlatform::takeKey() {
    KeyText key;
    try {
        key = inner_.takeKey();
    } catch (const BreakRequested&) {
        recorder_.breakKey(seconds_());
        save();
        throw;
    }
    // The history's keys are taken out before the program; the record holds the session as it
    // stands, never the steps that made it.
    const bool programKey = !key.empty() && !keys::isHistoryKey(key);
    beforeLast_ = last_;
    last_ = {!programKey, seconds_()};
    if (programKey) {
        recorder_.key(key, last_.endSeconds);
        save();
    }
    return key;
}

void SessionRecordingPlatform::rest(double seconds) {
    try {
        inner_.rest(seconds);
    } catch (const BreakRequested&) {
        recorder_.breakKey(seconds_());
        save();
        throw;
    }
}

void SessionRecordingPlatform::screenshotSaved(const std::string& name) {
    recorder_.shot(name, seconds_());
    save();
}
