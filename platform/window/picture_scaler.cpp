#include "platform/window/picture_scaler.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <utility>

namespace {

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

using Colours = std::array<std::uint32_t, 256>;

// Each index's colour as the window shows it.
Colours coloursOf(const Picture& picture) {
    // Sixteen colours have four bit planes: higher bits of an index cannot show.
    const int indexMask = picture.mode == DisplayMode::Mode256 ? 0xFF : 0x0F;
    Colours colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const Rgb6 level = picture.palette[i & static_cast<std::size_t>(indexMask)];
        colours[i] = opaqueColour(widenLevel(level.red), widenLevel(level.green), widenLevel(level.blue));
    }
    return colours;
}

// One picture row enlarged across output columns left to right, cached while rows go down the
// output; at a whole factor across, its colours before enlarging too, which a blended row blends.
// Only the picture pixels those columns show are looked at, so that a small box costs little.
class ScaledRows {
public:
    ScaledRows(const Picture& picture, const Colours& colours, const AxisSamples& columns,
               std::pair<int, int> outputColumns)
        : picture_(picture),
          colours_(colours),
          columns_(columns),
          left_(outputColumns.first),
          right_(outputColumns.second) {
        const int width = static_cast<int>(columns.first.size());
        factor_ = width % screenWidth == 0 ? width / screenWidth : 0;
        if (factor_ > 0) {
            // Output columns at a whole factor start and end on picture pixels.
            from_ = left_ / factor_;
            to_ = right_ / factor_;
        } else if (left_ < right_) {
            // The last output column may blend the picture pixel after its own.
            from_ = columns.first[static_cast<std::size_t>(left_)];
            to_ = std::min(screenWidth, columns.first[static_cast<std::size_t>(right_ - 1)] + 2);
        }
        for (auto& row : rows_) row.resize(columns.first.size());
    }

    // 0 where the width is no whole factor of the picture's.
    [[nodiscard]] int factor() const { return factor_; }
    // The picture columns that the output columns show.
    [[nodiscard]] std::pair<int, int> pictureColumns() const { return {from_, to_}; }

    // Indexed by output column.
    const std::uint32_t* row(int source) { return rows_[slotOf(source)].data(); }
    // The row's colours, indexed by picture column; only at a whole factor.
    const std::uint32_t* colours(int source) { return unscaled_[slotOf(source)].data(); }

private:
    std::size_t slotOf(int source) {
        for (std::size_t i = 0; i < rowSource_.size(); ++i) {
            if (rowSource_[i] == source) return i;
        }
        // Rows are asked for going down, so the one asked for longest ago goes.
        const std::size_t slot = next_;
        next_ = (next_ + 1) % rowSource_.size();
        rowSource_[slot] = source;
        const std::uint8_t* in = picture_.pixels.data() + static_cast<std::ptrdiff_t>(source) * screenWidth;
        std::uint32_t* colours = unscaled_[slot].data();
        for (int x = from_; x < to_; ++x) colours[x] = colours_[in[x]];
        std::uint32_t* out = rows_[slot].data();
        // A whole factor across takes every picture pixel that many times, which is what the
        // samples say, without reading them.
        if (factor_ > 0) {
            repeatEach(factor_, colours + from_, static_cast<std::size_t>(to_ - from_), out + left_);
            return slot;
        }
        for (int x = left_; x < right_; ++x) {
            const int first = columns_.first[static_cast<std::size_t>(x)],
                      share = columns_.share[static_cast<std::size_t>(x)];
            out[x] = share == wholeShare ? colours[first] : blendColours(colours[first], colours[first + 1], share);
        }
        return slot;
    }

