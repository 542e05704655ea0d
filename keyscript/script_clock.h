// The clock a key script keeps: it reads seconds after midnight to the hundredth and wraps at
// midnight. Unheld, every reading returns its value and then moves it on by 0.01 s. A <clock S>
// sets it to S and holds it there: from then on it moves by waits and later <clock>s, and by 0.01 s
// at the first reading after a rest, so that a loop that rests until the clock moves comes to its
// end. The headless backend reads it, and a scripted start feeds it to the program.
#pragma once

#include <cstdint>

class ScriptClock {
public:
    static constexpr std::int64_t hundredthsPerDay = 86400 * 100;

    explicit ScriptClock(std::int64_t startHundredths) : hundredths_(startHundredths % hundredthsPerDay) {}

    // A <wait> of `count` times `hundredths`.
    void waited(std::uint32_t count, std::uint32_t hundredths);
    // A <clock>, in hundredths after midnight.
    void set(std::uint32_t hundredths);
    void rested() { restedSinceReading_ = true; }
    [[nodiscard]] double read();

    // Where it stands now, in hundredths after midnight, without reading it.
    [[nodiscard]] std::int64_t hundredths() const { return hundredths_; }
    // How far readings and waits have moved it since the start, midnights not wrapped.
    [[nodiscard]] double elapsedSeconds() const { return double(elapsedHundredths_) / 100.0; }

private:
    std::int64_t hundredths_;
    bool held_ = false;  // since a <clock>
    bool restedSinceReading_ = false;
    std::int64_t elapsedHundredths_ = 0;
};
