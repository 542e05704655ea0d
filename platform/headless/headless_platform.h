// The headless backend: keys from a parsed key script, a virtual clock, shots as PNG files.
//
// Deterministic: keys are queued as if typed before the program started, one per poll; the clock
// is the script's (keyscript/script_clock.h), started at clockStart seconds after midnight; nothing
// ever sleeps. When the script has nothing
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
#include "keyscript/script_clock.h"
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
    void rest(double) override { clock_.rested(); }
    // Nothing beside the picture: the picture and its shots stay as the program drew them. Only
    // the waves are kept, for the view's shots.
    void showSessionGuide(const ScreenGuide& guide, const std::vector<CommandKey>& commands) override;

    [[nodiscard]] std::int64_t pollsAnswered() const { return polls_; }
    // The names of the shots that the script still holds, once the program has ended before them.
    [[nodiscard]] std::vector<std::string_view> shotsNotTaken() const;
    // With view shots, the waves of the guide given last before the picture presented last.
    [[nodiscard]] const std::optional<GuideWaveSet>& shownWaves() const { return shownWaves_; }
    // How far readings and waits have moved the clock since the start, midnights not wrapped.
    [[nodiscard]] double elapsedSeconds() const { return clock_.elapsedSeconds(); }

private:
    void writeShot(std::string_view name) const;

    KeyScriptCursor cursor_;
    std::string shotsDirectory_;
    ScriptClock clock_;
    std::optional<StoredPicture> shown_;
    std::optional<ViewShots> viewShots_;
    std::optional<GuideWaveSet> guideWaves_, shownWaves_;  // the latest guide's, and the shown picture's
    std::int64_t polls_ = 0;
};
