/*
 * Sets up a test by overwriting slot 1 and the two counters, then stamps the clock from which
 * runEditor times its titles.
 */
#include "editor/start_test.h"

void setDefaultWaveShape(WaveSet& waves, std::size_t slot) {
    waves.size[slot] = 50;
    waves.angle[slot] = 90;
    waves.wavelength[slot] = 5;
}

void startTest(Screen& screen, WaveSet& waves, EditorState& editor) {
    screen.selectMode(DisplayMode::Mode16Paged);
    setDefaultWaveShape(waves, 1);
    waves.x[1] = 160;
    waves.y[1] = 100;
    waves.waveCount = 1;
    waves.currentWave = 1;
    editor.setUpTime = screen.clockSeconds();
}
