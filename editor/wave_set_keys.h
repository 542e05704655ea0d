// The shortest way back to a wave set: the editor keys that build it from a fresh test, so that a
// link can carry a few runs of keys instead of a whole session.
#pragma once

#include <optional>
#include <string>

#include "editor/wave_set.h"

// The key script (runs written KEY*N) that, typed into the editor of a freshly set-up test, leaves
// exactly these waves, bit for bit, with the same wave current. Nothing when no key counts reach
// them: a value off the editor's steps, one reached only by a float sum that the steps never make,
// or a run longer than anyone would replay. An unchanged default wave gives "".
[[nodiscard]] std::optional<std::string> keysBuildingWaveSet(const WaveSet& waves);
