/*
 * Turns the wave set into what the guide beside the editor shows: key labels, a line of the
 * current wave's values, pointer actions and a list of the waves. editorGuide reads the current
 * wave's slot, then adds the pointer from wavesPointer and the list from guideWaveSet. Both count
 * waves from 0, while the set's slots start at 1. The other three screens have fixed guides that
 * read no wave.
 */
#include "editor/editor_guides.h"

#include <cstdio>
#include <numbers>

#include "screen/guide_number.h"
#include "screen/picture.h"

namespace {

// The ripples are sin(distance / wavelength): crests lie 2 pi wavelengths apart, in pixels like x,
// y and size. Whole pixels, or tenths where a whole number would say too little.
std::string crestSpacing(float wavelength) {
    const double spacing = 2 * std::numbers::pi * double(wavelength);
    // Room for the largest single times 2 pi, 40 digits, with a sign and a tenth.
    char text[48];
    // The limit is 9.95, where one decimal could round up to 10.0: wavelength 1.5 gives 9.42 and
    // prints 9.4, wavelength 4 gives 25.13 and prints 25.
    if (spacing * 10 < 99.5)
        std::snprintf(text, sizeof text, "%.1f", spacing);
    else
        std::snprintf(text, sizeof text, "%.0f", spacing);
    return std::string("crests ") + text + " px apart";
}

// The centre's pixel as the editor draws it, rounded as every point is.
bool offScreen(float x, float y) {
    // -0.5 rounds to 0 and still counts as on the screen; NaN becomes the most negative int and
    // counts as off.
    const int px = roundHalfEven(x), py = roundHalfEven(y);
    return px < 0 || px >= screenWidth || py < 0 || py >= screenHeight;
}

GuidePointer wavesPointer(const WaveSet& waves) {
    GuidePointer pointer{.use = GuidePointer::Use::moveWaves, .step = float(wavePositionStep)};
    const std::size_t count = slotIndex(waves.waveCount);
    for (std::size_t slot = 1; slot <= count; ++slot) pointer.centres.push_back({waves.x[slot], waves.y[slot]});
    const std::size_t current = slotIndex(waves.currentWave);
    // Slot 3 is entry 2 of centres. Slot 0 stays 0, since an unsigned 0 - 1 would wrap to a huge
    // index.
    pointer.current = current > 0 ? current - 1 : 0;
    return pointer;
}

}  // namespace

GuideWaveSet guideWaveSet(const WaveSet& waves, GuideWaveSet::Place place) {
    GuideWaveSet set{.waves = {}, .current = 0, .place = place};
    const std::size_t count = slotIndex(waves.waveCount);
    for (std::size_t slot = 1; slot <= count; ++slot) {
        set.waves.push_back(
            {waves.x[slot], waves.y[slot], waves.angle[slot], waves.size[slot], waves.wavelength[slot]});
    }
    // The same shift as in wavesPointer, so both indexes name the same wave.
    const std::size_t current = slotIndex(waves.currentWave);
    set.current = current > 0 ? current - 1 : 0;
    return set;
}

// The result must depend on waves alone: runEditor reuses it until the bytes of waves change.
ScreenGuide editorGuide(const WaveSet& waves) {
    const std::size_t wave = slotIndex(waves.currentWave);
    const std::string s = guideSeparator;
    const float x = waves.x[wave], y = waves.y[wave], wavelength = waves.wavelength[wave];
    const GuideKey left{"\u2190", "move", keys::left}, right{"\u2192", "move", keys::right},
        up{"\u2191", "move", keys::up}, down{"\u2193", "move", keys::down};
    const GuideKey turnLeft{",", "turn left", ","}, turnRight{".", "turn right", "."};
    const GuideKey smaller{"n", "smaller", "n"}, bigger{"m", "bigger", "m"};
    const GuideKey shorter{"v", "shorter waves", "v"}, longer{"b", "longer waves", "b"};
    const GuideKey nextWave{"z", "next wave", "z"};
    GuidePointer pointer = wavesPointer(waves);
    pointer.arrows = {left.key, right.key, up.key, down.key};
    pointer.pick = nextWave.key;
    // Each wheel pair lists the key that raises its value first: . for the angle, m for the size,
    // b for the wavelength.
    pointer.wheel = {turnRight.key, turnLeft.key};
    pointer.shiftWheel = {bigger.key, smaller.key};
    pointer.superWheel = {longer.key, shorter.key};
    return {"editor",
            {left,
             right,
             up,
             down,
             turnLeft,
             turnRight,
             smaller,
             bigger,
             shorter,
             longer,
             {"space", "add", " "},
             nextWave,
             {"?", "help", "?"},
             {"Esc", "draw the pattern", keys::esc}},
            "wave " + guideNumber(waves.currentWave) + " of " + guideNumber(waves.waveCount) + s + "x " +
                guideNumber(x) + s + "y " + guideNumber(y) + (offScreen(x, y) ? s + "off screen" : "") + s + "angle " +
                guideNumber(waves.angle[wave]) + degreeSign + s + "size " + guideNumber(waves.size[wave]) + s +
                "wavelength setting " + guideNumber(wavelength) + " (magenta)" + s + crestSpacing(wavelength),
            pointer,
            ScreenKind::editor,
            guideWaveSet(waves, GuideWaveSet::Place::underPicture)};
}

ScreenGuide editorHelpGuide() {
    return {"editor help", {anyKey("back to the editor")}, "", anyKeyPointer, ScreenKind::editorHelp};
}

// No anyKeyPointer here, because the key chosen decides whether a wave is added.
ScreenGuide addWaveGuide() {
    return {"add a wave",
            {{"n", "no", "n"}, {"y", "add it", "y"}},
            std::string("any key but n adds it") + guideSeparator + "Ctrl+Z takes a wave back",
            {},
            ScreenKind::addWave};
}

// The 25 in the text is written out and must be kept equal to maxWaves by hand.
ScreenGuide maximumWavesGuide() {
    return {"maximum waves",
            {anyKey("back to the editor")},
            "25 waves is the most a test holds",
            anyKeyPointer,
            ScreenKind::maximumWaves};
}
