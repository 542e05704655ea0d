// The wave view's shots beside the program's own: where they are written, what they hold, and
// that the program's shots do not change.
#include <gtest/gtest.h>

#include <filesystem>

#include "editor/editor_guides.h"
#include "platform/headless/headless_platform.h"
#include "screen/default_palettes.h"
#include "tests/support/program_runs.h"
#include "tests/support/recording_platform.h"
#include "tests/support/run_to_the_end.h"
#include "tests/support/wave_sets.h"
#include "waveview/view_picture.h"

namespace {

namespace fs = std::filesystem;

void play(const std::string& script, const fs::path& shots, std::optional<ViewShots> view) {
    fs::create_directories(shots);
    HeadlessPlatform platform(parseKeyScript(script, true), shots.string(), 43200, view);
    (void)runToTheEnd(platform);
}

}  // namespace

TEST(ViewShots, TheEditorAndThePatternGetTheirViewBesideThemAndTheProgramsShotsStayTheSame) {
    const ScratchFolder scratch;
    const fs::path plain = scratch.path() / "plain", viewed = scratch.path() / "viewed";
    const std::string script = "x <idle>*3 <shot editor> <esc> <shot pattern> x <shot key>";
    const ViewShots shots{{WaveLook::steady, false}, 0, 480, 300};
    play(script, plain, std::nullopt);
    play(script, viewed, shots);
    for (const char* name : {"editor.png", "pattern.png", "key.png"})
        EXPECT_TRUE(sameFiles(viewed / name, plain / name));
    EXPECT_EQ(folderEntries(viewed), (std::vector<std::string>{"editor-view.png", "editor.png", "key.png",
                                                               "pattern-view.png", "pattern.png"}));

    // The editor's picture over its view, and the pattern's view alone, as writeViewShot makes them.
    RecordingPlatform editor("x <idle>*3");
    EXPECT_FALSE(runToTheEnd(editor));
    const WaveSet waves = defaultWave();
    writeViewShot(shots, guideWaveSet(waves, GuideWaveSet::Place::underPicture), editor.shown.view(),
                  (scratch.path() / "editor-view.png").string());
    writeViewShot(shots, guideWaveSet(waves, GuideWaveSet::Place::insteadOfPicture), editor.shown.view(),
                  (scratch.path() / "pattern-view.png").string());
    EXPECT_TRUE(sameFiles(viewed / "editor-view.png", scratch.path() / "editor-view.png"));
    EXPECT_TRUE(sameFiles(viewed / "pattern-view.png", scratch.path() / "pattern-view.png"));
}

TEST(ViewPicture, ThePicturesPixelsOfAnyColourButZeroLieOverTheViewEachByThePixelHoldingItsSample) {
    StoredPicture picture;
    picture.palette = defaultPalette16();
    picture.pixels[0] = 15;               // the top left corner
    picture.pixels[1] = 2;                // beside it
    picture.pixels[199 * 320 + 319] = 1;  // the bottom right corner
    WaveViewFrame frame;
    renderWaveView({{160, 100, 90, 50, 5}}, {WaveLook::moving, true}, 0, 8, 5, frame);
    // At 8 x 5 each output pixel holds 40 x 40 picture pixels; its sample point is the middle one's.
    frame.levels.assign(40, 7);
    std::vector<std::uint8_t> indices;
    composeViewPicture(frame, picture.view(), GuideWaveSet::Place::insteadOfPicture, indices);
    EXPECT_EQ(indices, frame.levels);
    picture.pixels[20 * 320 + 20] = 15;   // the sample point of output pixel (0, 0)
    picture.pixels[180 * 320 + 300] = 4;  // that of (7, 4)
    composeViewPicture(frame, picture.view(), GuideWaveSet::Place::underPicture, indices);
    std::vector<std::uint8_t> expected(40, 7);
    expected[0] = pictureColoursFrom + 15;
    expected[39] = pictureColoursFrom + 4;
    EXPECT_EQ(indices, expected);
    const std::vector<Rgb6> palette =
        viewPicturePalette(WaveLook::moving, picture.view(), GuideWaveSet::Place::underPicture);
    ASSERT_EQ(palette.size(), 80U);
    EXPECT_EQ(palette[pictureColoursFrom + 15], picture.palette[15]);
}
