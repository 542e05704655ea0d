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

// One picture row enlarged across the picture's width, cached while rows go down the output.
class ScaledRows {
public:
    ScaledRows(const Picture& picture, const AxisSamples& columns) : picture_(picture), columns_(columns) {
        // Sixteen colours have four bit planes: higher bits of an index cannot show.
        const int indexMask = picture.mode == DisplayMode::Mode256 ? 0xFF : 0x0F;
        for (std::size_t i = 0; i < colours_.size(); ++i) {
            const Rgb6 level = picture.palette[i & static_cast<std::size_t>(indexMask)];
            colours_[i] = opaqueColour(widenLevel(level.red), widenLevel(level.green), widenLevel(level.blue));
        }
        for (auto& row : rows_) row.resize(columns.first.size());
    }

    const std::uint32_t* row(int source) {
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (rowSource_[i] == source) return rows_[i].data();
        }
        // Rows are asked for going down, so the one asked for longest ago goes.
        const std::size_t slot = next_;
        next_ = (next_ + 1) % rows_.size();
        rowSource_[slot] = source;
        const std::uint8_t* in = picture_.pixels.data() + static_cast<std::ptrdiff_t>(source) * screenWidth;
        std::uint32_t* out = rows_[slot].data();
        // A whole factor across takes every picture pixel that many times, which is what the
        // samples say, without reading them.
        const int factor = static_cast<int>(columns_.first.size()) / screenWidth;
        if (factor * screenWidth == static_cast<int>(columns_.first.size())) {
            for (int x = 0; x < screenWidth; ++x) std::fill_n(out + x * factor, factor, colours_[in[x]]);
            return out;
        }
        for (std::size_t x = 0; x < columns_.first.size(); ++x) {
            const int first = columns_.first[x], share = columns_.share[x];
            const std::uint32_t colour = colours_[in[first]];
            out[x] = share == wholeShare ? colour : blend(colour, colours_[in[first + 1]], share);
        }
        return out;
    }

private:
    const Picture& picture_;
    const AxisSamples& columns_;
    std::array<std::uint32_t, 256> colours_{};
    std::array<std::vector<std::uint32_t>, 2> rows_;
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
        const std::uint32_t* lower = scaled.row(first + 1);
        // At a whole factor across, the pixels of one picture pixel are alike: blended once.
        const int factor = area.width / screenWidth;
        if (factor * screenWidth == area.width) {
            for (int x = 0; x < area.width; x += factor) {
                std::fill_n(picturePart + x, factor, blend(upper[x], lower[x], share));
            }
            continue;
        }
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
