#include "platform/window/picture_scaler.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

namespace {

constexpr int wholeShare = 256;

// share of 256 of a, the rest of b, each channel rounded to nearest.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, int share) {
    const auto wa = static_cast<std::uint32_t>(share), wb = static_cast<std::uint32_t>(wholeShare - share);
    const std::uint32_t redBlue = ((a & 0xFF00FFu) * wa + (b & 0xFF00FFu) * wb + 0x800080u) >> 8 & 0xFF00FFu;
    const std::uint32_t green = ((a & 0xFF00u) * wa + (b & 0xFF00u) * wb + 0x8000u) >> 8 & 0xFF00u;
    return 0xFF000000u | redBlue | green;
}

// Each of `count` colours `Factor` times over: a window at a whole scale does this for every row of
// every frame, and a factor known to the compiler is unrolled.
template <int Factor>
void repeatEach(const std::uint32_t* in, std::size_t count, std::uint32_t* out) {
    for (std::size_t x = 0; x < count; ++x) {
        for (int k = 0; k < Factor; ++k) out[x * Factor + static_cast<std::size_t>(k)] = in[x];
    }
}

void repeatEach(int factor, const std::uint32_t* in, std::size_t count, std::uint32_t* out) {
    switch (factor) {
        case 1:
            std::copy_n(in, count, out);
            return;
        case 2:
            return repeatEach<2>(in, count, out);
        case 3:
            return repeatEach<3>(in, count, out);
        case 4:
            return repeatEach<4>(in, count, out);
        default:
            for (std::size_t x = 0; x < count; ++x)
                std::fill_n(out + x * static_cast<std::size_t>(factor), factor, in[x]);
    }
}

// One picture row enlarged across the picture's width, cached while rows go down the output; at a
// whole factor across, its colours before enlarging too, which a blended row blends.
class ScaledRows {
public:
    ScaledRows(const Picture& picture, const AxisSamples& columns) : picture_(picture), columns_(columns) {
        // Sixteen colours have four bit planes: higher bits of an index cannot show.
        const int indexMask = picture.mode == DisplayMode::Mode256 ? 0xFF : 0x0F;
        for (std::size_t i = 0; i < colours_.size(); ++i) {
            const Rgb6 level = picture.palette[i & static_cast<std::size_t>(indexMask)];
            colours_[i] = opaqueColour(widenLevel(level.red), widenLevel(level.green), widenLevel(level.blue));
        }
        const int width = static_cast<int>(columns.first.size());
        factor_ = width % screenWidth == 0 ? width / screenWidth : 0;
        for (auto& row : rows_) row.resize(columns.first.size());
    }

    // 0 where the width is no whole factor of the picture's.
    [[nodiscard]] int factor() const { return factor_; }

    const std::uint32_t* row(int source) { return rows_[slotOf(source)].data(); }
    // The row's colours, one a picture pixel; only at a whole factor.
    const std::uint32_t* colours(int source) { return unscaled_[slotOf(source)].data(); }

private:
    std::size_t slotOf(int source) {
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (rowSource_[i] == source) return i;
        }
        // Rows are asked for going down, so the one asked for longest ago goes.
        const std::size_t slot = next_;
        next_ = (next_ + 1) % rows_.size();
        rowSource_[slot] = source;
        const std::uint8_t* in = picture_.pixels.data() + static_cast<std::ptrdiff_t>(source) * screenWidth;
        std::uint32_t* out = rows_[slot].data();
        // A whole factor across takes every picture pixel that many times, which is what the
        // samples say, without reading them.
        if (factor_ > 0) {
            std::uint32_t* colours = unscaled_[slot].data();
            for (int x = 0; x < screenWidth; ++x) colours[x] = colours_[in[x]];
            repeatEach(factor_, colours, screenWidth, out);
            return slot;
        }
        for (std::size_t x = 0; x < columns_.first.size(); ++x) {
            const int first = columns_.first[x], share = columns_.share[x];
            const std::uint32_t colour = colours_[in[first]];
            out[x] = share == wholeShare ? colour : blend(colour, colours_[in[first + 1]], share);
        }
        return slot;
    }

    const Picture& picture_;
    const AxisSamples& columns_;
    int factor_ = 0;
    std::array<std::uint32_t, 256> colours_{};
    std::array<std::vector<std::uint32_t>, 2> rows_;
    std::array<std::array<std::uint32_t, screenWidth>, 2> unscaled_{};
    std::array<int, 2> rowSource_{-1, -1};
    std::size_t next_ = 0;
};

}  // namespace

