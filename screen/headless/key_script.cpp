/*
 * Turns the text of a key script into an ordered list of steps. Parser moves through the text
 * token by token: it skips white space and comments, reads a <name> or a run of plain characters,
 * takes an optional *N as the step's count and insists on white space or the end after it. Names
 * of keys come from the key vocabulary; bracketToken() handles the remaining words itself. The
 * first fault throws a ScriptError with its place, so a partial list is never returned.
 */
#include "screen/headless/key_script.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "screen/key_vocabulary.h"

namespace {

constexpr std::string_view poundUtf8 = "\xC2\xA3";
constexpr std::int64_t maxRepeat = 1'000'000'000;
constexpr double maxWaitSeconds = 1.0e7;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// Digits only: from_chars alone would take a minus sign. Twelve digits at most, leading zeros
// included, keep the value far inside 64 bits; empty text gives nothing.
std::optional<std::int64_t> parseWhole(std::string_view digits) {
    std::int64_t value = 0;
    if (digits.empty() || digits.size() > 12) return std::nullopt;
    for (char c : digits) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    }
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// Seconds as digits with an optional fraction, kept in hundredths as the clock counts them.
std::optional<std::int64_t> parseSeconds(std::string_view text) {
    // "1.25" gives 1 * 100 + 2 * 10 + 5 = 125, and ".5" gives 50. Digits after the second are
    // checked but dropped, so 1.259 is 125 too. A point needs digits after it: "1." is refused.
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
    if ((whole.empty() && fraction.empty()) || (point != std::string_view::npos && fraction.empty())) return std::nullopt;
    for (char c : fraction) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    }
    const std::optional<std::int64_t> seconds = whole.empty() ? std::optional<std::int64_t>{0} : parseWhole(whole);
    if (!seconds || double(*seconds) > maxWaitSeconds) return std::nullopt;
    std::int64_t hundredths = *seconds * 100;
    if (!fraction.empty()) hundredths += (fraction[0] - '0') * 10;
    if (fraction.size() > 1) hundredths += fraction[1] - '0';
    return hundredths;
}

// Built up with append: GCC 12 misreads "<" + std::string(name) + ">" as an overlapping copy.
std::string bracketed(std::string_view inside) {
    std::string text = "<";
    text.append(inside);
    text.append(">");
    return text;
}

// A shot name becomes a file name, so a dot, slash or blank is refused, as is an empty name or one
// over 100 characters.
bool isShotName(std::string_view name) {
    if (name.empty() || name.size() > 100) return false;
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    }
    return true;
}

class Parser {
public:
    Parser(std::string_view text, bool shotsAllowed) : text_(text), shotsAllowed_(shotsAllowed) {}

    // For example, "<up>*3 ab*2" gives two steps: the up key with count 3, then the keys a and b
    // with count 2, typed a b a b. The steps are moved out at the end, so a Parser is good for one
    // call.
    std::vector<ScriptStep> parse() {
        while (skipSpaceAndComments()) {
            const int line = line_, column = column_;
            ScriptStep step = startsBracket() ? bracketToken() : characterToken(line, column);
            step.count = repeatCount();
            // A character token stops at white space, the end or a repeat, so this catches text
            // right after a closing bracket, as in <up>x.
            if (pos_ < text_.size() && !isSpace(text_[pos_])) fail(line_, column_, "expected white space after a token");
            steps_.push_back(std::move(step));
        }
        return std::move(steps_);
    }

private:
    [[noreturn]] void fail(int line, int column, const std::string& what) const { throw ScriptError(line, column, what); }

    // The only place that moves pos_, so line and column stay in step with it. Bytes of the form
    // 10xxxxxx continue a UTF-8 character and add no column: the pound sign's two bytes count as
    // one. The text must have that many bytes left.
    void advance(std::size_t bytes = 1) {
        for (std::size_t i = 0; i < bytes; ++i) {
            if (text_[pos_] == '\n') {
                ++line_;
                column_ = 1;
            } else if ((static_cast<unsigned char>(text_[pos_]) & 0xC0) != 0x80) {
                ++column_;
            }
            ++pos_;
        }
    }

    // False at the end of the text. A # starts a comment only here, between tokens; within a
    // token, as in a#b, it is typed.
    bool skipSpaceAndComments() {
        while (pos_ < text_.size()) {
            if (isSpace(text_[pos_])) {
                advance();
            } else if (text_[pos_] == '#') {
                while (pos_ < text_.size() && text_[pos_] != '\n') advance();
            } else {
                return true;
            }
        }
        return false;
    }

    // Characters up to white space or a *N suffix, typed one after another.
    ScriptStep characterToken(int line, int column) {
        std::vector<KeyText> typed;
        while (pos_ < text_.size() && !isSpace(text_[pos_]) && !startsRepeat()) {
            const auto byte = static_cast<unsigned char>(text_[pos_]);
            if (text_.substr(pos_).starts_with(poundUtf8)) {
                typed.push_back(keys::pound);
                advance(poundUtf8.size());
            } else if (byte >= 33 && byte <= 126) {
                typed.push_back(characterKey(byte));
                advance();
            } else {
                fail(line_, column_, byte < 128 ? "control character in the script" : "only ASCII and the pound sign can be typed");
            }
        }
        if (typed.empty()) fail(line, column, "a token cannot begin with *");
        ScriptStep step;
        step.keys = std::move(typed);
        return step;
    }

