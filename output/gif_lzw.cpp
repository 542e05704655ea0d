#include "output/gif_lzw.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>
#include <utility>

namespace {

// The first pixel from next on, before stop, whose value (its bits within mask) is not value:
// eight pixels are compared at a time, as a run of the background may be the whole row.
const std::uint8_t* endOfRun(const std::uint8_t* next, const std::uint8_t* const stop, int value, int mask) {
    constexpr std::uint64_t eachByte = 0x0101010101010101U;
    const std::uint64_t values = eachByte * static_cast<std::uint64_t>(value);
    const std::uint64_t masks = eachByte * static_cast<std::uint64_t>(mask);
    while (stop - next >= 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, next, sizeof word);
        const std::uint64_t differ = (word ^ values) & masks;
        if (differ != 0) {
            if constexpr (std::endian::native == std::endian::little) return next + std::countr_zero(differ) / 8;
            return next + std::countl_zero(differ) / 8;
        }
        next += 8;
    }
    while (next != stop && (*next & mask) == value) ++next;
    return next;
}

}  // namespace

GifLzw::GifLzw() : strings_(std::size_t{largestCode + 1} * 256) {
    made_.reserve(largestCode + 1);
}

void GifLzw::start(int minimumCodeSize, Block block) {
    block_ = std::move(block);
    minimumCodeSize_ = minimumCodeSize;
    clearCode_ = 1 << minimumCodeSize;
    bits_ = 0;
    bitCount_ = 0;
    buffer_[0] = 0;
    prefix_ = -1;
    runLength_ = 0;
    clearTable();
    // A decoder starts from a clear code.
    emit(clearCode_);
}

void GifLzw::clearTable() {
    for (const std::uint32_t slot : made_) strings_[slot] = 0;
    made_.clear();
    for (const std::uint8_t value : runsMade_) runs_[value].clear();
    runsMade_.clear();
    codeSize_ = minimumCodeSize_ + 1;
    nextCode_ = clearCode_ + 2;
}

void GifLzw::add(std::span<const std::uint8_t> pixels) {
    // Held in locals: through the members, every entry stored would make them read anew.
    const int mask = clearCode_ - 1;
    std::uint16_t* const strings = strings_.data();
    int prefix = prefix_;
    int runLength = runLength_;
    int runValue = runValue_;
    int codeSize = codeSize_;
    int nextCode = nextCode_;
    std::uint32_t bits = bits_;
    int bitCount = bitCount_;
    int filled = buffer_[0];
    const auto emitCode = [&](int code) {
        bits |= static_cast<std::uint32_t>(code) << bitCount;
        bitCount += codeSize;
        while (bitCount >= 8) {
            buffer_[static_cast<std::size_t>(++filled)] = static_cast<std::uint8_t>(bits);
            bits >>= 8;
            bitCount -= 8;
            if (filled == 255) {
                buffer_[0] = 255;
                flushBlock();
                filled = 0;
            }
        }
    };
    const std::uint8_t* next = pixels.data();
    const std::uint8_t* const end = next + pixels.size();
    while (next != end) {
        // Bits above the code size are dropped, as giflib does.
        const int value = *next & mask;
        if (prefix < 0) {
            prefix = value;
            runValue = value;
            runLength = 1;
            ++next;
            continue;
        }
        // A string that is a run of one value goes on through the runs of it that the table holds
        // without looking each one up: each look-up waits on the one before, and a picture's
        // background is long runs.
        if (runLength > 0 && value == runValue) {
            const std::vector<std::uint16_t>& runs = runs_[static_cast<std::size_t>(value)];
            const int longest = static_cast<int>(runs.size()) + 1;
            if (runLength < longest) {
                const std::uint8_t* const stop = next + std::min<std::ptrdiff_t>(longest - runLength, end - next);
                const std::uint8_t* const first = next;
                next = endOfRun(next, stop, value, mask);
                runLength += static_cast<int>(next - first);
                prefix = runs[static_cast<std::size_t>(runLength - 2)];
                continue;
            }
        }
        const auto slot = static_cast<std::uint32_t>(value * (largestCode + 1) + prefix);
        if (strings[slot] != 0) {
            prefix = strings[slot];
            runLength = 0;
            ++next;
            continue;
        }
        emitCode(prefix);
        strings[slot] = static_cast<std::uint16_t>(nextCode);
        made_.push_back(slot);
        if (runLength > 0 && value == runValue) {
            std::vector<std::uint16_t>& runs = runs_[static_cast<std::size_t>(value)];
            if (runs.empty()) runsMade_.push_back(static_cast<std::uint8_t>(value));
            runs.push_back(static_cast<std::uint16_t>(nextCode));
        }
        // A decoder makes each string one code later, so the code size grows once the string just
        // made needs the wider size.
        if (nextCode >= 1 << codeSize) ++codeSize;
        if (nextCode == largestCode) {
            emitCode(clearCode_);
            clearTable();
            codeSize = codeSize_;
            nextCode = nextCode_;
        } else {
            ++nextCode;
        }
        prefix = value;
        runValue = value;
        runLength = 1;
        ++next;
    }
    prefix_ = prefix;
    runLength_ = runLength;
    runValue_ = runValue;
    codeSize_ = codeSize;
    nextCode_ = nextCode;
    bits_ = bits;
    bitCount_ = bitCount;
    buffer_[0] = static_cast<std::uint8_t>(filled);
}

void GifLzw::finish() {
    if (prefix_ >= 0) {
        emit(prefix_);
        // The decoder counts that code as making a string, and may read the next one wider.
        if (nextCode_ >= 1 << codeSize_ && codeSize_ < 12) ++codeSize_;
    }
    // A clear code before the end, so that the end code is read at the starting code size.
    emit(clearCode_);
    codeSize_ = minimumCodeSize_ + 1;
    emit(clearCode_ + 1);
    if (bitCount_ > 0) {
        buffer_[++buffer_[0]] = static_cast<std::uint8_t>(bits_);
        bits_ = 0;
        bitCount_ = 0;
    }
    if (buffer_[0] > 0) flushBlock();
}

void GifLzw::emit(int code) {
    bits_ |= static_cast<std::uint32_t>(code) << bitCount_;
    bitCount_ += codeSize_;
    while (bitCount_ >= 8) {
        buffer_[++buffer_[0]] = static_cast<std::uint8_t>(bits_);
        bits_ >>= 8;
        bitCount_ -= 8;
        if (buffer_[0] == 255) flushBlock();
    }
}

void GifLzw::flushBlock() {
    block_(buffer_.data());
    buffer_[0] = 0;
}