AxisSamples sampleAxis(int pictureLength, int outputLength, Scaling scaling) {
    AxisSamples samples;
    samples.first.resize(static_cast<std::size_t>(outputLength));
    samples.share.assign(static_cast<std::size_t>(outputLength), wholeShare);
    const bool sharp = scaling == Scaling::sharp && outputLength >= pictureLength;
    for (int i = 0; i < outputLength; ++i) {
        // In units of 1 / pictureLength of an output pixel, output pixel i spans
        // [i * pictureLength, (i + 1) * pictureLength) and picture pixel p starts at p * outputLength.
        const long long start = static_cast<long long>(i) * pictureLength;
        const int first = static_cast<int>(start / outputLength);
        samples.first[static_cast<std::size_t>(i)] = first;
        if (!sharp) continue;
        const long long boundary = static_cast<long long>(first + 1) * outputLength;
        const long long covered = boundary - start;
        if (covered < pictureLength && first + 1 < pictureLength) {
            samples.share[static_cast<std::size_t>(i)] =
                static_cast<int>((covered * wholeShare * 2 + pictureLength) / (pictureLength * 2));
        }
    }
    return samples;
}

namespace {

// Rows begin to end of the target, in its own rows, with the black around the picture or without.
void writeRows(const Picture& picture, Scaling scaling, const ScaledTarget& target, int begin, int end,
               bool blackAround) {
    const PixelRect& area = target.picture;
    const AxisSamples columns = sampleAxis(screenWidth, area.width, scaling);
    const AxisSamples rows = sampleAxis(screenHeight, area.height, scaling);
    ScaledRows scaled(picture, columns);
    std::array<std::uint32_t, screenWidth> blended{};
    const std::uint32_t black = opaqueColour(0, 0, 0);
    auto* const base = reinterpret_cast<std::byte*>(target.pixels);
    const auto width = static_cast<std::size_t>(target.size.width);
    for (int y = begin; y < end; ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(base + static_cast<std::ptrdiff_t>(y) * target.pitchBytes);
        const int inside = y - area.y;
        if (inside < 0 || inside >= area.height) {
            if (blackAround) std::fill(out, out + width, black);
            continue;
        }
        if (blackAround) {
            std::fill(out, out + area.x, black);
            std::fill(out + area.x + area.width, out + width, black);
        }
        std::uint32_t* picturePart = out + area.x;
        const int first = rows.first[static_cast<std::size_t>(inside)],
                  share = rows.share[static_cast<std::size_t>(inside)];
        const std::uint32_t* upper = scaled.row(first);
        if (share == wholeShare) {
            std::memcpy(picturePart, upper, columns.first.size() * sizeof *upper);
            continue;
        }
        // At a whole factor across, the pixels of one picture pixel are alike: blended once.
        if (scaled.factor() > 0) {
            const std::uint32_t* above = scaled.colours(first);
            const std::uint32_t* below = scaled.colours(first + 1);
            for (int x = 0; x < screenWidth; ++x) blended[x] = blend(above[x], below[x], share);
            repeatEach(scaled.factor(), blended.data(), screenWidth, picturePart);
            continue;
        }
        const std::uint32_t* lower = scaled.row(first + 1);
        for (std::size_t x = 0; x < columns.first.size(); ++x) picturePart[x] = blend(upper[x], lower[x], share);
    }
}

}  // namespace

void writeScaled(const Picture& picture, Scaling scaling, const ScaledTarget& target) {
    writeRows(picture, scaling, target, 0, target.size.height, true);
}

PixelRect writeScaledRows(const Picture& picture, Scaling scaling, const ScaledTarget& target, int firstRow,
                          int lastRow) {
    const PixelRect& area = target.picture;
    const AxisSamples rows = sampleAxis(screenHeight, area.height, scaling);
    // An output row shows its first picture row and, blended, the one after it.
    int begin = 0;
    while (begin < area.height && rows.first[static_cast<std::size_t>(begin)] < firstRow - 1) ++begin;
    int end = begin;
    while (end < area.height && rows.first[static_cast<std::size_t>(end)] <= lastRow) ++end;
    writeRows(picture, scaling, target, area.y + begin, area.y + end, false);
    return {area.x, area.y + begin, area.width, end - begin};
}
