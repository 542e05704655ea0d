#include "editor/wave_set_keys.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "editor/editor.h"
#include "editor/start_test.h"
#include "screen/platform.h"
#include "screen/screen.h"

namespace {

// Far past any wave on or near the screen; longer runs would only make a replay slow.
constexpr double longestRun = 1'000'000;

struct KeyRun {
    const char* token;  // as a key script writes it
    KeyText key;
    long count;
};

// Answers every question with y, so that the replay's space adds its wave; it shows nothing.
class AddingPlatform final : public Platform {
public:
    void present(const Picture&) override {}
    KeyText takeKey() override { return KeyText("y"); }
    double clockSeconds() override { return 0; }
    void rest(double) override {}
    void showGuide(const ScreenGuide&) override {}
};

// The run of one of two keys that moves from by step to target, or nothing when none does.
bool addRun(std::vector<KeyRun>& runs, double from, double target, double step, KeyRun down, KeyRun up) {
    if (!std::isfinite(target)) return false;
    const double steps = std::nearbyint((target - from) / step);
    if (std::abs(steps) > longestRun) return false;
    KeyRun& run = steps < 0 ? down : up;
    run.count = static_cast<long>(std::abs(steps));
    if (run.count > 0) runs.push_back(run);
    return true;
}

// The browser build's library has no std::bit_cast.
bool sameBits(float a, float b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

bool sameWaves(const WaveSet& a, const WaveSet& b) {
    if (!sameBits(a.waveCount, b.waveCount) || !sameBits(a.currentWave, b.currentWave)) return false;
    for (std::size_t slot = 1; slot <= slotIndex(a.waveCount); ++slot) {
        if (!sameBits(a.x[slot], b.x[slot]) || !sameBits(a.y[slot], b.y[slot]) ||
            !sameBits(a.angle[slot], b.angle[slot]) || !sameBits(a.size[slot], b.size[slot]) ||
            !sameBits(a.wavelength[slot], b.wavelength[slot]))
            return false;
    }
    return true;
}

// The runs, planned from the editor's steps; the replay decides whether they really arrive.
std::optional<std::vector<KeyRun>> plannedRuns(const WaveSet& target, const WaveSet& fresh) {
    std::vector<KeyRun> runs;
    const std::size_t count = slotIndex(target.waveCount);
    double x = fresh.x[1], y = fresh.y[1];
    for (std::size_t slot = 1; slot <= count; ++slot) {
        if (slot > 1) runs.push_back({"<space> y", KeyText(" "), 1});
        const bool planned =
            addRun(runs, x, target.x[slot], wavePositionStep, {"<left>", keys::left, 0}, {"<right>", keys::right, 0}) &&
            addRun(runs, y, target.y[slot], wavePositionStep, {"<up>", keys::up, 0}, {"<down>", keys::down, 0}) &&
            addRun(runs, fresh.angle[1], target.angle[slot], 5, {",", KeyText(","), 0}, {".", KeyText("."), 0}) &&
            addRun(runs, fresh.size[1], target.size[slot], 5, {"n", KeyText("n"), 0}, {"m", KeyText("m"), 0}) &&
            addRun(runs, fresh.wavelength[1], target.wavelength[slot], 0.5, {"v", KeyText("v"), 0},
                   {"b", KeyText("b"), 0});
        if (!planned) return std::nullopt;
        x = target.x[slot];
        y = target.y[slot];
    }
    // Each space leaves its new wave current; z then steps round from the last to the first.
    const auto current = static_cast<long>(slotIndex(target.currentWave));
    if (current != static_cast<long>(count)) runs.push_back({"z", KeyText("z"), current});
    return runs;
}

bool wholeSlotCount(float value, float most) {
    return value >= 1 && value <= most && value == std::floor(value);
}

}  // namespace

std::optional<std::string> keysBuildingWaveSet(const WaveSet& waves) {
    if (!wholeSlotCount(waves.waveCount, maxWaves) || !wholeSlotCount(waves.currentWave, waves.waveCount))
        return std::nullopt;
    AddingPlatform platform;
    Screen screen(platform);
    WaveSet replayed;
    EditorState editor;
    startTest(screen, replayed, editor);
    const std::optional<std::vector<KeyRun>> runs = plannedRuns(waves, replayed);
    if (!runs) return std::nullopt;
    std::string script;
    for (const KeyRun& run : *runs) {
        for (long i = 0; i < run.count; ++i) applyEditorKey(screen, replayed, run.key);
        if (!script.empty()) script += ' ';
        script += run.token;
        if (run.count > 1) script.append(1, '*').append(std::to_string(run.count));
    }
    if (!sameWaves(replayed, waves)) return std::nullopt;
    return script;
}
