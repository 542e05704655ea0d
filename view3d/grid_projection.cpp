#include "view3d/grid_projection.h"

#include <cmath>

#include "common/single.h"

namespace {

constexpr double angleUnitsPerRadian = 57;

}  // namespace

ViewRotation::ViewRotation(const ViewAngles& angles)
    : sinTurn(std::sin(angles.turnAngle / angleUnitsPerRadian)),
      cosTurn(std::cos(angles.turnAngle / angleUnitsPerRadian)),
      sinTilt(std::sin(angles.tiltAngle / angleUnitsPerRadian)),
      cosTilt(std::cos(angles.tiltAngle / angleUnitsPerRadian)),
      sinSpin(std::sin(angles.spinAngle / angleUnitsPerRadian)),
      cosSpin(std::cos(angles.spinAngle / angleUnitsPerRadian)) {}

void rotateGridPoint(CornerTables& corners, const HeightGrid& grid, const ViewRotation& rotation,
                     std::size_t slot, std::size_t gridI, std::size_t gridJ) {
    const ViewRotation& r = rotation;
    float depth = toSingle((double(grid(gridI, gridJ)) - 32) / 12);
    float x = toSingle(double(gridI) - 25);
    float y = toSingle(double(gridJ) - 25);
    float t = x;
    x = toSingle(r.sinTurn * depth + r.cosTurn * x);
    depth = toSingle(r.cosTurn * depth - r.sinTurn * t);
    t = y;
    y = toSingle(r.sinTilt * depth + r.cosTilt * y);
    depth = toSingle(r.cosTilt * depth - r.sinTilt * t);
    t = y;
    y = toSingle(r.sinSpin * x + r.cosSpin * y);
    x = toSingle(r.cosSpin * x - r.sinSpin * t);
    corners.cornerX[slot] = x;
    corners.cornerY[slot] = y;
    corners.cornerDepth[slot] = depth;
}

void projectCorner(CornerTables& corners, const ViewAngles& angles, std::size_t slot) {
    const float f = toSingle((double(corners.cornerDepth[slot]) + 200) / (40 - double(angles.zoom)));
    corners.cornerScreenX[slot] = toSingle(double(f) * corners.cornerX[slot] + 160);
    corners.cornerScreenY[slot] = toSingle(double(f) * corners.cornerY[slot] + 100);
}
