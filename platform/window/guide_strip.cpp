/*
 * Fits the guide's content into the panels of a layout, draws it and finds what lies under a
 * click. fitGuide asks for the layout, gives each panel its parts in their longest form and
 * shortens them until the rows fit. Its result is what drawGuide paints and what guideKeyAt and
 * windowKeyLabelAt search, so a click has to be looked up in the same fitted guide that was drawn.
 * Each row carries a tone and a key index for every character, and these tell a click on a label
 * from one on plain text.
 */
#include "platform/window/guide_strip.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/window/window_drawing.h"

namespace {

using Rows = std::vector<GuideRow>;

// Action text leaves the switch for the grey below it, and so would a byte that is no GuideTone,
// so each character gets a colour.
std::uint32_t toneColour(char tone) {
    switch (static_cast<GuideTone>(tone)) {
        case GuideTone::label:
            return opaqueColour(255, 255, 85);
        case GuideTone::state:
            return opaqueColour(85, 255, 255);
        case GuideTone::note:
        case GuideTone::probe:
            return opaqueColour(255, 255, 255);
        case GuideTone::action:
            break;
    }
    return opaqueColour(170, 170, 170);
}

// Rows of keys that no click sends the program: the window's own, which the window acts on itself.
Rows keyRows(const std::vector<GuideKey>& keys, int columns) {
    // A lone key is laid out as "label: action", with the colon in the label's tone;
    // windowKeyLabelAt takes that colon off again.
    Rows rows = keys.empty() ? Rows{} : guideRows({"", keys, ""}, columns);
    // With -1 throughout, guideKeyAt passes over these rows and windowKeyLabelAt accepts their
    // labels.
    for (GuideRow& row : rows) std::fill(row.keys.begin(), row.keys.end(), -1);
    return rows;
}

// The screen's own keys, or the history's commands that step the session back, which give way
// sooner; a click on a label sends its key or command, named by its index among the screen's keys
// and then the history's.
Rows guideKeyRows(const std::vector<GuideKey>& keys, std::size_t firstIndex, int columns) {
    if (keys.empty()) return {};
    Rows rows = guideRows({"", keys, ""}, columns);
    for (GuideRow& row : rows) {
        for (int& key : row.keys) {
            // guideRows counts from 0 within the list it was given. With 12 screen keys, the
            // history's key 1 becomes 13; a -1 has to stay as it is, or blanks and actions would
            // become clickable.
            if (key >= 0) key += static_cast<int>(firstIndex);
        }
    }
    return rows;
}

Rows noteRows(const NoteText& note, int columns) {
    Rows rows;
    // Each line starts a row of its own; an empty line adds none.
    for (const std::string& line : note.lines) {
        const Rows wrapped = guideTextRows(line, GuideTone::note, columns);
        rows.insert(rows.end(), wrapped.begin(), wrapped.end());
    }
    const Rows keys = keyRows(note.keys, columns);
    rows.insert(rows.end(), keys.begin(), keys.end());
    return rows;
}

// A part's forms, longest first; a part that gives way ends with nothing.
std::vector<Rows> forms(GuidePart part, const GuideContent& content, int columns) {
    std::vector<Rows> forms;
    switch (part) {
        case GuidePart::note:
            // The note does not depend on guideOn: it is the one part that still shows when the
            // guide is off.
            forms.push_back(noteRows(content.note, columns));
            break;
        case GuidePart::keys:
            if (content.guideOn) forms.push_back(guideKeyRows(content.guide.keys, 0, columns));
            break;
        case GuidePart::history:
            if (content.guideOn) forms.push_back(guideKeyRows(content.historyKeys, content.guide.keys.size(), columns));
            break;
        case GuidePart::probe:
            if (content.guideOn && !content.probe.empty())
                forms.push_back(guidePartsRows(content.probe, GuideTone::probe, columns));
            break;
        case GuidePart::state:
            if (content.guideOn && !content.guide.state.empty())
                forms.push_back(guidePartsRows(content.guide.state, GuideTone::state, columns));
            break;
        case GuidePart::windowKeys:
            if (content.guideOn && content.guide.waves && !content.viewKeys.empty()) {
                // Where the view can show, its keys stay after the rest have given way, and what
                // its colours mean after them.
                std::vector<GuideKey> all = content.windowKeys, viewAndList = content.viewKeys;
                all.insert(all.end(), content.viewKeys.begin(), content.viewKeys.end());
                viewAndList.push_back(content.windowKeysKey);
                const Rows legend =
                    content.viewLegend.empty() ? Rows{} : guidePartsRows(content.viewLegend, GuideTone::state, columns);
                // Three forms, each under the legend: all the keys, the view's keys with the one
                // that lists the rest, then that one alone. The form pushed after the loop drops
                // the legend too.
                for (const std::vector<GuideKey>& keys : {all, viewAndList, {content.windowKeysKey}}) {
                    Rows rows = legend;
                    const Rows listed = keyRows(keys, columns);
                    rows.insert(rows.end(), listed.begin(), listed.end());
                    forms.push_back(std::move(rows));
                }
                forms.push_back(keyRows({content.windowKeysKey}, columns));
            } else if (content.guideOn) {
                forms.push_back(keyRows(content.windowKeys, columns));
                forms.push_back(keyRows({content.windowKeysKey}, columns));
            }
            break;
    }
    // The empty last form is what lets a part vanish. The note and the history are not in the
    // order, so they get none and keep their only form.
    if (std::find(guideGiveWayOrder.begin(), guideGiveWayOrder.end(), part) != guideGiveWayOrder.end())
        forms.emplace_back();
    return forms;
}

// Starts with each part at its longest and shortens one part at a time. With room for 10 rows and
// 13 to show, window keys that shrink from 4 rows to 1 bring the total to 10, and the probe is
// left alone.
Rows fitPanel(const GuidePanel& panel, int fontScale, const GuideContent& content) {
    const int columns = panelColumns(panel, fontScale);
    const auto room = static_cast<std::size_t>(panelRows(panel, fontScale));
    std::vector<std::vector<Rows>> partForms;
    for (const GuidePart part : panel.parts) partForms.push_back(forms(part, content, columns));
    std::vector<std::size_t> chosen(panel.parts.size(), 0);
    const auto stacked = [&] {
        Rows rows;
        for (std::size_t p = 0; p < partForms.size(); ++p) {
            // A part with no forms, such as the keys while the guide is off, adds nothing.
            if (chosen[p] >= partForms[p].size()) continue;
            const Rows& form = partForms[p][chosen[p]];
            // A side panel has rows to spare: a blank one keeps the parts apart.
            if (panel.spaced && !rows.empty() && !form.empty()) rows.push_back({});
            rows.insert(rows.end(), form.begin(), form.end());
        }
        return rows;
    };
    Rows rows = stacked();
    for (const GuidePart yielding : guideGiveWayOrder) {
        const auto at = std::find(panel.parts.begin(), panel.parts.end(), yielding);
        if (at == panel.parts.end()) continue;
        const auto p = static_cast<std::size_t>(at - panel.parts.begin());
        // Adding 1 on the left, not subtracting on the right, keeps the unsigned comparison right
        // for a part with no forms.
        while (rows.size() > room && chosen[p] + 1 < partForms[p].size()) {
            ++chosen[p];
            // Stacked afresh, because a part that goes also takes its blank row with it in a
            // spaced panel.
            rows = stacked();
        }
    }
    if (rows.size() > room) rows.resize(room);
    return rows;
}

}  // namespace

