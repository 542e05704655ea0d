// The headless backend: keys from a parsed key script, a virtual clock, shots as PNG files.
//
// Deterministic: keys are queued as if typed before the program started, one per poll; the clock
// starts at clockStart seconds after midnight and every reading returns its value and then moves it
// on by 0.01 s (wrapping at midnight); nothing ever sleeps. A <clock S> in the script sets it to S
// and holds it there: from then on it moves by waits and later <clock>s, and by 0.01 s at the first
// reading after a rest, so that a loop that rests until the clock moves comes to its end. When the script has nothing
// left, the next poll ends the program as Ctrl+Break does. A shot that cannot be written throws FileWriteError
// (output/atomic_file.h) out of the poll, leaving any earlier file under its name as it was. Given
// view shots, a shot taken under a guide that carries the waves writes the view beside it
// (platform/headless/view_shots.h), of the waves the guide given last before the picture carried.
// With no shots directory the script's shots are passed over: nothing is written, none is missed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/clock.h"
#include "keyscript/key_script.h"
#include "keyscript/key_script_cursor.h"
#include "platform/headless/view_shots.h"
#include "screen/stored_picture.h"
#include "session/session_source.h"

// <undo>, <redo> and <edit-again> come as the history's commands; no key is a scripted one, as the
// whole script is the session.
class HeadlessPlatform : public SessionSource {
public:
    HeadlessPlatform(KeyScript script, std::string shotsDirectory, double clockStartSeconds = noonSeconds,
                     std::optional<ViewShots> viewShots = std::nullopt);

    void present(const Picture& visible) override;
    SessionInput takeInput() override;
    double clockSeconds() override;
    void rest(double) override { restedSinceReading_ = true; }
    // Nothing beside the picture: the picture and its shots stay as the program drew them. Only
    // the waves are kept, for the view's shots.
    void showSessionGuide(const ScreenGuide& guide, const std::vector<CommandKey>& commands) override;

    [[nodiscard]] std::int64_t pollsAnswered() const { return polls_; }
    // The names of the shots that the script still holds, once the program has ended before them.
    [[nodiscard]] std::vector<std::string_view> shotsNotTaken() const;
    // How far readings and waits have moved the clock since the start, midnights not wrapped.
    [[nodiscard]] double elapsedSeconds() const { return double(elapsedHundredths_) / 100.0; }

private:
    void writeShot(std::string_view name) const;

    KeyScriptCursor cursor_;
    std::string shotsDirectory_;
    std::int64_t clockHundredths_;
    bool clockHeld_ = false;  // since a <clock>
    bool restedSinceReading_ = false;
    std::optional<StoredPicture> shown_;
    std::optional<ViewShots> viewShots_;
    std::optional<GuideWaveSet> guideWaves_, shownWaves_;  // the latest guide's, and the shown picture's
    std::int64_t polls_ = 0;
    std::int64_t elapsedHundredths_ = 0;
};
