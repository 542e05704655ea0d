/*
 * Carries out the editor's commands on the wave set: a key either adjusts the current wave in
 * place or opens a screen that clears the page, shows its text and guide, and blocks for a key.
 * The current wave's slot is worked out from currentWave, so adding or selecting a wave redirects
 * the keys that follow.
 */
#include <array>
#include <string_view>

#include "editor/editor.h"
#include "editor/editor_guides.h"
#include "editor/start_test.h"

namespace {

// Kept as doubles because addToSingle sums in double and rounds once when it stores.
constexpr double angleStep = 5, sizeStep = 5, wavelengthStep = 0.5;
constexpr float shortestWavelength = 0.5F;

// Shows the finished page, then its guide, and only then blocks, so the text is visible during the
// wait. The key that ends the wait is dropped.
void waitForKeyAfterShowing(Screen& screen, const ScreenGuide& guide) {
    screen.showPage();
    screen.showGuide(guide);
    waitForAnyKey(screen);
}

}  // namespace

void applyEditorKey(Screen& screen, WaveSet& waves, const KeyText& key) {
    const std::size_t wave = slotIndex(waves.currentWave);
    if (key == keys::down) addToSingle(waves.y[wave], wavePositionStep);
    if (key == keys::left) addToSingle(waves.x[wave], -wavePositionStep);
    if (key == keys::right) addToSingle(waves.x[wave], wavePositionStep);
    if (key == keys::up) addToSingle(waves.y[wave], -wavePositionStep);
    if (key == ",") addToSingle(waves.angle[wave], -angleStep);
    if (key == ".") addToSingle(waves.angle[wave], angleStep);
    if (key == "n") addToSingle(waves.size[wave], -sizeStep);
    if (key == "m") addToSingle(waves.size[wave], sizeStep);
    if (key == "v") addToSingle(waves.wavelength[wave], -wavelengthStep);
    if (key == "b") addToSingle(waves.wavelength[wave], wavelengthStep);
    // The ripples divide by the wavelength, so it must not reach zero: v at 0.5 gives 0, which is
    // raised back to 0.5.
    if (waves.wavelength[wave] < shortestWavelength) waves.wavelength[wave] = shortestWavelength;
    if (key == "?" || key == "/" || key == "h" || key == "H") showEditorHelp(screen);
    if (key == " ") offerNewWave(screen, waves);
    if (key == "z") selectNextWave(waves);
}

void showEditorHelp(Screen& screen) {
    static constexpr std::array<std::string_view, 8> helpLines{"HELP",
                                                               "Key pad moves current wave around",
                                                               ", and .  rotate wave",
                                                               "n and m  change the size of the wave",
                                                               "v and b  change the wavelength of ",
                                                               "the wave",
                                                               "z change the current wave",
                                                               "space adds new wave (cannot be removed)"};
    screen.clearScreen();
    for (std::string_view line : helpLines) screen.printLine(line);
    waitForKeyAfterShowing(screen, editorHelpGuide());
}

void offerNewWave(Screen& screen, WaveSet& waves) {
    screen.clearScreen();
    // With a limit of 25, a count of 24 still passes and adds the last wave, while 25 gets the
    // notice.
    if (waves.waveCount > maxWaves - 1) {
        screen.printLine("Maximum number of waves");
        waitForKeyAfterShowing(screen, maximumWavesGuide());
        return;
    }
    screen.printLine("Add new wave Y/N");
    screen.showPage();
    screen.showGuide(addWaveGuide());
    const KeyText answerKey = waitForKey(screen);
    // Only n or N declines; every other key, Esc included, adds the wave.
    if (answerKey == "n" || answerKey == "N") return;
    // Taken before currentWave moves on, because the new wave starts at the old one's position.
    const std::size_t previous = slotIndex(waves.currentWave);
    addToSingle(waves.waveCount, 1);
    const std::size_t added = slotIndex(waves.waveCount);
    waves.x[added] = waves.x[previous];
    waves.y[added] = waves.y[previous];
    waves.currentWave = waves.waveCount;
    setDefaultWaveShape(waves, added);
}

void selectNextWave(WaveSet& waves) {
    addToSingle(waves.currentWave, 1);
    // Slots count from 1, so with three waves 3 goes to 4 and wraps to 1; a lone wave stays
    // selected.
    if (waves.currentWave > waves.waveCount) waves.currentWave = 1;
}
