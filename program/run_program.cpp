#include "program/run_program.h"

#include "editor/editor.h"
#include "editor/start_test.h"
#include "interference/colour_key.h"
#include "interference/height_grid.h"
#include "interference/mosaic_dissolve.h"
#include "interference/pattern.h"
#include "interference/test_guides.h"
#include "program/end_of_test_menu.h"
#include "titles/titles.h"
#include "view3d/surface_view.h"

namespace {

// What the screen holds when a test starts, known without the run before it: the first test
// starts on the screen as it was made (the opening title's mode is left, which clears it), every
// later one on the menu's prompt.
enum class TestStart { first, afterTheMenu };

void runTestsThenClose(Screen& screen, ProgramState& state, TestStart start, const StateWatcher& watchState);

// A new test: what it depends on is the state carried from test to test and a screen that it can
// draw again, so the run can go on from here on a platform that gave it none of the answers before.
void markTestStart(Screen& screen, const ProgramState& state, TestStart start, const StateWatcher& watchState) {
    screen.markResumePoint([state, start, watchState](Platform& again) {
        Screen screen{again};
        ProgramState carried = state;
        if (watchState) watchState(carried);
        if (start == TestStart::afterTheMenu) showEndOfTestMenu(screen);
        runTestsThenClose(screen, carried, start, watchState);
    });
}

void runTestsThenClose(Screen& screen, ProgramState& state, TestStart start, const StateWatcher& watchState) {
    WaveSet& waves = state.waves;
    EditorState& editor = state.editor;
    MenuChoice choice = MenuChoice::newTest;
    while (choice == MenuChoice::newTest) {
        markTestStart(screen, state, start, watchState);
        start = TestStart::afterTheMenu;
        startTest(screen, waves, editor);
        runEditor(screen, waves, editor);
        screen.showGuide(patternGuide(waves));
        renderInterferencePattern(screen, waves);
        waitForAnyKey(screen);
        const HeightGrid grid = sampleHeightGrid(screen);
        screen.showGuide(colourKeyGuide());
        drawColourKey(screen);
        waitForAnyKey(screen);
        screen.showGuide(mosaicGuide());
        dissolveToMosaic(screen);
        choice = runEndOfTestMenu(screen);
        if (choice == MenuChoice::surfaceView) (void)runSurfaceView(screen, grid, state.view);
    }
    showClosingTitle(screen);
}

}  // namespace

void runProgram(Platform& platform, const StateWatcher& watchState, const RunFromHere* rest) {
    if (rest) {
        (*rest)(platform);
        return;
    }
    Screen screen{platform};
    ProgramState state;
    if (watchState) watchState(state);
    showOpeningTitle(screen);
    runTestsThenClose(screen, state, TestStart::first, watchState);
}

void runProgramOrRest(Platform& platform, const RunFromHere* rest) {
    runProgram(platform, {}, rest);
}
