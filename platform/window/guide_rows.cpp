#include "platform/window/guide_rows.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "screen/key_vocabulary.h"

namespace {

// What the guide's font draws among the control codes: the arrows, where code page 437 has them,
// and lambda, which it lacks (screen/font8x8.cpp).
constexpr std::array<std::pair<std::string_view, char>, 5> symbols{
    {{"\u2191", 24}, {"\u2193", 25}, {"\u2192", 26}, {"\u2190", 27}, {"\u03BB", 28}}};

// Text under construction: characters and tones side by side.
struct Styled {
    // text, tones and keys stay equal in length; part() and the finished rows index them together.
    std::string text, tones;
    std::vector<int> keys;
    void add(const std::string& utf8, GuideTone tone, int key = -1) {
        // Tones and keys are counted after the conversion: an arrow is three bytes of UTF-8 but
        // one character here, and a dropped character gets no entry.
        const std::string converted = guideCodePage437(utf8);
        text += converted;
        tones.append(converted.size(), static_cast<char>(tone));
        keys.insert(keys.end(), converted.size(), key);
    }
    void add(const Styled& more) {
        text += more.text;
        tones += more.tones;
        keys.insert(keys.end(), more.keys.begin(), more.keys.end());
    }
    [[nodiscard]] Styled part(std::size_t from, std::size_t count) const {
        // A count of npos means the rest; adding it to from would wrap round, so it is handled
        // apart. from must not lie beyond the end.
        const std::size_t end = count == std::string::npos ? keys.size() : std::min(keys.size(), from + count);
        return {text.substr(from, count),
                tones.substr(from, count),
                {keys.begin() + static_cast<std::ptrdiff_t>(from), keys.begin() + static_cast<std::ptrdiff_t>(end)}};
    }
};

// A group's labels as groupLabel spells them, each label standing for its own key; the four arrows
// together ("arrows") stand for none of them.
Styled groupLabels(const GuideKeyGroup& group, int firstKey) {
    Styled labels;
    const std::string joined = groupLabel(group);
    // Labels F1 and F2 with firstKey 3 give F1 the key 3, the blank -1 and F2 the key 4.
    int key = firstKey;
    std::string spelled;
    for (const std::string& label : group.labels) {
        if (!spelled.empty()) {
            spelled += " ";
            labels.add(" ", GuideTone::label);
        }
        spelled += label;
        labels.add(label, GuideTone::label, key++);
    }
    // If groupLabel spells the group in another way, its characters no longer match single labels,
    // so the whole text is added with key -1.
    if (spelled == joined) return labels;
    Styled together;
    together.add(joined, GuideTone::label);
    return together;
}

// The parts of a line that wrapping keeps together where it can: one group of keys, or one part
// of the state, as the separators of guideKeysLine divide them.
std::vector<Styled> keysUnits(const ScreenGuide& guide) {
    if (guide.keys.size() == 1) {
        Styled only;
        only.add(guide.keys[0].label + ":", GuideTone::label, 0);
        only.add(" " + guide.keys[0].action, GuideTone::action);
        return {only};
    }
    std::vector<Styled> units;
    int firstKey = 0;
    for (const GuideKeyGroup& group : guideKeyGroups(guide)) {
        Styled unit = groupLabels(group, firstKey);
        // Counting on across the groups gives indices into guide.keys only as long as
        // guideKeyGroups keeps the keys in their order and leaves none out.
        firstKey += static_cast<int>(group.labels.size());
        unit.add(" " + group.action, GuideTone::action);
        units.push_back(unit);
    }
    return units;
}

std::vector<Styled> stateUnits(const std::string& state, GuideTone tone) {
    std::vector<Styled> units;
    for (const std::string& part : guideStateParts(state)) {
        Styled unit;
        unit.add(part, tone);
        units.push_back(unit);
    }
    return units;
}

class RowFiller {
public:
    RowFiller(std::vector<GuideRow>& rows, std::size_t columns, GuideTone separatorTone)
        : rows_(rows), columns_(columns), tone_(separatorTone) {}