FittedGuide fitGuide(PixelSize output, bool squarePixels, const GuideContent& content) {
    // A note alone is enough to call for panels. With neither guide nor note the layout has none,
    // and rows stays empty to match.
    FittedGuide fitted{guideLayout(output, squarePixels, content.guideOn || !content.note.empty()), {}};
    for (const GuidePanel& panel : fitted.layout.panels)
        fitted.rows.push_back(fitPanel(panel, fitted.layout.fontScale, content));
    return fitted;
}

namespace {

// Refers to a row inside the FittedGuide, so it must not outlive it.
struct CharacterAt {
    const GuideRow& row;
    std::size_t column;
};

// The character of the guide's rows shown at (x, y) of the output.
std::optional<CharacterAt> characterAt(const FittedGuide& fitted, int x, int y) {
    const int cell = glyphSize * fitted.layout.fontScale;
    for (std::size_t p = 0; p < fitted.layout.panels.size(); ++p) {
        const PixelRect& text = fitted.layout.panels[p].text;
        if (x < text.x || y < text.y || x >= text.x + text.width || y >= text.y + text.height) continue;
        const int pitch = panelRowPitch(fitted.layout.panels[p], fitted.layout.fontScale);
        // The gap below a row counts as part of it: at scale 2 a side panel's pitch is 24 and its
        // glyphs are 16 high, so a point 20 below the top is still in row 0.
        const auto row = static_cast<std::size_t>((y - text.y) / pitch);
        const auto column = static_cast<std::size_t>((x - text.x) / cell);
        // Clicks past a row's end, below the last row or on a blank row find nothing.
        if (row >= fitted.rows[p].size() || column >= fitted.rows[p][row].text.size()) return std::nullopt;
        return CharacterAt{fitted.rows[p][row], column};
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::size_t> guideKeyAt(const FittedGuide& fitted, int x, int y) {
    const auto at = characterAt(fitted, x, y);
    if (!at || at->row.keys[at->column] < 0) return std::nullopt;
    return static_cast<std::size_t>(at->row.keys[at->column]);
}

std::optional<std::string> windowKeyLabelAt(const FittedGuide& fitted, int x, int y) {
    const auto at = characterAt(fitted, x, y);
    // Reads through at, so it may run only once at is known to hold a character; the test below
    // checks that first.
    const auto isLabel = [&](std::size_t c) {
        // The blanks between the labels of one group have the label tone too, so the tone alone
        // would run neighbouring labels together.
        return at->row.tones[c] == static_cast<char>(GuideTone::label) && at->row.keys[c] < 0 && at->row.text[c] != ' ';
    };
    if (!at || !isLabel(at->column)) return std::nullopt;
    // Grows from the clicked character to both ends of the label: a click on the + of "Alt+G" at
    // the start of a row gives first 0 and end 5.
    std::size_t first = at->column, end = at->column + 1;
    while (first > 0 && isLabel(first - 1)) --first;
    while (end < at->row.text.size() && isLabel(end)) ++end;
    // The labels of the window's keys are plain ASCII, the same in code page 437.
    std::string label = at->row.text.substr(first, end - first);
    if (!label.empty() && label.back() == ':') label.pop_back();
    return label;
}

void drawGuide(const ScaledTarget& target, const FittedGuide& fitted) {
    const GuideLayout& layout = fitted.layout;
    const int cell = glyphSize * layout.fontScale, dot = layout.fontScale;
    for (std::size_t p = 0; p < layout.panels.size(); ++p) {
        const GuidePanel& panel = layout.panels[p];
        fillRect(target, panel.area, opaqueColour(0, 0, 0));
        const Rows& rows = fitted.rows[p];
        for (std::size_t r = 0; r < rows.size(); ++r) {
            // The same pitch and origin as in characterAt; if one changes without the other,
            // clicks land on the wrong row.
            const int top = panel.text.y + static_cast<int>(r) * panelRowPitch(panel, layout.fontScale);
            const GuideRow& row = rows[r];
            for (std::size_t c = 0; c < row.text.size(); ++c) {
                const int left = panel.text.x + static_cast<int>(c) * cell;
                // panelColumns never gives less than 1, so a panel narrower than one character
                // still gets rows; this keeps their glyphs from running over its right edge.
                if (left + cell > panel.text.x + panel.text.width) break;
                // Where char is signed, codes above 127 would be negative without the cast.
                drawGlyph(target, static_cast<unsigned char>(row.text[c]), left, top, dot, toneColour(row.tones[c]));
            }
        }
    }
}
