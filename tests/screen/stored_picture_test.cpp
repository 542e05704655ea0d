#include "screen/stored_picture.h"

#include <gtest/gtest.h>

namespace {

TEST(StoredPicture, KeepsItsOwnCopy) {
    PixelPage pixels{};
    Palette palette{};
    const Picture picture{DisplayMode::Mode256, pixels, palette};
    StoredPicture copy;
    copy.take(picture);
    EXPECT_TRUE(copy.matches(picture));
    pixels[7] = 9;
    EXPECT_FALSE(copy.matches(picture));
    EXPECT_EQ(copy.view().at(7, 0), 0);
    pixels[7] = 0;
    palette[0].blue = 1;
    EXPECT_FALSE(copy.matches(picture));
    EXPECT_FALSE(copy.matches({DisplayMode::Mode16Paged, pixels, copy.view().palette}));
}

}  // namespace
