#include "platform/window/window_note.h"

#include <algorithm>
#include <cstddef>

#include "platform/window/window_drawing.h"
#include "screen/key_vocabulary.h"

namespace {

constexpr int largestFactor = 3;
constexpr std::uint32_t ink = opaqueColour(255, 255, 255), band = opaqueColour(0, 0, 0);

}  // namespace

void WindowNote::show(const std::vector<std::string>& lines, Clock::time_point until) {
    lines_.clear();
    for (const std::string& line : lines) lines_.push_back(utf8ToCodePage437(line));
    endsAt_ = until;
}

bool WindowNote::expire(Clock::time_point now) {
    if (!endsAt_ || now < *endsAt_) return false;
    endsAt_.reset();
    lines_.clear();
    return true;
}

void WindowNote::drawOver(const ScaledTarget& target) const {
    if (!endsAt_ || lines_.empty()) return;
    std::size_t longest = 0;
    for (const std::string& line : lines_) longest = std::max(longest, line.size());
    int factor = largestFactor;
    const auto widthAt = [&](int f) { return static_cast<int>(longest + 2) * glyphSize * f; };
    while (factor > 1 && widthAt(factor) > target.size.width) --factor;
    const int cell = glyphSize * factor;
    const auto fitting = static_cast<std::size_t>(std::max(target.size.width / cell - 2, 1));
    const int lineHeight = cell + cell / 2;
    const int height = static_cast<int>(lines_.size()) * lineHeight + cell / 2;
    const int top = 0;
    fillRect(target, {0, top, target.size.width, height}, band);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        std::string line = lines_[i];
        if (line.size() > fitting)
            line = "..." + line.substr(line.size() - fitting + std::min<std::size_t>(3, fitting));
        const int lineTop = top + cell / 2 + static_cast<int>(i) * lineHeight;
        for (std::size_t c = 0; c < line.size(); ++c) {
            drawGlyph(target, static_cast<unsigned char>(line[c]), cell * (1 + static_cast<int>(c)), lineTop, factor,
                      ink);
        }
    }
}
