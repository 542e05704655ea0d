// The LZW compression of a GIF image's pixels, as the image data that follows its descriptor:
// codes packed from the lowest bit up into sub-blocks of at most 255 bytes. Each string is looked
// up directly by its prefix code and next pixel, with no hashing, and the table is cleared by
// undoing only the entries made, so a small image costs little.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

class GifLzw {
public:
    // A sub-block: its length byte, then that many bytes.
    using Block = std::function<void(const std::uint8_t* block)>;

    GifLzw();

    // Starts an image whose pixels have minimumCodeSize bits (2 to 8).
    void start(int minimumCodeSize, Block block);
    void add(std::span<const std::uint8_t> pixels);
    // Ends the image's codes; the caller writes the terminating empty sub-block.
    void finish();

private:
    static constexpr int largestCode = 4095;

    void emit(int code);
    void clearTable();
    void flushBlock();

    Block block_;
    int minimumCodeSize_ = 8;
    int clearCode_ = 256;
    int codeSize_ = 9;
    int nextCode_ = 258;
    int prefix_ = -1;  // the string so far, none at the start
    // Where the string so far is a run of one value: its length and the value; else length 0.
    int runLength_ = 0;
    int runValue_ = 0;
    std::uint32_t bits_ = 0;
    int bitCount_ = 0;
    std::array<std::uint8_t, 256> buffer_{};  // the sub-block being filled, its length first
    // The code of prefix then pixel at pixel * 4096 + prefix, so that the strings that extend a run
    // lie side by side; 0 where there is none (the codes of strings start after the end code).
    std::vector<std::uint16_t> strings_;
    std::vector<std::uint32_t> made_;  // the slots filled since the table was last cleared
    // The codes of the runs of each value, of 2 pixels and up: the table makes each run from the
    // one a pixel shorter, so those it holds are all the lengths up to the longest.
    std::array<std::vector<std::uint16_t>, 256> runs_;
    std::vector<std::uint8_t> runsMade_;  // the values with runs since the table was last cleared
};
