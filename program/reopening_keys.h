// The keys that bring a fresh run back to where a run stands: past the opening title, the editor
// keys that build its waves from a fresh test (editor/wave_set_keys.h), then the keys that go on
// from the editor to the screen it stands at. However long the session that got there, they stay
// a few runs of keys a wave, which is what a link carries.
#pragma once

#include <optional>
#include <string>

#include "program/run_program.h"
#include "screen/screen_guide.h"

// The key script for these waves on that screen; "" on the opening title. Nothing where no such
// keys give the same: in the 3D view and on the closing title, which only a whole session reaches
// as it was, and for waves that no key counts reach.
[[nodiscard]] std::optional<std::string> keysReopening(const WaveSet& waves, ScreenKind screen);

// The program run so that, between its polls, it can say which keys reopen it where it stands.
class ReopenableProgram {
public:
    // The whole run, or the rest of one (run_program.h), watched for its waves and the screen its
    // latest guide names.
    void run(Platform& platform, const RunFromHere* rest = nullptr);
    // Nothing while no run is on.
    [[nodiscard]] std::optional<std::string> keysReopening() const;

private:
    const ProgramState* state_ = nullptr;
    ScreenKind screen_ = ScreenKind::openingTitle;
};
