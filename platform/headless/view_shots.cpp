/*
 * Renders the waves at one fixed time, combines them with the picture into palette indices, and
 * writes an indexed PNG.
 */
#include "platform/headless/view_shots.h"

#include "output/picture_png.h"
#include "waveview/view_picture.h"

void writeViewShot(const ViewShots& shots, const GuideWaveSet& waves, const Picture& picture, const std::string& path) {
    WaveViewFrame frame;
    renderWaveView(waves.waves, shots.style, shots.seconds, shots.width, shots.height, frame);
    // The pixels start empty; composeViewPicture() gets them to fill.
    IndexedImage image{frame.width, frame.height, {}, viewPicturePalette(shots.style.look, picture, waves.place)};
    composeViewPicture(frame, picture, waves.place, image.pixels);
    writeIndexedPng(image, path);
}
