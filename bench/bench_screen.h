// A screen on the headless backend, and the check that a benchmark left the picture it should.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "keyscript/key_script.h"
#include "platform/headless/headless_platform.h"
#include "screen/screen.h"

struct BenchScreen {
    // Noon, so that the editor's title texts, shown for 3 s after a set-up time of 0, stay hidden.
    explicit BenchScreen(std::string_view keyScript = "<idle>*1000 <esc>")
        : platform(parseKeyScript(keyScript, false), ""), screen(platform) {}
    HeadlessPlatform platform;
    Screen screen;
};

// FNV-1a, 64 bits.
[[nodiscard]] inline std::uint64_t pageHash(const PixelPage& page) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const std::uint8_t pixel : page) {
        hash ^= pixel;
        hash *= 1099511628211ULL;
    }
    return hash;
}

// The expected hashes are those of the pictures the program draws today, so that a faster version
// that changes a single pixel fails here rather than only looking faster.
inline void checkPicture(benchmark::State& state, const Screen& screen, std::uint64_t expected) {
    const std::uint64_t actual = pageHash(screen.drawingPage());
    if (actual == expected) return;
    char message[96];
    std::snprintf(message, sizeof message, "picture hash 0x%016llx, expected 0x%016llx",
                  static_cast<unsigned long long>(actual), static_cast<unsigned long long>(expected));
    state.SkipWithError(message);
}
