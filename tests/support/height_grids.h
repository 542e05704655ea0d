// Height grids built directly, for tests.
#pragma once

#include "interference/height_grid.h"

// Every cell at one level.
[[nodiscard]] inline HeightGrid gridOf(float level) {
    HeightGrid grid;
    for (auto& column : grid.cells) column.fill(level);
    return grid;
}
