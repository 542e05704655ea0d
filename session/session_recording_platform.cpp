#include "session/session_recording_platform.h"

namespace {

constexpr double savingSeconds = 0.25;

}  // namespace

SessionRecordingPlatform::SessionRecordingPlatform(SessionSource& inner, KeyScriptRecorder& recorder,
                                                   std::function<void()> save, std::function<double()> seconds)
    : SessionFilter(inner), recorder_(recorder), save_(std::move(save)), seconds_(std::move(seconds)) {
    this->save();
}

void SessionRecordingPlatform::present(const Picture& visible) {
    inner_.present(visible);
    saveIfPending();
    if (!shown_.update(visible)) return;
    // A poll that found nothing matters to a replay only where the program drew something new
    // after it; the editor and the menus redraw the same picture, and those polls are left out.
    // The picture shown now may have been drawn before that poll, from a clock read after the one
    // before it (the editor shows each pass one poll late), so that poll is written too.
    if (!last_.unwrittenEmpty) return;
    if (beforeLast_.unwrittenEmpty) recorder_.emptyPoll(beforeLast_.endSeconds, beforeLast_.readings);
    recorder_.emptyPoll(last_.endSeconds, last_.readings);
    last_.unwrittenEmpty = beforeLast_.unwrittenEmpty = false;
    saveIfDue();
}

void SessionRecordingPlatform::save() {
    save_();
    savedAt_ = seconds_();
    unsaved_ = false;
}

void SessionRecordingPlatform::saveIfDue() {
    unsaved_ = true;
    saveIfPending();
}

// Every call checks the time, so that what came since the last save is written once its time is
// due whether or not anything else happens: the program polls or rests many times a second.
void SessionRecordingPlatform::saveIfPending() {
    if (unsaved_ && seconds_() - savedAt_ >= savingSeconds) save();
}

SessionInput SessionRecordingPlatform::takeInput() {
    SessionInput input;
    try {
        input = inner_.takeInput();
    } catch (const BreakRequested&) {
        recorder_.breakKey(seconds_());
        throw;
    }
    // The history's commands never reach the program; the record holds the session as it stands,
    // never the steps that made it.
    saveIfPending();
    const KeyText& key = input.key;
    const bool programKey = !key.empty();
    beforeLast_ = std::move(last_);
    last_ = {!programKey, seconds_(), {}};
    if (programKey) {
        beforeKeys_.push_back(recorder_.mark());
        steppedBack_.clear();
        recorder_.key(key, last_.endSeconds);
        saveIfDue();
    }
    return input;
}

// Readings after a poll not yet written stay with it, for a replay meets them only if it is.
double SessionRecordingPlatform::clockSeconds() {
    const double now = inner_.clockSeconds();
    if (last_.unwrittenEmpty) {
        last_.readings.read(now);
    } else {
        recorder_.clockRead(now);
    }
    return now;
}

void SessionRecordingPlatform::rest(double seconds) {
    try {
        inner_.rest(seconds);
    } catch (const BreakRequested&) {
        recorder_.breakKey(seconds_());
        throw;
    }
    if (last_.unwrittenEmpty) {
        last_.readings.rested();
    } else {
        recorder_.rested();
    }
    saveIfPending();
}

void SessionRecordingPlatform::steppedBack(std::size_t keysKept) {
    if (keysKept >= beforeKeys_.size()) return;
    steppedBack_.push_back({recorder_, beforeKeys_});
    recorder_.rewind(beforeKeys_[keysKept]);
    beforeKeys_.resize(keysKept);
    last_ = beforeLast_ = {};
    save();
}

void SessionRecordingPlatform::steppedForward() {
    if (steppedBack_.empty()) return;
    recorder_.restore(steppedBack_.back().recorder);
    beforeKeys_ = std::move(steppedBack_.back().beforeKeys);
    steppedBack_.pop_back();
    last_ = beforeLast_ = {};
    save();
}

void SessionRecordingPlatform::screenshotSaved(const std::string& name) {
    recorder_.shot(name, seconds_());
    saveIfDue();
}
