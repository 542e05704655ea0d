// Marks over the wave view, that the backends draw on its output while the pointer is on it: a ring
// at each wave's centre, and a cross at the midpoint of the two waves that the probe names. Each is
// light with a dark outline, so that it reads on the view's dark and bright parts alike, on a
// projector too, and is told by its shape rather than its colour. Never drawn on the program's
// picture, nor in a saved view.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct ViewMark {
    enum class Kind { centre, midpoint };
    Kind kind = Kind::centre;
    double x = 0, y = 0;  // on the picture, where pixel (i, j) covers i <= x < i + 1, j <= y < j + 1
    friend bool operator==(const ViewMark&, const ViewMark&) = default;
};

// An output that lies exactly over the 320 x 200 picture, as the view's frames do: width x height
// pixels of 32 bits, rows pitchBytes apart.
struct MarkTarget {
    std::uint32_t* pixels = nullptr;
    std::ptrdiff_t pitchBytes = 0;
    int width = 0, height = 0;
};

// The marks' size follows the output's width, so that they look alike at any size; they are round
// in output pixels, which the screen shows square. Outlines first, so that no mark's outline cuts
// into another's light part; what falls off the output is left out.
void drawViewMarks(const std::vector<ViewMark>& marks, const MarkTarget& target, std::uint32_t light,
                   std::uint32_t dark);
