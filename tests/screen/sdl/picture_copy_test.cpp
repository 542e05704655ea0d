/*
 * Checks that a PictureCopy keeps its own pixels and palette while the picture it was taken from
 * follows later changes to the scene.
 */
#include "screen/sdl/picture_copy.h"

#include <gtest/gtest.h>

namespace {

struct Scene {
    PixelPage pixels{};
    Palette palette{};
};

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
    // Pixels and palette match the copy here, so the mode alone makes the difference.
    EXPECT_FALSE(copy.matches({DisplayMode::Mode16Paged, scene.pixels, copy.view().palette}));
}

}  // namespace
