/*
 * Turns PNG and GIF files into plain RGB colours by looking each pixel's index up in a colour
 * table. GIF frames are drawn in order onto one running canvas, copied after each frame, so entry
 * i of every per-frame list belongs to frame i; the start times kept there are what the later
 * lookup by time walks through. A file that cannot be opened records a test failure and gives an
 * empty result.
 */
#include "tests/support/decoded_images.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>

#include <string>

namespace {

std::vector<Colour> colours(const ColorMapObject* map) {
    std::vector<Colour> table;
    for (int i = 0; i < map->ColorCount; ++i)
        table.push_back({map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
    return table;
}

}  // namespace

Shot readShot(const std::filesystem::path& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << path;
    std::vector<png_byte> indices(PNG_IMAGE_SIZE(image)), colourMap(PNG_IMAGE_COLORMAP_SIZE(image));
    image.format = PNG_FORMAT_RGB_COLORMAP;
    Shot shot;
    if (!png_image_finish_read(&image, nullptr, indices.data(), 0, colourMap.data())) return shot;
    for (std::size_t i = 0; i < image.colormap_entries; ++i) {
        shot.palette.push_back({colourMap[3 * i], colourMap[3 * i + 1], colourMap[3 * i + 2]});
    }
    for (png_byte index : indices) shot.colours.push_back(shot.palette[index]);
    return shot;
}

DecodedGif decode(const std::filesystem::path& path) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    EXPECT_NE(gif, nullptr) << GifErrorString(error);
    DecodedGif decoded;
    if (!gif) return decoded;
    EXPECT_EQ(DGifSlurp(gif), GIF_OK) << GifErrorString(gif->Error);
    decoded.width = gif->SWidth;
    decoded.height = gif->SHeight;
    // Carried from frame to frame, starting black, so a frame smaller than the screen leaves the
    // earlier pixels around it.
    Canvas canvas(static_cast<std::size_t>(gif->SWidth * gif->SHeight));
    const std::vector<Colour> global = colours(gif->SColorMap);
    int start = 0;
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        for (int e = 0; e < image.ExtensionBlockCount; ++e) {
            const ExtensionBlock& block = image.ExtensionBlocks[e];
            // The identifier has no terminating null, so its length is checked and passed on
            // explicitly.
            if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
                std::string(reinterpret_cast<const char*>(block.Bytes), 11) == "NETSCAPE2.0") {
                decoded.loops = true;
            }
        }
        GraphicsControlBlock control{};
        EXPECT_EQ(DGifSavedExtensionToGCB(gif, i, &control), GIF_OK);
        const std::vector<Colour> table = image.ImageDesc.ColorMap ? colours(image.ImageDesc.ColorMap) : global;
        const GifImageDesc& desc = image.ImageDesc;
        for (int y = 0; y < desc.Height; ++y) {
            for (int x = 0; x < desc.Width; ++x) {
                const auto index = image.RasterBits[y * desc.Width + x];
                // Frame pixels are shifted by the frame's offset: on a screen 320 wide, Left 10
                // and Top 2 put pixel (3, 1) at 3 * 320 + 13 = 973.
                canvas[static_cast<std::size_t>((desc.Top + y) * gif->SWidth + desc.Left + x)] = table.at(index);
            }
        }
        decoded.startHundredths.push_back(start);
        decoded.delays.push_back(control.DelayTime);
        decoded.canvases.push_back(canvas);
        decoded.colourMaps.push_back(table);
        decoded.local.push_back(image.ImageDesc.ColorMap != nullptr);
        if (image.ImageDesc.ColorMap) {
            EXPECT_NE(table, global) << "frame " << i << " repeats the global table";
        }
        start += control.DelayTime;
    }
    DGifCloseFile(gif, &error);
    return decoded;
}

// Steps on while the next frame has already begun: with starts 0, 5 and 10, time 7 gives 1 and
// time 10 gives 2. Later times stay on the last frame; an empty list gives 0.
std::size_t frameAt(const DecodedGif& gif, std::int64_t hundredths) {
    std::size_t frame = 0;
    while (frame + 1 < gif.startHundredths.size() && gif.startHundredths[frame + 1] <= hundredths) ++frame;
    return frame;
}
