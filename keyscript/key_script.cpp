/*
 * Turns the text of a key script into steps, one byte at a time, with a state machine whose whole
 * state lives in the parser, so a script may arrive in pieces cut anywhere. Each byte goes from
 * feed to take, which opens a token, gathers it and closes it at white space; finish closes the
 * last one and hands the script over. Keys and shot names lie in one shared byte buffer, and the
 * steps refer to stretches of it. The token being read always occupies the end of that buffer,
 * from tokenFirst_, so it can still be dropped or merged into the step before. Faults are thrown
 * as ScriptError.
 */
#include "keyscript/key_script.h"

#include <charconv>
#include <limits>
#include <optional>

#include "screen/key_vocabulary.h"
#include "screen/printable_text.h"

namespace {

constexpr unsigned char poundLead = 0xC2, poundTrail = 0xA3;  // the pound sign in UTF-8
// Keeps waits within the 32 bits of a step's hundredths: only the whole seconds are compared, so
// the longest wait is 10000000.99 seconds, or 1,000,000,099 hundredths.
constexpr double maxWaitSeconds = 1.0e7;
// An exclusive bound of 8,640,000: 86399.99 seconds gives 8,639,999 and is the last time accepted.
constexpr std::int64_t hundredthsPerDay = 86400 * 100;
constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t maxShotName = 100;
constexpr std::size_t excerptCharacters = 40;  // of a token quoted in a message

// Unlike std::isspace, this does not depend on the locale and may be given a negative char, as
// bytes above 127 are where char is signed.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
// Continuation bytes have the top bits 10: 0xA3 & 0xC0 is 0x80, while the lead byte 0xC2 gives
// 0xC0.
bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// At most twelve digits, leading zeros included, so neither the value nor a hundred times it can
// overflow 64 bits. The loop over the digits also refuses a minus sign, which from_chars would
// take.
std::optional<std::int64_t> parseWhole(std::string_view digits) {
    std::int64_t value = 0;
    if (digits.empty() || digits.size() > 12) return std::nullopt;
    for (char c : digits) {
        if (!isDigit(c)) return std::nullopt;
    }
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// Seconds as digits with an optional fraction, kept in hundredths as the clock counts them.
std::optional<std::int64_t> parseSeconds(std::string_view text) {
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
    // Either side of the point may be missing, but not the digits after a point: ".5" is 50
    // hundredths, while "", "." and "3." are refused.
    if ((whole.empty() && fraction.empty()) || (point != std::string_view::npos && fraction.empty()))
        return std::nullopt;
    for (char c : fraction) {
        if (!isDigit(c)) return std::nullopt;
    }
    const std::optional<std::int64_t> seconds = whole.empty() ? std::optional<std::int64_t>{0} : parseWhole(whole);
    if (!seconds || double(*seconds) > maxWaitSeconds) return std::nullopt;
    std::int64_t hundredths = *seconds * 100;
    if (!fraction.empty()) hundredths += (fraction[0] - '0') * 10;
    // Further digits must be digits but are cut off, not rounded: "2.349" gives 200 + 30 + 4 =
    // 234.
    if (fraction.size() > 1) hundredths += fraction[1] - '0';
    return hundredths;
}

// Built up with append: GCC 12 misreads "<" + std::string(name) + ">" as an overlapping copy.
std::string bracketed(std::string_view inside) {
    std::string text = "<";
    text.append(printableText(inside, excerptCharacters));
    text.append(">");
    return text;
}

bool isShotCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '-' || c == '_';
}

const std::string badRepeat = "bad repeat count: *1 to *" + std::to_string(maxScriptRepeat);

}  // namespace

