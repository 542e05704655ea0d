// Wave sets far beyond what a user would build by hand pass through every screen of a test.
#include <gtest/gtest.h>

#include "editor/editor.h"
#include "interference/colour_key.h"
#include "interference/height_grid.h"
#include "interference/mosaic_dissolve.h"
#include "interference/pattern.h"
#include "tests/support/headless_screen.h"
#include "tests/support/reference_pattern.h"
#include "tests/support/wave_sets.h"
#include "view3d/surface_view.h"

TEST(ExtremeValues, PassThroughTheEditorThePatternTheGridTheDissolveAndThe3DView) {
    struct Case {
        const char* name;
        WaveSet waves;
    };
    const Case cases[] = {
        {"size 10^7", makeWaves({{160, 100, 90, 1e7F, 5}, {40, 30, 200, 1e7F, 3}})},
        {"size 2^25", makeWaves({{160, 100, 45, 33554432.0F, 5}})},
        {"angles +-10^9", makeWaves({{160, 100, 1e9F, 300, 5}, {100, 80, -1e9F, 300, 5}})},
        {"positions +-10^9",
         makeWaves({{1e9F, -1e9F, 90, 1e9F, 5}, {-1e9F, 1e9F, 0, 2e9F, 5}, {1e9F, 100, 180, 1e9F, 5}})},
        {"wavelength 10^9", makeWaves({{160, 100, 90, 200, 1e9F}})},
        {"negative 10^7", makeWaves({{160, 100, 90, -1e7F, 5}})},
        {"arcs 10^7 long reaching the screen", makeWaves({{1e7F, 100, 0, 1.1e7F, 5}, {150, -1e7F, 270, 2e7F, 2}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessScreen s{DisplayMode::Mode16Paged, "x <esc>"};
        // Wave slots count from 1, so the loop includes waveCount itself.
        for (std::size_t slot = 1; slot <= static_cast<std::size_t>(c.waves.waveCount); ++slot) {
            drawWaveMarker(s.screen, c.waves, slot);
        }
        renderInterferencePattern(s.screen, c.waves);
        // Level 63 is the highest a pattern may hold. The check comes before the colour key and
        // the dissolve draw on the same page.
        for (std::uint8_t level : s.screen.drawingPage()) ASSERT_LE(level, 63);
        // The grid must be sampled while the page still holds the pattern; the next two calls draw
        // over it.
        const HeightGrid grid = sampleHeightGrid(s.screen);
        drawColourKey(s.screen);
        dissolveToMosaic(s.screen);
        // Draws one frame with angles of a thousand million directly, then the view below starts
        // from an equally extreme tilt and runs on scripted keys.
        drawSurfaceFrame(s.screen, grid, {1e9F, -1e9F, 1e9F, 20});
        SurfaceViewState view{.tiltAngle = -1e9F};
        (void)runSurfaceView(s.screen, grid, view);
    }
}

TEST(ExtremeValues, ArcsBeyondTheScreenChangeNothingOnIt) {
    // From (160, 100) no arc past radius 189 reaches the screen, so one wave of size 10^7 draws what
    // one of size 400 does.
    HeadlessScreen huge, plain;
    // The farthest corner is the square root of 160² + 100², about 188.7, from the centre, so
    // sizes 400 and 10^7 both cover the whole screen.
    renderInterferencePattern(huge.screen, makeWaves({{160, 100, 90, 1e7F, 5}}));
    renderReferencePattern(plain.screen, makeWaves({{160, 100, 90, 400, 5}}));
    EXPECT_EQ(huge.screen.drawingPage(), plain.screen.drawingPage());

    HeadlessScreen far;
    renderInterferencePattern(far.screen, makeWaves({{1e9F, -1e9F, 90, 1e9F, 5}, {-1e9F, 1e9F, 0, 1e7F, 5}}));
    // Both centres are about 1.4 × 10^9 away, farther than either wave's size, so all 320 × 200 =
    // 64000 pixels stay at the calm level 31.
    EXPECT_EQ(countPixels(far.screen, 31), 64000);
}
