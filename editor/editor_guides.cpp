#include "editor/editor_guides.h"

#include "screen/guide_number.h"

namespace {

GuidePointer wavesPointer(const WaveSet& waves) {
    GuidePointer pointer{.use = GuidePointer::Use::moveWaves, .step = float(wavePositionStep)};
    const std::size_t count = slotIndex(waves.waveCount);
    for (std::size_t slot = 1; slot <= count; ++slot) pointer.centres.push_back({waves.x[slot], waves.y[slot]});
    const std::size_t current = slotIndex(waves.currentWave);
    pointer.current = current > 0 ? current - 1 : 0;
    return pointer;
}

}  // namespace

ScreenGuide editorGuide(const WaveSet& waves) {
    const std::size_t wave = slotIndex(waves.currentWave);
    const std::string s = guideSeparator;
    return {"editor",
            {{"\u2190", "move", keys::left},
             {"\u2192", "move", keys::right},
             {"\u2191", "move", keys::up},
             {"\u2193", "move", keys::down},
             {",", "turn", ","},
             {".", "turn", "."},
             {"n", "size", "n"},
             {"m", "size", "m"},
             {"v", "wavelength", "v"},
             {"b", "wavelength", "b"},
             {"space", "add", " "},
             {"z", "next wave", "z"},
             {"?", "help", "?"},
             {"Esc", "draw the pattern", keys::esc}},
            "wave " + guideNumber(waves.currentWave) + " of " + guideNumber(waves.waveCount) + s + "x " +
                guideNumber(waves.x[wave]) + s + "y " + guideNumber(waves.y[wave]) + s + "angle " +
                guideNumber(waves.angle[wave]) + degreeSign + s + "size " + guideNumber(waves.size[wave]) + s +
                "wavelength " + guideNumber(waves.wavelength[wave]),
            wavesPointer(waves)};
}

ScreenGuide editorHelpGuide() {
    return {"editor help", {anyKey("back to the editor")}, "", anyKeyPointer};
}

ScreenGuide addWaveGuide() {
    return {"add a wave",
            {{"n", "no", "n"}, {"y", "add it", "y"}},
            std::string("any key but n adds it") + guideSeparator + "waves cannot be removed"};
}

ScreenGuide maximumWavesGuide() {
    return {"maximum waves", {anyKey("back to the editor")}, "25 waves is the most a test holds", anyKeyPointer};
}