    const Picture& picture_;
    const Colours& colours_;
    const AxisSamples& columns_;
    int left_, right_;
    int from_ = 0, to_ = 0;
    int factor_ = 0;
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

// The output pixels along one axis that show any of picture pixels first to last: each shows its
// own picture pixel and, where its share is not whole, the one after it.
std::pair<int, int> outputSpan(const AxisSamples& samples, int first, int last) {
    const auto length = static_cast<int>(samples.first.size());
    const auto before = [&](int i) {
        const int shown = samples.first[static_cast<std::size_t>(i)];
        return shown < first - 1 || (shown == first - 1 && samples.share[static_cast<std::size_t>(i)] == wholeShare);
    };
    int begin = 0;
    while (begin < length && before(begin)) ++begin;
    int end = begin;
    while (end < length && samples.first[static_cast<std::size_t>(end)] <= last) ++end;
    return {begin, end};
}

struct Samples {
    AxisSamples columns, rows;
    Samples(const PixelRect& area, Scaling scaling)
        : columns(sampleAxis(screenWidth, area.width, scaling)), rows(sampleAxis(screenHeight, area.height, scaling)) {}
};

// Rows begin to end of the target, in its own rows, and of those the picture's output columns
// left to right, with the black around the picture or without.
void writeRows(const Picture& picture, const Colours& colours, const Samples& samples, const ScaledTarget& target,
               std::pair<int, int> outputRows, std::pair<int, int> outputColumns, bool blackAround) {
    const PixelRect& area = target.picture;
    ScaledRows scaled(picture, colours, samples.columns, outputColumns);
    std::array<std::uint32_t, screenWidth> blended{};
    const std::uint32_t black = opaqueColour(0, 0, 0);
    auto* const base = reinterpret_cast<std::byte*>(target.pixels);
    const auto width = static_cast<std::size_t>(target.size.width);
    const auto [left, right] = outputColumns;
    const int factor = scaled.factor();
    const auto [from, to] = scaled.pictureColumns();
    for (int y = outputRows.first; y < outputRows.second; ++y) {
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
        const int first = samples.rows.first[static_cast<std::size_t>(inside)],
                  share = samples.rows.share[static_cast<std::size_t>(inside)];
        const std::uint32_t* upper = scaled.row(first);
        if (share == wholeShare) {
            std::memcpy(picturePart + left, upper + left, static_cast<std::size_t>(right - left) * sizeof *upper);
            continue;
        }
        // At a whole factor across, the pixels of one picture pixel are alike: blended once.
        if (factor > 0) {
            const std::uint32_t* above = scaled.colours(first);
            const std::uint32_t* below = scaled.colours(first + 1);
            for (int x = from; x < to; ++x) blended[x] = blendColours(above[x], below[x], share);
            repeatEach(factor, blended.data() + from, static_cast<std::size_t>(to - from), picturePart + from * factor);
            continue;
        }
        const std::uint32_t* lower = scaled.row(first + 1);
        for (int x = left; x < right; ++x) picturePart[x] = blendColours(upper[x], lower[x], share);
    }
}

}  // namespace

std::bitset<256> recolouredIndices(const Picture& now, const Picture& before) {
    const Colours after = coloursOf(now), earlier = coloursOf(before);
    std::bitset<256> recoloured;
    for (std::size_t i = 0; i < after.size(); ++i) recoloured[i] = after[i] != earlier[i];
    return recoloured;
}

void writeScaled(const Picture& picture, Scaling scaling, const ScaledTarget& target) {
    writeRows(picture, coloursOf(picture), Samples(target.picture, scaling), target, {0, target.size.height},
              {0, target.picture.width}, true);
}

std::vector<PixelRect> writeScaledBoxes(const Picture& picture, Scaling scaling, const ScaledTarget& target,
                                        const std::vector<PixelRect>& boxes) {
    const PixelRect& area = target.picture;
    const Samples samples(area, scaling);
    const Colours colours = coloursOf(picture);
    std::vector<PixelRect> written;
    for (const PixelRect& box : boxes) {
        const auto [top, bottom] = outputSpan(samples.rows, box.y, box.y + box.height - 1);
        const auto [left, right] = outputSpan(samples.columns, box.x, box.x + box.width - 1);
        writeRows(picture, colours, samples, target, {area.y + top, area.y + bottom}, {left, right}, false);
        written.push_back({area.x + left, area.y + top, right - left, bottom - top});
    }
    return written;
}
