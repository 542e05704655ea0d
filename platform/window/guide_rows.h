// The guide as rows of text for the window's strip, in the program's character set (code page
// 437), each character with a tone: the keys line first, wrapped at its separators where it can be,
// then the state line.
#pragma once

#include <string>
#include <vector>

#include "screen/screen_guide.h"

enum class GuideTone : char { label = 'k', action = 'a', state = 's', note = 'n', probe = 'p' };

struct GuideRow {
    std::string text;       // code page 437
    std::string tones;      // one GuideTone per character of text
    std::vector<int> keys;  // for each character, the guide's key that a click on it sends, or -1
    friend bool operator==(const GuideRow&, const GuideRow&) = default;
};

// Rows of at most `columns` characters (at least 1): the keys, then the state; a word longer than
// a row is cut after a dash, a plus, a slash, a dot or an underscore where one fits, else where the
// row ends. A row's keys are indices into guide.keys.
[[nodiscard]] std::vector<GuideRow> guideRows(const ScreenGuide& guide, int columns);

// A line of parts divided by the guide's separator (the state, the probe), wrapped between the
// parts where it can.
[[nodiscard]] std::vector<GuideRow> guidePartsRows(const std::string& line, GuideTone tone, int columns);

// A line of plain text in one tone, wrapped at its blanks; a word longer than a row is cut as above.
[[nodiscard]] std::vector<GuideRow> guideTextRows(const std::string& utf8, GuideTone tone, int columns);

// UTF-8 to code page 437, with the arrows that it keeps among its control codes and lambda, which
// the guide's font keeps after them; what it lacks is dropped.
[[nodiscard]] std::string guideCodePage437(const std::string& utf8);
