/*
 * Converts a guide into rows of code page 437 text, with a tone for each character, that fit a
 * given number of columns. guideRows builds one styled line for the keys and one for the state,
 * and wrapInto breaks each into rows. Wrapping works on converted text, where one byte is one
 * column.
 */
#include "screen/sdl/guide_rows.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "screen/key_vocabulary.h"

namespace {

// These codes lie in the control range, which utf8ToCodePage437 drops, so arrows are translated
// separately.
constexpr std::array<std::pair<std::string_view, char>, 4> arrows{{
    {"\u2191", 24}, {"\u2193", 25}, {"\u2192", 26}, {"\u2190", 27}}};

// A line under construction: text and tones side by side.
struct Styled {
    // Both strings keep the same length: tones[i] belongs to text[i].
    std::string text, tones;
    void add(const std::string& utf8, GuideTone tone) {
        const std::string converted = guideCodePage437(utf8);
        text += converted;
        // Counts the converted bytes, since a UTF-8 arrow takes three bytes but becomes one.
        tones.append(converted.size(), static_cast<char>(tone));
    }
};

Styled keysLine(const ScreenGuide& guide) {
    Styled line;
    if (guide.keys.size() == 1) {
        line.add(guide.keys[0].label + ":", GuideTone::label);
        line.add(" " + guide.keys[0].action, GuideTone::action);
        return line;
    }
    for (const GuideKeyGroup& group : guideKeyGroups(guide)) {
        if (!line.text.empty()) line.add(guideSeparator, GuideTone::action);
        for (const std::string& label : group.labels) {
            line.add(label, GuideTone::label);
            line.add(" ", GuideTone::action);
        }
        line.add(group.action, GuideTone::action);
    }
    return line;
}

bool isSeparatorWord(const Styled& line, std::size_t from, std::size_t to) {
    // 250 is the middle dot in code page 437.
    return to - from == 1 && static_cast<unsigned char>(line.text[from]) == 250;
}

// Greedy wrapping at blanks; a row never starts or ends with the middle dot of a separator.
void wrapInto(std::vector<GuideRow>& rows, const Styled& line, std::size_t columns) {
    // Half-open ranges into line.text; the blanks between words are left out and put back one at a
    // time when a row is built.
    std::vector<std::pair<std::size_t, std::size_t>> words;
    for (std::size_t at = 0; at < line.text.size();) {
        if (line.text[at] == ' ') {
            ++at;
            continue;
        }
        const std::size_t end = std::min(line.text.find(' ', at), line.text.size());
        words.emplace_back(at, end);
        at = end;
    }
    GuideRow row;
    const auto flush = [&] {
        if (row.text.empty()) return;
        rows.push_back(row);
        row = {};
    };
    for (std::size_t w = 0; w < words.size(); ++w) {
        auto [from, to] = words[w];
        const bool separator = isSeparatorWord(line, from, to);
        if (separator && row.text.empty()) continue;
        // The blank before the word counts too, unless the word starts the row.
        const std::size_t needed = (row.text.empty() ? 0 : 1) + (to - from);
        // A separator only goes where the word after it fits too.
        const std::size_t following = separator && w + 1 < words.size() ? 1 + words[w + 1].second - words[w + 1].first : 0;
        // With 10 columns and "← → turn" (8) in the row, a separator needs 2 and a following "↑" 2
        // more. That makes 12, so the row ends, the dot is dropped and "↑" starts the next row.
        if (row.text.size() + needed + following > columns) {
            flush();
            if (separator) continue;
        }
        // The row is empty here, because a word this long has just forced a flush. A word of 25 in
        // 10 columns gives two full rows and leaves 5 to be added below.
        while (to - from > columns) {
            row.text = line.text.substr(from, columns);
            row.tones = line.tones.substr(from, columns);
            flush();
            from += columns;
        }
        if (!row.text.empty()) {
            row.text += ' ';
            row.tones += line.tones[from];
        }
        row.text += line.text.substr(from, to - from);
        row.tones += line.tones.substr(from, to - from);
    }
    flush();
}

}  // namespace

std::string guideCodePage437(const std::string& utf8) {
    std::string out;
    std::size_t at = 0;
    while (at < utf8.size()) {
        std::size_t next = std::string::npos;
        char arrow = 0;
        for (const auto& [text, code] : arrows) {
            const std::size_t found = utf8.find(text, at);
            // npos is the largest value, so an arrow that is not found never wins, and the nearest
            // one does.
            if (found < next) {
                next = found;
                arrow = code;
            }
        }
        out += utf8ToCodePage437(std::string_view(utf8).substr(at, next == std::string::npos ? std::string::npos : next - at));
        if (next == std::string::npos) break;
        out += arrow;
        // All four arrows are three bytes long in UTF-8, so the size of the first serves for each.
        at = next + arrows[0].first.size();
    }
    return out;
}

std::vector<GuideRow> guideRows(const ScreenGuide& guide, int columns) {
    // At least one column, or the splitting of long words in wrapInto would never advance.
    const auto width = static_cast<std::size_t>(std::max(columns, 1));
    std::vector<GuideRow> rows;
    wrapInto(rows, keysLine(guide), width);
    // Wrapped separately, so the state starts on a row of its own; an empty state adds none.
    Styled state;
    state.add(guide.state, GuideTone::state);
    wrapInto(rows, state, width);
    return rows;
}
