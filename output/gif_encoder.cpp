/*
 * Turns frames of colour indices into GIF bytes: giflib lays out the blocks of the file while lzw_
 * packs the pixels. Construction sends the header, global colours and loop extension, each
 * writeFrame() adds one image with its timing, and finish() closes the file, so calls must come in
 * that order. What giflib puts out passes through writeToSink() to sink_. gif_ is null once
 * finish() or abandon() has closed it, and no frame may follow.
 */
#include "output/gif_encoder.h"

#include <gif_lib.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>

namespace {

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using ColourMap = std::unique_ptr<ColorMapObject, MapDeleter>;

// giflib copies the entries, so the vector can go at the return. GifMakeMapObject also gives null
// for a size that is not a power of two.
ColourMap makeMap(const std::vector<GifColour>& colours) {
    std::vector<GifColorType> entries(colours.size());
    std::transform(colours.begin(), colours.end(), entries.begin(), [](const GifColour& c) {
        return GifColorType{c.red, c.green, c.blue};
    });
    ColourMap map{GifMakeMapObject(static_cast<int>(entries.size()), entries.data())};
    if (!map) throw GifWriteError("out of memory for a GIF colour table");
    return map;
}

// The output callback of giflib: UserData is the address of sink_ given to EGifOpen. A result of 0
// tells giflib that the write failed.
int writeToSink(GifFileType* gif, const GifByteType* bytes, int length) {
    auto& sink = *static_cast<GifEncoder::Sink*>(gif->UserData);
    const std::span<const std::uint8_t> span(bytes, static_cast<std::size_t>(std::max(length, 0)));
    return sink(span) ? length : 0;
}

}  // namespace

std::vector<GifColour> gifColours(const Picture& picture) {
    std::vector<GifColour> colours(static_cast<std::size_t>(picture.paletteSize()));
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const Rgb6 level = picture.palette[i];
        colours[i] = {widenLevel(level.red), widenLevel(level.green), widenLevel(level.blue)};
    }
    return colours;
}

GifEncoder::GifEncoder(Sink sink, int scale, const std::vector<GifColour>& firstColours)
    : GifEncoder(std::move(sink), screenWidth, screenHeight, scale, firstColours) {}

GifEncoder::GifEncoder(Sink sink, int width, int height, const std::vector<GifColour>& firstColours)
    : GifEncoder(std::move(sink), width, height, 1, firstColours) {}

GifEncoder::GifEncoder(Sink sink, int width, int height, int scale, const std::vector<GifColour>& firstColours)
    : sink_(std::move(sink)), scale_(scale), global_(firstColours), row_(static_cast<std::size_t>(width * scale)) {
    int error = 0;
    gif_ = EGifOpen(&sink_, writeToSink, &error);
    if (!gif_) throw GifWriteError(std::string("cannot start a GIF: ") + GifErrorString(error));
    // Extensions belong to GIF89a, and the version goes out with the screen descriptor, so it is
    // set first.
    EGifSetGifVersion(gif_, true);
    // A constructor that throws has no destructor run: giflib's memory goes here.
    try {
        const ColourMap global = makeMap(global_);
        check(EGifPutScreenDesc(gif_, width * scale_, height * scale_, 8, 0, global.get()), "header");
        // The application extension that makes viewers play the frames over and over.
        static constexpr std::array<GifByteType, 3> loopForever{1, 0, 0};
        check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE), "loop extension");
        check(EGifPutExtensionBlock(gif_, 11, "NETSCAPE2.0"), "loop extension");
        // Sub-block id 1, then the repeat count in two bytes, low byte first; 0 means no limit.
        check(EGifPutExtensionBlock(gif_, 3, loopForever.data()), "loop extension");
        check(EGifPutExtensionTrailer(gif_), "loop extension");
    } catch (...) {
        abandon();
        throw;
    }
}

GifEncoder::~GifEncoder() {
    abandon();
}

