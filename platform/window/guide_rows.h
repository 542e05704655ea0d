// The guide as rows of text for the window's strip, in the program's character set (code page
// 437), each character with a tone: the keys line first, wrapped at its separators where it can be,
// then the state line.
#pragma once

#include <string>
#include <vector>

#include "screen/screen_guide.h"

enum class GuideTone : char { label = 'k', action = 'a', state = 's', probe = 'p' };

struct GuideRow {
    std::string text;       // code page 437
    std::string tones;      // one GuideTone per character of text
    std::vector<int> keys;  // for each character, the guide's key that a click on it sends, or -1
    friend bool operator==(const GuideRow&, const GuideRow&) = default;
};

// Rows of at most `columns` characters (at least 1); a word longer than a row is cut. When room is
// short the strip shows the first rows, so their order is what gives way first:
//
//   rows             kept   why
//   keys             first  what acts here, and each key's label can be clicked
//   probe            then   what is under the pointer, the one line that changes as it moves
//   state            last   the values the program holds, which the picture shows as well
//
// The probe's row is there only while the pointer is over the picture of a screen that has one.
[[nodiscard]] std::vector<GuideRow> guideRows(const ScreenGuide& guide, int columns, const std::string& probe = {});

// UTF-8 to code page 437, with the arrows that it keeps among its control codes; what it lacks is
// dropped.
[[nodiscard]] std::string guideCodePage437(const std::string& utf8);
