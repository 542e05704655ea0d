// The pattern, the colour key and a 3D frame of many wave sets, each picture as a digest of all its
// pixels, one line a set: the native build and the browser build (under Node) must print the same
// lines, as they must show the same pixels. The sets are the extremes first, then random ones from
// a generator that both builds run alike: angles up to 1e9, sizes up to 1e7, wavelengths of 0.5
// and huge, centres far off the screen.
//
//   wave_same_pixels SETS [FIRST]    prints the sets FIRST .. FIRST + SETS - 1 (FIRST 0 by default)
//   wave_same_pixels --set N         prints set N's pictures whole, a line of hex digits a row
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/single.h"
#include "interference/colour_key.h"
#include "interference/height_grid.h"
#include "interference/pattern.h"
#include "screen/platform.h"
#include "screen/screen.h"
#include "tests/support/silent_platform.h"
#include "view3d/surface_view.h"

namespace {

// splitmix64: the same numbers from the same seed on any machine.
class Numbers {
public:
    explicit Numbers(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1), from 53 bits.
    double unit() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }
    double between(double low, double high) { return low + (high - low) * unit(); }
    bool chance(double p) { return unit() < p; }
    // Spread over the orders of magnitude 10^low .. 10^(high + 1), either sign when asked. The powers
    // of ten are products, as a library's pow might differ between the builds.
    double magnitude(int low, int high, bool eitherSign) {
        const int exponent = low + static_cast<int>(next() % static_cast<std::uint64_t>(high - low + 1));
        double value = between(1, 10);
        for (int i = 0; i < exponent; ++i) value *= 10;
        return eitherSign && chance(0.5) ? -value : value;
    }

private:
    std::uint64_t state_;
};

struct Case {
    WaveSet waves;
    ViewAngles angles;
};

float centre(Numbers& numbers, double low, double high) {
    if (numbers.chance(0.15)) return toSingle(numbers.magnitude(3, 6, true));  // far off the screen
    return toSingle(numbers.between(low, high));
}

float angle(Numbers& numbers) {
    if (numbers.chance(0.15)) return toSingle(numbers.magnitude(2, 8, true));
    return toSingle(numbers.between(-360, 720));
}

float size(Numbers& numbers) {
    if (numbers.chance(0.15)) return toSingle(numbers.magnitude(3, 6, false));
    return toSingle(numbers.between(0, 400));
}

float wavelength(Numbers& numbers) {
    const double pick = numbers.unit();
    if (pick < 0.1) return 0.5F;
    if (pick < 0.2) return toSingle(numbers.magnitude(3, 29, false));
    return toSingle(numbers.between(0.5, 40));
}

Case randomCase(std::uint64_t index) {
    Numbers numbers(index);
    Case c;
    const int count = 1 + static_cast<int>(numbers.next() % maxWaves);
    for (std::size_t slot = 1; slot <= static_cast<std::size_t>(count); ++slot) {
        c.waves.x[slot] = centre(numbers, -80, 400);
        c.waves.y[slot] = centre(numbers, -80, 280);
        c.waves.angle[slot] = angle(numbers);
        c.waves.size[slot] = size(numbers);
        c.waves.wavelength[slot] = wavelength(numbers);
    }
    c.waves.waveCount = static_cast<float>(count);
    c.waves.currentWave = 1;
    c.angles = {angle(numbers), angle(numbers), angle(numbers), toSingle(std::round(numbers.between(-20, 20)))};
    return c;
}

// The extremes on their own, before the random sets.
Case extremeCase(std::uint64_t index) {
    struct Extreme {
        float x, y, angle, size, wavelength, view;
    } constexpr extremes[] = {
        {160, 100, 1e9F, 1e7F, 0.5F, 1e9F},   {160, 100, -1e9F, 1e7F, 1e30F, -1e9F},
        {-1e7F, 100, 45, 1e7F, 0.5F, 0},      {160, 1e7F, 270, 1e7F, 3, 90},
        {1e6F, -1e6F, 135, 1e7F, 0.5F, 1e5F}, {0, 0, 123456789.0F, 400, 0.5F, 987654321.0F},
        {319, 199, 0.3F, 1e7F, 1e6F, 33},     {160, 100, 90, 1e7F, 0.5F, 1e9F},
    };
    const Extreme& e = extremes[index];
    Case c;
    c.waves.x[1] = e.x;
    c.waves.y[1] = e.y;
    c.waves.angle[1] = e.angle;
    c.waves.size[1] = e.size;
    c.waves.wavelength[1] = e.wavelength;
    c.waves.waveCount = 1;
    c.waves.currentWave = 1;
    c.angles = {e.view, toSingle(double(e.view) / 3), toSingle(-double(e.view) / 7), 20};
    return c;
}

constexpr std::uint64_t extremeCount = 8;

Case caseNumber(std::uint64_t index) {
    return index < extremeCount ? extremeCase(index) : randomCase(index);
}

std::uint64_t digest(const PixelPage& pixels) {
    std::uint64_t hash = 0xCBF29CE484222325u;  // FNV-1a
    for (const std::uint8_t pixel : pixels) hash = (hash ^ pixel) * 0x100000001B3u;
    return hash;
}

void printWhole(const char* name, const PixelPage& pixels) {
    std::printf("%s\n", name);
    for (int y = 0; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x)
            std::printf("%02x", pixels[static_cast<std::size_t>(y * screenWidth + x)]);
        std::printf("\n");
    }
}

// The three pictures as the program makes them: the pattern, the grid sampled from it and the
// colour key over it, then the grid's 3D frame.
template <typename Show>
void drawCase(const Case& c, Show show) {
    SilentPlatform platform;
    Screen screen(platform);
    renderInterferencePattern(screen, c.waves);
    show("pattern", screen.drawingPage());
    const HeightGrid grid = sampleHeightGrid(screen);
    drawColourKey(screen);
    show("colour-key", screen.drawingPage());
    drawSurfaceFrame(screen, grid, c.angles);
    show("3d-frame", screen.drawingPage());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--set") {
        drawCase(caseNumber(std::strtoull(argv[2], nullptr, 10)), printWhole);
        return 0;
    }
    if (argc < 2) {
        std::fprintf(stderr, "usage: wave_same_pixels SETS [FIRST] | --set N\n");
        return 2;
    }
    const std::uint64_t sets = std::strtoull(argv[1], nullptr, 10);
    const std::uint64_t first = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 0;
    for (std::uint64_t index = first; index < first + sets; ++index) {
        std::printf("%" PRIu64, index);
        drawCase(caseNumber(index),
                 [](const char*, const PixelPage& pixels) { std::printf(" %016" PRIx64, digest(pixels)); });
        std::printf("\n");
    }
    return 0;
}
