// The pattern sampled into 51 x 51 levels, read by the 3D view; each test makes a fresh one.
#pragma once

#include <array>
#include <cstddef>

#include "screen/screen.h"

inline constexpr std::size_t heightGridSize = 51;  // indices 0..50

// cell(i, j): i is the column index (screen x = 6 i), j the row index (screen y =
// 3 j + 3 floor((j + 3) / 6)). Each cell holds a level 0..63 as a single.
struct HeightGrid {
    std::array<std::array<float, heightGridSize>, heightGridSize> cells{};

    [[nodiscard]] float operator()(std::size_t i, std::size_t j) const { return cells[i][j]; }
    [[nodiscard]] float& operator()(std::size_t i, std::size_t j) { return cells[i][j]; }
};

// Reads the pattern from the screen: X = 0, 6, ... 300 by Y = 0, 3, ... 174, each into cell
// (X / 6, Y / 3.5) rounded half to even, so rows written twice keep the lower sample.
[[nodiscard]] HeightGrid sampleHeightGrid(const Screen& screen);
