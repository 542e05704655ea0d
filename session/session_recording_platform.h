// Keeps a session as a key script while it runs: every key the program takes, the polls after which
// the picture moved on by itself, the screenshots the user takes, and Ctrl+Break, each with its
// time on the given clock. The whole script so far goes to `saved` before the program acts on each
// key, so that what was typed is kept however the session ends; polls alone, which come at the
// display rate in the 3D view and the closing title, are saved at most a few times a second.
#pragma once

#include <functional>
#include <string>

#include "screen/platform.h"
#include "screen/stored_picture.h"
#include "session/key_script_recorder.h"

class SessionRecordingPlatform final : public Platform {
public:
    SessionRecordingPlatform(Platform& inner, KeyScriptRecorder& recorder,
                             std::function<void(const std::string&)> saved, std::function<double()> seconds);

    void present(const Picture& visible) override;
    KeyText takeKey() override;
    double clockSeconds() override { return inner_.clockSeconds(); }
    void rest(double seconds) override;
    void showGuide(const ScreenGuide& guide) override { inner_.showGuide(guide); }

    // A screenshot saved as NAME.png, which a replay with --shots writes again.
    void screenshotSaved(const std::string& name);

private:
    void save();

    Platform& inner_;
    KeyScriptRecorder& recorder_;
    std::function<void(const std::string&)> saved_;
    std::function<double()> seconds_;
    double savedAt_ = 0;
    StoredPicture shown_;
    // The last two polls: whether each found no key and has not been written, and when it ended.
    struct Poll {
        bool unwrittenEmpty = false;
        double endSeconds = 0;
    };
    Poll last_, beforeLast_;
};
