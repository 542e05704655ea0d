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

void runProgram(Platform& platform, const StateWatcher& watchState) {
    Screen screen{platform};
    ProgramState state;
    if (watchState) watchState(state);
    WaveSet& waves = state.waves;
    EditorState& editor = state.editor;
    showOpeningTitle(screen);
    MenuChoice choice = MenuChoice::newTest;
    while (choice == MenuChoice::newTest) {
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
