// Long random key streams through the whole program, with what must always hold checked at every
// key poll and every picture shown.
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "common/clock.h"
#include "program/run_program.h"
#include "tests/support/run_to_the_end.h"

namespace {

constexpr std::int64_t keysPerSeed = 100'000;

bool showsSurfaceView(const Picture& picture) {
    return picture.mode == DisplayMode::Mode256 && picture.palette[63] == Rgb6{0, 63, 0} &&
           picture.palette[65] == Rgb6{};
}

bool showsPattern(const Picture& picture) {
    return picture.mode == DisplayMode::Mode256 && picture.palette[63] == Rgb6{0, 39, 63};
}

// Keys weighted towards the commands of the screen on show, with arbitrary codes mixed in. Esc is
// rare for a while and then common, so some tests build up many waves and others are short.
class KeyStreamPlatform : public Platform {
public:
    explicit KeyStreamPlatform(unsigned seed) : random_(seed) {}

    void watch(const ProgramState& state) { state_ = &state; }

    void present(const Picture& visible) override { shown_.emplace(visible); }

    KeyText takeKey() override {
        checkState();
        inSurfaceView_ = shown_ && showsSurfaceView(*shown_);
        // Every wait tells the user which keys act on it.
        if (guide_.keys.empty()) fail("a poll under a guide without keys ('" + guide_.screen + "')");
        if (inSurfaceView_) checkSurfaceView(*shown_);
        if (shown_ && showsPattern(*shown_)) {
            for (std::uint8_t level : shown_->pixels) {
                if (level > 63) fail("a pattern level above 63");
            }
        }
        if (keysLeft_-- <= 0) throw BreakRequested{};
        return inSurfaceView_ ? surfaceKey() : anyScreenKey();
    }

    double clockSeconds() override {
        clock_ += 0.01;
        return clock_;
    }

    void rest(double) override {}

    void showGuide(const ScreenGuide& guide) override { guide_ = guide; }

    [[nodiscard]] std::int64_t keysLeft() const { return keysLeft_; }
    [[nodiscard]] const std::string& failure() const { return failure_; }

private:
    void fail(const std::string& what) {
        failure_ = what + " with " + std::to_string(keysLeft_) + " keys left";
        throw BreakRequested{};
    }

    void checkState() {
        if (!state_) return;
        const WaveSet& w = state_->waves;
        if (w.waveCount != 0) {
            if (w.waveCount < 1 || w.waveCount > 25) fail("waveCount " + std::to_string(w.waveCount));
            if (w.currentWave < 1 || w.currentWave > w.waveCount) fail("currentWave " + std::to_string(w.currentWave));
            for (std::size_t slot = 1; slot <= static_cast<std::size_t>(w.waveCount); ++slot) {
                if (!(w.wavelength[slot] >= 0.5F)) fail("wavelength " + std::to_string(w.wavelength[slot]));
            }
        }
    }

    // The background's grey is white on entry, then pulses between 1 and 62.
    void checkSurfaceView(const Picture& picture) {
        const Rgb6 background = picture.palette[64];
        const bool grey = background.red == background.green && background.green == background.blue;
        if (!grey || !(background.red == 63 || (background.red >= 1 && background.red <= 62))) {
            fail("background " + std::to_string(background.red));
        }
    }

    int roll(int sides) { return std::uniform_int_distribution<int>(0, sides - 1)(random_); }

    KeyText arbitraryKey() { return roll(2) ? characterKey(1 + roll(255)) : extendedKey(1 + roll(255)); }

    KeyText surfaceKey() {
        static const KeyText commands[] = {"a", "A", "z", "Z", "0", "1", keys::up, keys::down, keys::left, keys::right};
        const int r = roll(100);
        if (r < 70) return commands[roll(10)];
        if (r < 85) return keys::esc;
        return r < 90 ? KeyText{} : arbitraryKey();
    }

    KeyText anyScreenKey() {
        static const KeyText editing[] = {keys::up, keys::down, keys::left, keys::right, ",", ".",
                                          "n",      "m",        "v",        "b",         "z"};
        static const KeyText others[] = {" ", " ", "y", "?", "/", "h", "H", "N", "3", "d", "D", "q", "Q", keys::pound};
        const bool calm = (keysLeft_ / 5000) % 2 == 0;
        const int r = roll(1000);
        if (r < (calm ? 2 : 40)) return keys::esc;
        if (r < 600) return editing[roll(11)];
        if (r < 800) return others[roll(14)];
        if (r < 900) return KeyText{};
        return arbitraryKey();
    }

    std::mt19937 random_;
    const ProgramState* state_ = nullptr;
    std::int64_t keysLeft_ = keysPerSeed;
    std::optional<Picture> shown_;
    ScreenGuide guide_;
    bool inSurfaceView_ = false;
    double clock_ = noonSeconds;
    std::string failure_;
};

}  // namespace

class KeyStreamFuzz : public ::testing::TestWithParam<unsigned> {};

TEST_P(KeyStreamFuzz, EveryScreenKeepsItsStateInRangeWhateverTheKeys) {
    KeyStreamPlatform platform(GetParam());
    int runs = 0;
    // A run that reaches its end starts again, so the keys go on until they are used up.
    while (platform.keysLeft() > 0 && platform.failure().empty()) {
        if (runToTheEnd(platform, [&platform](const ProgramState& state) { platform.watch(state); })) ++runs;
    }
    EXPECT_EQ(platform.failure(), "");
    EXPECT_GT(runs, 10);
}

INSTANTIATE_TEST_SUITE_P(Seeds, KeyStreamFuzz, ::testing::Values(1u, 2u, 3u, 20261223u));