// Unfinished: the sink's bytes are thrown away by its owner; only the memory goes here.
void GifEncoder::abandon() {
    if (!gif_) return;
    // EGifCloseFile() sends the trailer even here. giflib holds the address of sink_, so the
    // function put in its place swallows that byte.
    sink_ = [](std::span<const std::uint8_t>) { return true; };
    int error = 0;
    EGifCloseFile(std::exchange(gif_, nullptr), &error);
}

void GifEncoder::check(int status, const char* what) {
    if (status == GIF_OK) return;
    throw GifWriteError(std::string("GIF ") + what + ": " + GifErrorString(gif_ ? gif_->Error : 0));
}

void GifEncoder::writeFrame(const Picture& picture, GifRectangle changed, int delayHundredths) {
    writeFrame(picture.pixels, screenWidth, gifColours(picture), changed, delayHundredths);
}

void GifEncoder::writeFrame(std::span<const std::uint8_t> indices, int stride, const std::vector<GifColour>& colours,
                            GifRectangle changed, int delayHundredths) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    // The format holds the delay in 16 bits: 0 becomes 1 and 70000 becomes 65535.
    control.DelayTime = std::clamp(delayHundredths, 1, 65535);
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    std::array<GifByteType, 4> extension{};
    EGifGCBToExtension(&control, extension.data());
    check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(extension.size()), extension.data()),
          "frame");
    const ColourMap local = colours == global_ ? nullptr : makeMap(colours);
    // giflib frees the last frame's copy of its own colour map only when it makes another: a frame
    // in the global colours after one with colours of its own would leave that copy behind.
    if (!local && gif_->Image.ColorMap) {
        GifFreeMapObject(gif_->Image.ColorMap);
        gif_->Image.ColorMap = nullptr;
    }
    const int width = changed.width * scale_;
    check(EGifPutImageDesc(gif_, changed.left * scale_, changed.top * scale_, width, changed.height * scale_, false,
                           local.get()),
          "frame");
    // giflib has written the code size of the image's colour table; the codes are made here, as
    // giflib's own compression looks every string up in a hash table, which took most of a run's
    // time.
    const std::size_t tableSize = local ? colours.size() : global_.size();
    // GIF allows no size below 2, even for two colours; 16 entries give 4 and 256 give 8. It must
    // equal the size giflib wrote, or a decoder would misread the codes.
    int codeSize = 2;
    while (std::size_t{1} << codeSize < tableSize) ++codeSize;
    bool firstBlock = true;
    // The callback refers to locals of this call but stays in lzw_ afterwards, so lzw_ must not be
    // fed again before the next start() replaces it.
    lzw_.start(codeSize, [&](const std::uint8_t* block) {
        check(firstBlock ? EGifPutCode(gif_, codeSize, block) : EGifPutCodeNext(gif_, block), "frame");
        firstBlock = false;
    });
    for (int y = changed.top; y < changed.top + changed.height; ++y) {
        // With a stride of 320, row 2 and left 5 start at index 645. The LZW string runs on across
        // row ends.
        const std::span<const std::uint8_t> pixels(&indices[static_cast<std::size_t>(y * stride + changed.left)],
                                                   static_cast<std::size_t>(changed.width));
        if (scale_ == 1) {
            lzw_.add(pixels);
            continue;
        }
        // At scale 3 the pixels 7 9 become 7 7 7 9 9 9, and that row is added three times. row_
        // holds one full scaled row, so the rectangle must not be wider than the picture.
        for (int x = 0; x < changed.width; ++x) std::fill_n(row_.begin() + x * scale_, scale_, pixels[x]);
        for (int copy = 0; copy < scale_; ++copy) lzw_.add({row_.data(), static_cast<std::size_t>(width)});
    }
    lzw_.finish();
    // The null block writes the zero length that ends the image data, so it comes after
    // lzw_.finish() has sent its last block.
    check(EGifPutCodeNext(gif_, nullptr), "frame");
}

void GifEncoder::finish() {
    int error = 0;
    // Cleared before closing, as giflib frees the structure and the destructor must not close it
    // again.
    GifFileType* gif = std::exchange(gif_, nullptr);
    if (EGifCloseFile(gif, &error) != GIF_OK) throw GifWriteError(std::string("GIF end: ") + GifErrorString(error));
}
