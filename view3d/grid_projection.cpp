/*
 * Turns grid points into view space and scales them onto the screen. The sines and cosines are
 * taken once, when a ViewRotation is built; rotateGridPoint then applies them to a point and
 * projectCorner places the result.
 */
#include "view3d/grid_projection.h"

#include <cmath>

#include "common/angles.h"
#include "common/single.h"

ViewRotation::ViewRotation(const ViewAngles& angles)
    : sinTurn(std::sin(angles.turnAngle / angleUnitsPerRadian)),
      cosTurn(std::cos(angles.turnAngle / angleUnitsPerRadian)),
      sinTilt(std::sin(angles.tiltAngle / angleUnitsPerRadian)),
      cosTilt(std::cos(angles.tiltAngle / angleUnitsPerRadian)),
      sinSpin(std::sin(angles.spinAngle / angleUnitsPerRadian)),
      cosSpin(std::cos(angles.spinAngle / angleUnitsPerRadian)) {}

ViewPoint rotateGridPoint(const HeightGrid& grid, const ViewRotation& rotation, std::size_t gridI, std::size_t gridJ) {
    const ViewRotation& r = rotation;
    float depth = toSingle((double(grid(gridI, gridJ)) - 32) / 12);
    float x = toSingle(double(gridI) - 25);
    float y = toSingle(double(gridJ) - 25);
    float t = x;
    x = toSingle(r.sinTurn * depth + r.cosTurn * x);
    depth = toSingle(r.cosTurn * depth - r.sinTurn * t);
    t = y;
    // Tilt works on the depth that the turn has just changed, so the order of the rotations
    // matters.
    y = toSingle(r.sinTilt * depth + r.cosTilt * y);
    depth = toSingle(r.cosTilt * depth - r.sinTilt * t);
    t = y;
    y = toSingle(r.sinSpin * x + r.cosSpin * y);
    x = toSingle(r.cosSpin * x - r.sinSpin * t);
    return {x, y, depth};
}

ScreenPoint projectCorner(const ViewPoint& point, float zoom) {
    // At depth 0 and zoom 0 the scale is 200 / 40 = 5, so x = 25 lands at 285. The divisor must
    // stay above 0; runSurfaceView holds zoom to 20 at most.
    const float f = toSingle((double(point.depth) + 200) / (40 - double(zoom)));
    return {toSingle(double(f) * point.x + 160), toSingle(double(f) * point.y + 100)};
}
