// The headless backend: keys from a parsed key script, a virtual clock, shots as PNG files.
//
// Deterministic: keys are queued as if typed before the program started, one per poll; the clock
// starts at clockStart seconds after midnight and every reading returns its value and then moves it
// on by 0.01 s (wrapping at midnight); nothing ever sleeps. When the script has nothing left, the
// next poll ends the program as Ctrl+Break does. A shot that cannot be written throws
// FileWriteError (screen/png/atomic_file.h) out of the poll, leaving any earlier file under its
// name as it was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/clock.h"
#include "screen/headless/key_script.h"
#include "screen/platform.h"
#include "screen/stored_picture.h"

class HeadlessPlatform : public Platform {
public:
    HeadlessPlatform(KeyScript script, std::string shotsDirectory, double clockStartSeconds = noonSeconds);

    void present(const Picture& visible) override;
    KeyText takeKey() override;
    double clockSeconds() override;
    void rest(double) override {}

    [[nodiscard]] std::int64_t pollsAnswered() const { return polls_; }
    // The names of the shots that the script still holds, once the program has ended before them.
    [[nodiscard]] std::vector<std::string_view> shotsNotTaken() const;
    // How far readings and waits have moved the clock since the start, midnights not wrapped.
    [[nodiscard]] double elapsedSeconds() const { return double(elapsedHundredths_) / 100.0; }

private:
    [[nodiscard]] bool shotBeforeNextKey() const;
    void nextStep();
    void writeShot(std::string_view name) const;

    KeyScript script_;
    std::size_t step_ = 0;
    std::uint32_t repeatsDone_ = 0;  // of the current step
    std::size_t byteInStep_ = 0;     // of the current repeat's keys
    std::string shotsDirectory_;
    std::int64_t clockHundredths_;
    std::optional<StoredPicture> shown_;
    std::int64_t polls_ = 0;
    std::int64_t elapsedHundredths_ = 0;
};
