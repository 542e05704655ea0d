// The encoder's own LZW codes, decoded by giflib: pictures that fill the string table many times
// over, in rectangles of every shape, at both table sizes and at a scale.
#include <gtest/gtest.h>

#include <gif_lib.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

#include "output/gif_encoder.h"

namespace {

struct Bytes {
    std::vector<std::uint8_t> data;
    std::size_t read = 0;
};

int readBytes(GifFileType* gif, GifByteType* into, int length) {
    auto& bytes = *static_cast<Bytes*>(gif->UserData);
    const auto count = std::min<std::size_t>(static_cast<std::size_t>(length), bytes.data.size() - bytes.read);
    std::memcpy(into, bytes.data.data() + bytes.read, count);
    bytes.read += count;
    return static_cast<int>(count);
}

void closeGif(GifFileType* gif) {
    int error = 0;
    DGifCloseFile(gif, &error);
}

// Encodes each picture's rectangle as a frame, page f % pages.size() in frame f, and holds what
// giflib decodes to those pixels, scaled, with the bits above the mode's colours dropped.
void expectDecodedAsDrawn(DisplayMode mode, int scale, const std::vector<PixelPage>& pages,
                          const std::vector<GifRectangle>& rectangles) {
    Bytes bytes;
    const Palette palette{};
    GifEncoder encoder(
        [&](std::span<const std::uint8_t> made) {
            bytes.data.insert(bytes.data.end(), made.begin(), made.end());
            return true;
        },
        scale, gifColours({mode, pages[0], palette}));
    for (std::size_t f = 0; f < rectangles.size(); ++f) {
        encoder.writeFrame({mode, pages[f % pages.size()], palette}, rectangles[f], 1);
    }
    encoder.finish();

    int error = 0;
    const std::unique_ptr<GifFileType, decltype(&closeGif)> gif(DGifOpen(&bytes, readBytes, &error), closeGif);
    ASSERT_NE(gif, nullptr);
    ASSERT_EQ(DGifSlurp(gif.get()), GIF_OK) << GifErrorString(gif->Error);
    ASSERT_EQ(gif->ImageCount, static_cast<int>(rectangles.size()));
    const int mask = mode == DisplayMode::Mode256 ? 0xFF : 0x0F;
    for (std::size_t f = 0; f < rectangles.size(); ++f) {
        const GifRectangle& r = rectangles[f];
        const SavedImage& image = gif->SavedImages[f];
        ASSERT_EQ(image.ImageDesc.Width, r.width * scale);
        ASSERT_EQ(image.ImageDesc.Height, r.height * scale);
        for (int y = 0; y < r.height * scale; ++y) {
            for (int x = 0; x < r.width * scale; ++x) {
                const int expected =
                    pages[f % pages.size()][std::size_t((r.top + y / scale) * 320 + r.left + x / scale)] & mask;
                ASSERT_EQ(image.RasterBits[y * r.width * scale + x], expected)
                    << "frame " << f << " at " << x << ", " << y;
            }
        }
    }
}

}  // namespace

TEST(GifEncoder, GiflibDecodesEveryFrameToItsPixels) {
    std::mt19937 random(20261225);
    for (const DisplayMode mode : {DisplayMode::Mode256, DisplayMode::Mode16Paged}) {
        for (const int scale : {1, 3}) {
            SCOPED_TRACE(testing::Message()
                         << (mode == DisplayMode::Mode256 ? "256" : "16") << " colours, scale " << scale);
            const int colours = mode == DisplayMode::Mode256 ? 256 : 16;
            // Noise fills the table at once; runs of one colour make long strings.
            std::vector<PixelPage> pages(4);
            for (std::size_t p = 0; p < pages.size(); ++p) {
                for (std::size_t i = 0; i < pages[p].size(); ++i) {
                    const bool run = p % 2 == 1 && i % 977 < 600;
                    pages[p][i] =
                        static_cast<std::uint8_t>(run ? i / 977 % std::size_t(colours) : random() % unsigned(colours));
                }
            }
            const std::vector<GifRectangle> rectangles{{0, 0, 320, 200},  {0, 0, 1, 1},    {5, 7, 1, 150},
                                                       {100, 20, 200, 1}, {13, 3, 77, 91}, {1, 1, 318, 198}};
            expectDecodedAsDrawn(mode, scale, pages, rectangles);
        }
    }
}

// A background is long runs of one colour, which the encoder follows through the strings of the
// run it has made without looking each up: across rows, past the longest it has, and in sixteen
// colours with the index bits above them dropped.
TEST(GifEncoder, GiflibDecodesLongRunsOfOneColour) {
    for (const DisplayMode mode : {DisplayMode::Mode256, DisplayMode::Mode16Paged}) {
        SCOPED_TRACE(mode == DisplayMode::Mode256 ? "256 colours" : "16 colours");
        PixelPage page{};
        for (std::size_t i = 0; i < page.size(); ++i) {
            // Mostly colour 5, half of it with a bit above sixteen colours; a speck now and then.
            page[i] = i % 7919 == 0 ? 9 : (i % 2 == 0 ? 5 : 0x25);
        }
        const std::vector<GifRectangle> rectangles{{0, 0, 320, 200}, {3, 0, 250, 200}};
        expectDecodedAsDrawn(mode, 3, {page}, rectangles);
    }
}
