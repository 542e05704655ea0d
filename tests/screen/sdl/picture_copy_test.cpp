#include "screen/sdl/picture_copy.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Scene {
    PixelPage pixels{};
    Palette palette{};
};

std::vector<std::uint32_t> argbOf(const PictureCopy& copy) {
    std::vector<std::uint32_t> argb(screenWidth * screenHeight);
    copy.writeArgb(argb.data(), screenWidth * 4);
    return argb;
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

}  // namespace