ScriptError::ScriptError(std::int64_t line, std::int64_t column, const std::string& what)
    : std::runtime_error("line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what),
      line(line),
      column(column) {}

void KeyScriptParser::feed(std::string_view piece) {
    for (const char byte : piece) {
        // A mark begun but not finished is a fault of its first byte, as any other such byte is.
        if (bytesRead_ == byteOrderMarkBytes_ && bytesRead_ < byteOrderMark.size()) {
            // The two counts stay equal only while every byte so far belongs to the mark. A script
            // starting with "a" leaves them at 1 and 0, so this test is not reached again. Bytes
            // of the mark skip take and the column count, and the first character after it is
            // still at column 1.
            if (byte == byteOrderMark[bytesRead_]) {
                ++byteOrderMarkBytes_;
                ++bytesRead_;
                continue;
            }
            if (bytesRead_ > 0) failHere("only ASCII and the pound sign can be typed");
        }
        // Tested before the byte is taken, so a script of exactly the limit passes and the byte
        // after it is the fault. A byte order mark counts towards the limit.
        if (bytesRead_ == maxKeyScriptBytes) {
            failHere("the script goes on past " + std::to_string(maxKeyScriptBytes) +
                     " bytes (16 MiB), the most a key script may hold");
        }
        // The position moves on only after take, which reports faults at line_ and column_ of the
        // byte in hand. The second byte of a pound sign adds no column, so the sign counts as one
        // character.
        take(byte);
        ++bytesRead_;
        if (byte == '\n') {
            ++line_;
            column_ = 1;
        } else if (!isContinuationByte(byte)) {
            ++column_;
        }
    }
}

KeyScript KeyScriptParser::finish() {
    // A script that ends inside the mark never reached take, so state_ is still between and would
    // otherwise pass for an empty script.
    if (bytesRead_ > 0 && bytesRead_ == byteOrderMarkBytes_ && bytesRead_ < byteOrderMark.size())
        fail(1, 1, "only ASCII and the pound sign can be typed");
    switch (state_) {
        case State::between:
        case State::comment:
            break;
        case State::lessThan:
        case State::word:
        case State::afterBracket:
        case State::repeat:
            // The end of the script closes a token as white space would.
            endToken();
            break;
        case State::bracket:
            failAtToken("missing '>'");
        case State::pound:
            fail(markLine_, markColumn_, "only ASCII and the pound sign can be typed");
    }
    // The script is moved out, so finish is for one call, after the last feed.
    return std::move(script_);
}

// One byte, at line_ and column_: every fault is found here, at the first byte that shows it.
void KeyScriptParser::take(char byte) {
    switch (state_) {
        case State::between:
            if (!isSpace(byte)) startToken(byte);
            break;
        case State::comment:
            if (byte == '\n') state_ = State::between;
            break;
        case State::lessThan:  // a lone "<" is the key itself, and may take a count as any key does
            if (isSpace(byte)) {
                endToken();
            } else if (byte == '*') {
                // Hands the star to the word case, which starts the count: "<*2" types < twice.
                state_ = State::word;
                take(byte);
            } else {
                // The byte is taken again as the first one inside the bracket, so that a second
                // '<' or an immediate '>' meets the checks there.
                state_ = State::bracket;
                bracket_.clear();
                take(byte);
            }
            break;
        case State::bracket:
            if (byte == '>') {
                endBracket();
            } else if (byte == '\n') {
                failAtToken("missing '>'");
            } else if (byte == '<') {
                // No name or value holds one: the token ended before it.
                if (bracket_.empty()) failHere("'<' after '<': the < key is typed as < or <*2");
                // Blanks before the second '<' are left out of the message: "<up <down>" reports a
                // missing '>' after <up. If there is nothing but blanks, npos + 1 wraps to 0 and
                // the view is empty.
                const std::string_view before(bracket_.data(), bracket_.find_last_not_of(' ') + 1);
                failHere("missing '>' after <" + printableText(before, excerptCharacters));
            } else {
                bracket_ += byte;
            }
            break;
        case State::word:
        case State::afterBracket:
            if (isSpace(byte)) {
                endToken();
            } else if (byte == '*') {
                state_ = State::repeat;
                // Faults in a count are reported at its star, however many digits have gone by.
                markLine_ = line_;
                markColumn_ = column_;
                repeat_ = 0;
                repeatDigits_ = false;
            } else if (state_ == State::word) {
                wordByte(byte);
            } else {
                failHere("expected white space after a token");
            }
            break;
        case State::pound:
            if (static_cast<unsigned char>(byte) != poundTrail)
                fail(markLine_, markColumn_, "only ASCII and the pound sign can be typed");
            // The two bytes of the sign become one key code, and the word goes on after it.
            script_.bytes_ += static_cast<char>(keys::poundCode);
            state_ = State::word;
            break;
        case State::repeat:
            if (isSpace(byte)) {
                endToken();
            } else if (isDigit(byte)) {
                repeat_ = repeat_ * 10 + static_cast<std::uint64_t>(byte - '0');
                repeatDigits_ = true;
                // Tested after each digit, so a long row of digits is stopped at the first value
                // over the limit, before repeat_ can wrap.
                if (repeat_ > maxScriptRepeat) fail(markLine_, markColumn_, badRepeat);
            } else {
                fail(markLine_, markColumn_, badRepeat);
            }
            break;
    }
}

void KeyScriptParser::startToken(char byte) {
    tokenLine_ = line_;
    tokenColumn_ = column_;
    tokenFirst_ = static_cast<std::uint32_t>(script_.bytes_.size());
    // A default step is of kind keys, which is how endToken tells words and named keys from the
    // other tokens; a kind left over from an earlier bracket would misfile them.
    bracketStep_ = {};
    // Only at the start of a token does '#' open a comment; in "a#b" it is typed like any other
    // character.
    if (byte == '#') {
        state_ = State::comment;
    } else if (byte == '<') {
        script_.bytes_ += '<';
        state_ = State::lessThan;
    } else {
        state_ = State::word;
        wordByte(byte);  // even '*': only after the first character does it begin a count
    }
}

void KeyScriptParser::wordByte(char byte) {
    const auto code = static_cast<unsigned char>(byte);
    if (code >= 33 && code <= 126) {
        script_.bytes_ += byte;
    } else if (code == poundLead) {
        state_ = State::pound;
        // The lead byte moves the column on, so the place of the sign is kept for a fault found at
        // the next byte or at the end.
        markLine_ = line_;
        markColumn_ = column_;
    } else {
        failHere(code < 128 ? "control character in the script" : "only ASCII and the pound sign can be typed");
    }
}

// Splits the bracket at its first blank, so "wait 1.5" is the name wait and the value 1.5. Keys
// are written to the buffer at once; anything else is filled into bracketStep_, which endToken
// adds when the count is known.
void KeyScriptParser::endBracket() {
    state_ = State::afterBracket;
    script_.bytes_.resize(tokenFirst_);  // the '<' kept in case it stood alone
    const std::string_view inside = bracket_;
    const std::size_t blank = inside.find(' ');
    const std::string_view name = inside.substr(0, blank);
    const std::string_view argument = blank == std::string_view::npos ? "" : inside.substr(blank + 1);
    const auto needArgument = [&](bool wanted) {
        // Looks for the blank, not for text after it: "<wait >" passes here and is refused as a
        // bad number.
        if (wanted != (blank != std::string_view::npos)) {
            failAtToken(bracketed(name) + (wanted ? " needs a value" : " takes no value"));
        }
    };
    ScriptStep& step = bracketStep_;
    if (const std::optional<KeyText> key = keyForScriptName(name)) {
        needArgument(false);
        script_.bytes_ += *key;
    } else if (name == "char" || name == "ext") {
        needArgument(true);
        const std::optional<std::int64_t> code = parseWhole(argument);
        if (!code || *code < 1 || *code > 255) failAtToken("bad number in " + bracketed(inside) + ": 1 to 255");
        const int value = static_cast<int>(*code);
        script_.bytes_ += name == "char" ? characterKey(value) : extendedKey(value);
    } else if (const std::optional<HistoryCommand> command = historyCommandForScriptName(name)) {
        needArgument(false);
        step.kind = ScriptStep::Kind::command;
        step.command = *command;
    } else if (name == "idle" || name == "break") {
        needArgument(false);
        step.kind = name == "idle" ? ScriptStep::Kind::idle : ScriptStep::Kind::breakKey;
    } else if (name == "wait") {
        needArgument(true);
        const std::optional<std::int64_t> hundredths = parseSeconds(argument);
        if (!hundredths) failAtToken("bad number of seconds in " + bracketed(inside));
        step.kind = ScriptStep::Kind::wait;
        step.hundredths = static_cast<std::uint32_t>(*hundredths);
    } else if (name == "clock") {
        needArgument(true);
        const std::optional<std::int64_t> hundredths = parseSeconds(argument);
        if (!hundredths || *hundredths >= hundredthsPerDay)
            failAtToken("bad time in " + bracketed(inside) + ": 0 to 86399.99 seconds after midnight");
        step.kind = ScriptStep::Kind::clock;
        step.hundredths = static_cast<std::uint32_t>(*hundredths);
    } else if (name == "shot") {
        needArgument(true);
        for (char c : argument) {
            if (!isShotCharacter(c)) failAtToken("bad shot name: letters, digits, - and _ only");
        }
        if (argument.empty()) failAtToken("bad shot name: it is empty");
        if (argument.size() > maxShotName) {
            failAtToken("bad shot name: at most " + std::to_string(maxShotName) + " characters, not " +
                        std::to_string(argument.size()));
        }
        if (!shotsAllowed_) failAtToken("<shot> needs --shots DIR, or --gif FILE to film the run without its shots");
        step.kind = ScriptStep::Kind::shot;
        // The name takes the place of the removed '<' in the shared buffer, so it begins at
        // tokenFirst_.
        step.first = tokenFirst_;
        step.size = static_cast<std::uint32_t>(argument.size());
        script_.bytes_.append(argument);
    } else {
        failAtToken("unknown key name " + bracketed(inside));
    }
}

// Any count is in, and the byte after the token (if any) is white space.
void KeyScriptParser::endToken() {
    std::uint32_t count = 1;
    if (state_ == State::repeat) {
        // Refuses both "a*" and "a*0"; counts over the limit were stopped in take.
        if (!repeatDigits_ || repeat_ == 0) fail(markLine_, markColumn_, badRepeat);
        count = static_cast<std::uint32_t>(repeat_);
    }
    state_ = State::between;
    if (bracketStep_.kind == ScriptStep::Kind::keys) {
        addKeys(count);
    } else {
        bracketStep_.count = count;
        addStep(bracketStep_);
    }
}

// The token's keys, from tokenFirst_ to the end of the bytes: the same keys as the step before
// add to its count, and single keys after single keys join its run.
void KeyScriptParser::addKeys(std::uint32_t count) {
    // Traced: "a b c" becomes one step "abc" with count 1, and "ab ab*3" one step "ab" with count
    // 4, whose second copy of the bytes is dropped.
    const std::string_view all = script_.bytes_;
    const auto size = static_cast<std::uint32_t>(all.size() - tokenFirst_);
    if (!script_.steps_.empty() && script_.steps_.back().kind == ScriptStep::Kind::keys) {
        ScriptStep& last = script_.steps_.back();
        // Comparing with the maximum less count avoids a sum that could wrap; when the total would
        // not fit, a new step is begun.
        if (script_.bytes(last) == all.substr(tokenFirst_) &&
            last.count <= std::numeric_limits<std::uint32_t>::max() - count) {
            last.count += count;
            script_.bytes_.resize(tokenFirst_);
            return;
        }
        // A count repeats the whole run, so only steps with count 1 may be joined: adding b to "a"
        // with count 2 would type abab instead of aab.
        if (last.count == 1 && count == 1 && last.first + last.size == tokenFirst_) {
            last.size += size;
            return;
        }
    }
    ScriptStep keys;
    keys.count = count;
    keys.first = tokenFirst_;
    keys.size = size;
    script_.steps_.push_back(keys);
}

// A step like the one before, an idle or an equal wait, adds to its count.
void KeyScriptParser::addStep(const ScriptStep& step) {
    if (!script_.steps_.empty()) {
        ScriptStep& last = script_.steps_.back();
        // Equal history commands merge too: "<undo>*2 <undo>" is one step with count 3. Clock,
        // break and shot steps are kept apart even when alike.
        const bool same =
            last.kind == step.kind && (step.kind == ScriptStep::Kind::idle ||
                                       (step.kind == ScriptStep::Kind::command && last.command == step.command) ||
                                       (step.kind == ScriptStep::Kind::wait && last.hundredths == step.hundredths));
        if (same && last.count <= std::numeric_limits<std::uint32_t>::max() - step.count) {
            last.count += step.count;
            return;
        }
    }
    script_.steps_.push_back(step);
}

// Callers count on the throw: the code after a failed check goes on as if the check had passed.
void KeyScriptParser::fail(std::int64_t line, std::int64_t column, const std::string& what) const {
    throw ScriptError(line, column, what);
}

// Gives what feeding the same text in pieces would, as feed keeps nothing outside the parser
// between bytes.
KeyScript parseKeyScript(std::string_view text, bool shotsAllowed) {
    KeyScriptParser parser(shotsAllowed);
    parser.feed(text);
    return parser.finish();
}
