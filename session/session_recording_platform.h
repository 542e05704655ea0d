// Keeps a session as a key script while it runs: every key the program takes, the polls after which
// the picture moved on by itself, the clock readings after each, the screenshots the user takes,
// and Ctrl+Break, each with its time on the given clock. `save` is called once at the start, when
// the session has begun, then at most four times a second as the script grows: what was recorded
// is saved within a quarter of a second (and the poll or rest under way), whether or not a key
// follows it. Whoever owns the recorder saves its text once more at the end, however the session
// ended.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "screen/stored_picture.h"
#include "session/key_script_recorder.h"
#include "session/session_source.h"

class SessionRecordingPlatform final : public SessionFilter {
public:
    SessionRecordingPlatform(SessionSource& inner, KeyScriptRecorder& recorder, std::function<void()> save,
                             std::function<double()> seconds);

    void present(const Picture& visible) override;
    SessionInput takeInput() override;
    double clockSeconds() override;
    void rest(double seconds) override;

    // A screenshot saved as NAME.png, which a replay with --shots writes again.
    void screenshotSaved(const std::string& name);
    // The session stepped back to the first keysKept of the keys recorded, or forward again to
    // where it stood before the last step back (HistoryHooks); the script follows, and is saved.
    void steppedBack(std::size_t keysKept);
    void steppedForward();

private:
    void save();
    void saveIfDue();
    void saveIfPending();

    KeyScriptRecorder& recorder_;
    std::function<void()> save_;
    std::function<double()> seconds_;
    double savedAt_ = 0;
    bool unsaved_ = false;  // something was recorded since the last save
    StoredPicture shown_;
    // The last two polls: whether each found no key and has not been written, when it ended, and
    // the clock readings after it while it is unwritten.
    struct Poll {
        bool unwrittenEmpty = false;
        double endSeconds = 0;
        PollClock readings;
    };
    Poll last_, beforeLast_;
    // Where the script stood before each key recorded, and what it was before each step back that
    // has not been stepped forward again.
    std::vector<KeyScriptRecorder::Mark> beforeKeys_;
    struct SteppedBack {
        KeyScriptRecorder recorder;
        std::vector<KeyScriptRecorder::Mark> beforeKeys;
    };
    std::vector<SteppedBack> steppedBack_;
};
