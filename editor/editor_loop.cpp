#include <cmath>
#include <cstring>
#include <optional>

#include "common/angles.h"
#include "common/single.h"
#include "editor/editor.h"
#include "editor/editor_guides.h"

namespace {

constexpr int editorTextColour = 5;
constexpr double titleSeconds = 3;

struct Point {
    float x, y;
};

// The point at distance size from the centre in the direction of angle (degrees); the offset is held
// as a single before it is added.
Point pointOnWedge(float cx, float cy, double size, double angleDegrees, double degreesPerRadian) {
    const double radians = angleDegrees / degreesPerRadian;
    // The minus signs make 0 degrees point left and 90 up: size 50 at 90 degrees from (160, 100)
    // gives about (160, 50).
    const float offsetX = toSingle(-size * std::cos(radians));
    const float offsetY = toSingle(-size * std::sin(radians));
    return {toSingle(double(cx) + offsetX), toSingle(double(cy) + offsetY)};
}

void drawLineBetween(Screen& screen, Point from, Point to, int colour) {
    screen.drawLine(from.x, from.y, to.x, to.y, colour);
}

}  // namespace

void drawWaveMarker(Screen& screen, const WaveSet& waves, std::size_t slot) {
    const float cx = waves.x[slot], cy = waves.y[slot];
    const double size = waves.size[slot], angle = waves.angle[slot], d = singleDegreesPerRadian();
    const Point centre{cx, cy};
    const Point left = pointOnWedge(cx, cy, size, angle - 45, d);
    const Point right = pointOnWedge(cx, cy, size, angle + 45, d);
    const Point tip = pointOnWedge(cx, cy, size, angle, d);
    drawLineBetween(screen, centre, left, 15);
    drawLineBetween(screen, centre, right, 15);
    drawLineBetween(screen, tip, right, 15);
    drawLineBetween(screen, tip, left, 15);
    // Set after the lines, as two of them start at the centre and would cover it.
    screen.setPixel(cx, cy, 1);
    if (slot == slotIndex(waves.currentWave)) screen.setPixel(cx, cy, 2);
}

void runEditor(Screen& screen, WaveSet& waves, EditorState& editor) {
    // Formatting the guide costs more than the rest of a pass, so it is made again only when the
    // waves change; the same values give the same text bit for bit.
    std::optional<WaveSet> guided;
    ScreenGuide guide;
    do {
        screen.clearScreen();
        screen.setTextColour(editorTextColour);
        screen.printNumber(waves.wavelength[slotIndex(waves.currentWave)]);
        screen.moveTextCursor(22);
        const double titleEnd = double(editor.setUpTime) + titleSeconds;
        if (screen.clockSeconds() < titleEnd) screen.printLine("Wave interference simulator ");
        if (screen.clockSeconds() < titleEnd) screen.printLine("? for help");
        const std::size_t lastSlot = slotIndex(waves.waveCount);
        for (std::size_t slot = 1; slot <= lastSlot; ++slot) drawWaveMarker(screen, waves, slot);
        applyEditorKey(screen, waves, editor.pendingKey);
        if (!guided || std::memcmp(&*guided, &waves, sizeof waves) != 0) {
            guide = editorGuide(waves);
            guided = waves;
        }
        screen.showGuide(guide);
        editor.pendingKey = screen.pollKey();
        screen.showPage();
    } while (editor.pendingKey != keys::esc);
}
