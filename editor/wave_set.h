// The wave sources of one test, and the editor state that lives for the whole run.
#pragma once

#include <array>
#include <cstddef>

#include "common/single.h"
#include "screen/key_text.h"

inline constexpr int maxWaves = 25;
// How far an arrow key moves the current wave, in pixels.
inline constexpr double wavePositionStep = 5;

// Five parallel tables with slots 0..25; the waves in use are slots 1..waveCount, and slots above
// it may still hold an earlier test's values, which nothing reads. Counters are singles too.
struct WaveSet {
    std::array<float, maxWaves + 1> x{}, y{}, angle{}, size{}, wavelength{};
    float waveCount = 0, currentWave = 0;
};

struct EditorState {
    float setUpTime = 0;  // clock at test set-up: the title texts show for 3 s after it
    KeyText pendingKey;   // read at the end of a pass, acted on in the next; kept across tests
};

// A slot number held as a single, as a table index.
[[nodiscard]] inline std::size_t slotIndex(float slot) {
    return static_cast<std::size_t>(std::clamp(roundHalfEven(slot), 0, maxWaves));
}
