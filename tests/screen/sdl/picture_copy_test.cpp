#include "screen/sdl/picture_copy.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Scene {
    PixelPage pixels{};
    Palette palette{};
};

std::uint32_t argb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return 0xFF000000u | std::uint32_t{red} << 16 | std::uint32_t{green} << 8 | blue;
}

std::vector<std::uint32_t> scaledOf(const PictureCopy& copy, PixelSize size, PixelRect picture) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size.width * size.height), 0x12345678u);
    copy.writeScaled({pixels.data(), size.width * 4, size, picture, argb});
    return pixels;
}

std::vector<std::uint32_t> argbOf(const PictureCopy& copy) {
    return scaledOf(copy, {screenWidth, screenHeight}, {0, 0, screenWidth, screenHeight});
}

TEST(PictureCopy, WidensLevelsThroughThePalette) {
    Scene scene;
    scene.palette[3] = {63, 32, 1};
    scene.palette[200] = {0, 63, 16};
    scene.pixels[0] = 3;
    scene.pixels[screenWidth * screenHeight - 1] = 200;
    PictureCopy copy;
    copy.take({DisplayMode::Mode256, scene.pixels, scene.palette});
    const std::vector<std::uint32_t> argb = argbOf(copy);
    EXPECT_EQ(argb.front(), 0xFFFF8204u);
    EXPECT_EQ(argb.back(), 0xFF00FF41u);
    EXPECT_EQ(argb[1], 0xFF000000u);
}

TEST(PictureCopy, SixteenColoursUseTheLowFourBits) {
    Scene scene;
    scene.palette[2] = {63, 63, 63};
    scene.palette[18] = {63, 0, 0};
    scene.pixels[5] = 18;
    PictureCopy copy;
    copy.take({DisplayMode::Mode16Paged, scene.pixels, scene.palette});
    EXPECT_EQ(argbOf(copy)[5], 0xFFFFFFFFu);
}

TEST(PictureCopy, KeepsItsOwnCopy) {
    Scene scene;
    const Picture picture{DisplayMode::Mode256, scene.pixels, scene.palette};
    PictureCopy copy;
    copy.take(picture);
    EXPECT_TRUE(copy.matches(picture));
    scene.pixels[7] = 9;
    EXPECT_FALSE(copy.matches(picture));
    EXPECT_EQ(copy.view().at(7, 0), 0);
    scene.pixels[7] = 0;
    scene.palette[0].blue = 1;
    EXPECT_FALSE(copy.matches(picture));
    EXPECT_FALSE(copy.matches({DisplayMode::Mode16Paged, scene.pixels, copy.view().palette}));
}

TEST(PictureCopy, ScalesNearestNeighbourIntoTheLetterboxAndBlacksTheRest) {
    Scene scene;
    scene.palette[1] = {63, 63, 63};
    scene.pixels[0] = 1;                                  // top left
    scene.pixels[screenWidth * screenHeight - 1] = 1;     // bottom right
    PictureCopy copy;
    copy.take({DisplayMode::Mode256, scene.pixels, scene.palette});
    // 640 x 480 inside a 700 x 500 output: each picture pixel 2 wide and 2.4 tall.
    const PixelSize size{700, 500};
    const PixelRect picture{30, 10, 640, 480};
    const std::vector<std::uint32_t> out = scaledOf(copy, size, picture);
    const auto at = [&](int x, int y) { return out[static_cast<std::size_t>(y * size.width + x)]; };
    const std::uint32_t white = argb(255, 255, 255), black = argb(0, 0, 0);
    EXPECT_EQ(at(30, 10), white);
    EXPECT_EQ(at(31, 12), white);
    EXPECT_EQ(at(32, 10), black);
    EXPECT_EQ(at(30, 13), black);
    EXPECT_EQ(at(669, 489), white);
    EXPECT_EQ(at(668, 488), white);
    EXPECT_EQ(at(667, 489), black);
    for (const auto& [x, y] : {std::pair{0, 0}, {29, 200}, {670, 200}, {699, 499}, {300, 9}, {300, 490}}) {
        EXPECT_EQ(at(x, y), black) << x << ", " << y;
    }
}

}  // namespace
