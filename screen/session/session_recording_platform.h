// Keeps a session as a key script while it runs: every key the program takes, the polls after which
// the picture moved on by itself, the screenshots the user takes, and Ctrl+Break, each with its
// time on the given clock. After every change the whole script so far goes to `saved`, so that
// what was typed is kept however the session ends.
#pragma once

#include <functional>
#include <string>

#include "screen/platform.h"
#include "screen/session/held_picture.h"
#include "screen/session/key_script_recorder.h"

class SessionRecordingPlatform final : public Platform {
public:
    SessionRecordingPlatform(Platform& inner, KeyScriptRecorder& recorder, std::function<void(const std::string&)> saved,
                      std::function<double()> seconds);

    void present(const Picture& visible) override;
    KeyText takeKey() override;
    double clockSeconds() override { return inner_.clockSeconds(); }
    void rest(double seconds) override;

    // A screenshot saved as NAME.png, which a replay with --shots writes again.
    void screenshotSaved(const std::string& name);

private:
    void save() { saved_(recorder_.text()); }

    Platform& inner_;
    KeyScriptRecorder& recorder_;
    std::function<void(const std::string&)> saved_;
    std::function<double()> seconds_;
    HeldPicture shown_;
    // The last two polls: whether each found no key and has not been written, and when it ended.
    struct Poll {
        bool unwrittenEmpty = false;
        double endSeconds = 0;
    };
    Poll last_, beforeLast_;
};
