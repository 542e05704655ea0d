// Pictures the program wrote, decoded for the tests: indexed PNG shots and animated GIFs, each as
// the colours its pixels show.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

using Colour = std::array<std::uint8_t, 3>;
using Canvas = std::vector<Colour>;

struct Shot {
    Canvas colours;
    std::vector<Colour> palette;
};

[[nodiscard]] Shot readShot(const std::filesystem::path& path);

// A run's GIF as frames composed one over another.
struct DecodedGif {
    int width = 0, height = 0;
    bool loops = false;
    std::vector<int> startHundredths, delays;
    std::vector<Canvas> canvases;                 // after each frame
    std::vector<std::vector<Colour>> colourMaps;  // the table each frame was drawn with
    std::vector<bool> local;
};

// Fails the test where the file is no GIF, or a frame repeats the global colour table as its own.
[[nodiscard]] DecodedGif decode(const std::filesystem::path& path);

// The frame on show at a time, in hundredths.
[[nodiscard]] std::size_t frameAt(const DecodedGif& gif, std::int64_t hundredths);
