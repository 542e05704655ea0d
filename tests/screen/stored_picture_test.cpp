/*
 * Checks StoredPicture against pictures that refer to arrays the tests go on changing, so a write
 * to an array changes the picture but must leave the copy alone. Mode, pixels and palette are each
 * varied by themselves.
 */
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
    // Putting the pixel back leaves the palette as the only difference.
    pixels[7] = 0;
    palette[0].blue = 1;
    EXPECT_FALSE(copy.matches(picture));
    EXPECT_FALSE(copy.matches({DisplayMode::Mode16Paged, pixels, copy.view().palette}));
}

TEST(StoredPicture, UpdatesToWhatDiffersAndSaysWhetherItDid) {
    PixelPage pixels{};
    Palette palette{};
    const Picture picture{DisplayMode::Mode256, pixels, palette};
    StoredPicture kept(picture);
    EXPECT_FALSE(kept.update(picture)) << "the same picture";
    palette[3].red = 40;
    EXPECT_TRUE(kept.update(picture)) << "only the palette";
    // Index 63941 of 64000: the last block starts at 63936, so a comparison that stopped one block
    // early would miss it.
    pixels[64 * 999 + 5] = 2;  // in the last block of 64 that samePixels compares
    EXPECT_TRUE(kept.update(picture)) << "only a pixel";
    EXPECT_TRUE(kept.update({DisplayMode::Mode16Paged, pixels, palette})) << "only the mode";
    EXPECT_TRUE(kept.matches({DisplayMode::Mode16Paged, pixels, palette}));

    std::optional<StoredPicture> none;
    EXPECT_TRUE(keepIfNew(none, picture)) << "the first picture, black as it is";
    EXPECT_FALSE(keepIfNew(none, picture));
}

}  // namespace