    // A lone "<" is the key itself.
    bool startsBracket() const {
        return text_[pos_] == '<' && pos_ + 1 < text_.size() && !isSpace(text_[pos_ + 1]);
    }

    // A '*' that is followed by digits up to the end of the token is a repeat, not a key, unless it
    // begins the token.
    bool startsRepeat() const {
        // In 2*3*4 the first * is typed because its digits run into another *, while *4 is the
        // count; a*b is typed as it stands. A * that begins a token fails the tokenStart() test
        // and is typed too.
        if (text_[pos_] != '*' || pos_ == tokenStart()) return false;
        std::size_t end = pos_ + 1;
        while (end < text_.size() && std::isdigit(static_cast<unsigned char>(text_[end]))) ++end;
        return end > pos_ + 1 && (end == text_.size() || isSpace(text_[end]));
    }

    std::size_t tokenStart() const {
        std::size_t start = pos_;
        while (start > 0 && !isSpace(text_[start - 1])) --start;
        return start;
    }

    ScriptStep bracketToken() {
        const int line = line_, column = column_;
        // The search stops at a line end too, so a forgotten '>' is reported at its own '<' rather
        // than swallowing later lines.
        const std::size_t close = text_.find_first_of(">\n", pos_);
        if (close == std::string_view::npos || text_[close] != '>') fail(line, column, "missing '>'");
        const std::string_view inside = text_.substr(pos_ + 1, close - pos_ - 1);
        advance(close + 1 - pos_);
        const std::size_t blank = inside.find(' ');
        const std::string_view name = inside.substr(0, blank);
        const std::string_view argument = blank == std::string_view::npos ? "" : inside.substr(blank + 1);
        ScriptStep step;
        const auto needArgument = [&](bool wanted) {
            if (wanted != (blank != std::string_view::npos)) {
                fail(line, column, bracketed(name) + (wanted ? " needs a value" : " takes no value"));
            }
        };
        if (const std::optional<KeyText> key = keyForScriptName(name)) {
            needArgument(false);
            step.keys = {*key};
        } else if (name == "char" || name == "ext") {
            needArgument(true);
            const std::optional<std::int64_t> code = parseWhole(argument);
            // The value must fit the one byte a key text has for it. <char 65> gives A, and <ext
            // 72> the same text as <up>.
            if (!code || *code < 1 || *code > 255) fail(line, column, "bad number in " + bracketed(inside) + ": 1 to 255");
            step.keys = {name == "char" ? characterKey(static_cast<int>(*code)) : extendedKey(static_cast<int>(*code))};
        } else if (name == "idle" || name == "break") {
            needArgument(false);
            step.kind = name == "idle" ? ScriptStep::Kind::idle : ScriptStep::Kind::breakKey;
        } else if (name == "wait") {
            needArgument(true);
            const std::optional<std::int64_t> hundredths = parseSeconds(argument);
            if (!hundredths) fail(line, column, "bad number of seconds in " + bracketed(inside));
            step.kind = ScriptStep::Kind::wait;
            step.waitHundredths = *hundredths;
        } else if (name == "shot") {
            needArgument(true);
            if (!isShotName(argument)) fail(line, column, "bad shot name: letters, digits, - and _ only");
            if (!shotsAllowed_) fail(line, column, "<shot> needs --shots DIR");
            step.kind = ScriptStep::Kind::shot;
            step.shotName = argument;
        } else {
            fail(line, column, "unknown key name " + bracketed(inside));
        }
        return step;
    }

    // Gives 1 when no * follows. Everything up to white space must be the number, so <up>*3x fails
    // here as a bad count.
    std::int64_t repeatCount() {
        if (pos_ >= text_.size() || text_[pos_] != '*') return 1;
        const int line = line_, column = column_;
        advance();
        const std::size_t start = pos_;
        while (pos_ < text_.size() && !isSpace(text_[pos_])) advance();
        const std::optional<std::int64_t> count = parseWhole(text_.substr(start, pos_ - start));
        if (!count || *count < 1 || *count > maxRepeat) fail(line, column, "bad repeat count: *1 to *1000000000");
        return *count;
    }

    std::string_view text_;
    bool shotsAllowed_;
    std::size_t pos_ = 0;
    int line_ = 1, column_ = 1;
    std::vector<ScriptStep> steps_;
};

}  // namespace

ScriptError::ScriptError(int line, int column, const std::string& what)
    : std::runtime_error("line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what),
      line(line), column(column) {}

// The parser only views the text, but the steps hold their own strings, so the text need not
// outlive this call.
std::vector<ScriptStep> parseKeyScript(std::string_view text, bool shotsAllowed) {
    return Parser(text, shotsAllowed).parse();
}