    // On the row if it fits there, else on the next; a unit longer than a row is wrapped at its
    // blanks, and a word longer than a row is cut.
    void add(const Styled& unit) {
        // The separator counts towards the width only between two units on one row: 10 characters,
        // a separator of 3 and a unit of 8 make 21, too many for 20 columns. At a row break it is
        // left out.
        const std::size_t joint = row_.text.empty() ? 0 : separator().text.size();
        if (row_.text.size() + joint + unit.text.size() <= columns_) {
            if (joint > 0) row_.add(separator());
            row_.add(unit);
            return;
        }
        flush();
        if (unit.text.size() <= columns_) {
            row_ = unit;
            return;
        }
        // The last words stay in row_, so the next unit may still join them.
        addWords(unit);
    }

    void flush() {
        if (row_.text.empty()) return;
        rows_.push_back({row_.text, row_.tones, row_.keys});
        row_ = {};
    }

private:
    [[nodiscard]] Styled separator() const {
        Styled dot;
        dot.add(guideSeparator, tone_);
        return dot;
    }

    void addWords(const Styled& unit) {
        for (std::size_t at = 0; at < unit.text.size();) {
            if (unit.text[at] == ' ') {
                ++at;
                continue;
            }
            const std::size_t end = std::min(unit.text.find(' ', at), unit.text.size());
            Styled word = unit.part(at, end - at);
            at = end;
            if (!row_.text.empty() && row_.text.size() + 1 + word.text.size() > columns_) flush();
            while (word.text.size() > columns_) {
                const std::size_t cut = wordCut(word.text);
                row_ = word.part(0, cut);
                flush();
                word = word.part(cut, std::string::npos);
            }
            if (!row_.text.empty()) {
                row_.text += ' ';
                row_.tones += word.tones.front();
                row_.keys.push_back(-1);
            }
            row_.add(word);
        }
    }

    // How much of a word longer than a row goes on one: up to the last of its own separators
    // that fits (a file's name at its dashes, a chord at its +), else as much as fits.
    [[nodiscard]] std::size_t wordCut(const std::string& word) const {
        const std::size_t separator = word.find_last_of("-+/._", columns_ - 1);
        return separator == std::string::npos ? columns_ : separator + 1;
    }

    std::vector<GuideRow>& rows_;
    std::size_t columns_;
    GuideTone tone_;
    Styled row_;
};

}  // namespace

std::string guideCodePage437(const std::string& utf8) {
    std::string out;
    std::size_t at = 0;
    while (at < utf8.size()) {
        std::size_t next = std::string::npos;
        const std::pair<std::string_view, char>* symbol = nullptr;
        for (const auto& each : symbols) {
            const std::size_t found = utf8.find(each.first, at);
            if (found < next) {
                next = found;
                symbol = &each;
            }
        }
        out += utf8ToCodePage437(
            std::string_view(utf8).substr(at, next == std::string::npos ? std::string::npos : next - at));
        if (!symbol) break;
        out += symbol->second;
        at = next + symbol->first.size();
    }
    return out;
}

std::vector<GuideRow> guideTextRows(const std::string& utf8, GuideTone tone, int columns) {
    std::vector<GuideRow> rows;
    // A width of 0 would keep addWords cutting empty pieces forever, and a negative one would
    // become huge as a size_t.
    RowFiller filler(rows, static_cast<std::size_t>(std::max(columns, 1)), tone);
    Styled line;
    line.add(utf8, tone);
    filler.add(line);
    filler.flush();
    return rows;
}

std::vector<GuideRow> guidePartsRows(const std::string& line, GuideTone tone, int columns) {
    std::vector<GuideRow> rows;
    RowFiller filler(rows, static_cast<std::size_t>(std::max(columns, 1)), tone);
    for (const Styled& unit : stateUnits(line, tone)) filler.add(unit);
    filler.flush();
    return rows;
}

std::vector<GuideRow> guideRows(const ScreenGuide& guide, int columns) {
    const auto width = static_cast<std::size_t>(std::max(columns, 1));
    std::vector<GuideRow> rows;
    RowFiller keysRows(rows, width, GuideTone::action);
    for (const Styled& unit : keysUnits(guide)) keysRows.add(unit);
    // Flushing before the state is appended keeps the keys first and starts the state on a row of
    // its own.
    keysRows.flush();
    const std::vector<GuideRow> state = guidePartsRows(guide.state, GuideTone::state, columns);
    rows.insert(rows.end(), state.begin(), state.end());
    return rows;
}
