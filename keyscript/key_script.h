// Key scripts: what a headless run types, waits and photographs.
//
// UTF-8 text, a byte-order mark at the start skipped; tokens are separated by white space; a token that begins with #
// comments out the rest of its line. A token is one character (printable ASCII, or the pound sign), a bare word (its
// characters typed one after another), or a <name> in angle brackets:
//   <esc> <enter> <space> <tab> <backspace>      codes 27 13 32 9 8
//   <up> <down> <left> <right>                   code 0 then 72 80 75 77
//   <home> <end> <pgup> <pgdn> <ins> <del>       code 0 then 71 79 73 81 82 83
//   <f1> .. <f10> <f11> <f12>                    code 0 then 59..68, 133, 134
//   <pound>  <char N>  <ext N>                   code 156; character N; code 0 then N (N 1..255)
//   <idle>                                       one poll that finds no key
//   <undo> <redo> <edit-again>                   a poll that gives the session's history that
//                                                command (keyscript/history_command.h): never a
//                                                key, so the program cannot be given one
//   <wait S>                                     the clock moves on by S seconds
//   <clock S>                                    the clock reads S seconds after midnight (0 to
//                                                86399.99), and from then on moves only by waits,
//                                                later <clock>s and the rests of a loop that waits
//                                                on it: what a record keeps of the window's clock
//   <shot NAME>                                  the visible picture to NAME.png at the next poll
//   <break>                                      Ctrl+Break
// Any token may be followed by *N (N 1 to 1000000000): that token N times. After a token's first
// character a * always begins its count, so * is typed as a token's first character only (*, **3).
// A script holds at most maxKeyScriptBytes.
//
// Parsing takes one pass over the bytes, and the steps are compact: keys typed one after another
// (a word, a run of single keys) are one step whose key texts lie end to end in the script's
// bytes, and a key repeated, written *N or not, is one step with a count. To read them:
//
//   const KeyScript script = parseKeyScript(text, shotsAllowed);
//   for (const ScriptStep& step : script.steps()) {
//       // step.kind, done step.count times in a row
//       if (step.kind == ScriptStep::Kind::keys) {
//           for (std::string_view keys = script.bytes(step); !keys.empty();) {
//               const KeyText key = frontKey(keys);  // one byte for a character, two (0, scan code) else
//               keys.remove_prefix(key.size());
//           }
//       }
//       // a shot's name is script.bytes(step); a wait lasts step.hundredths hundredths, and a
//       // clock step sets the clock to step.hundredths
//   }
//
// A script that arrives in pieces (a pipe, a large file) goes through KeyScriptParser, which
// reports a fault as soon as the bytes that show it have come in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "keyscript/history_command.h"
#include "screen/key_text.h"

inline constexpr std::size_t maxKeyScriptBytes = 16 * 1024 * 1024;
inline constexpr std::uint32_t maxScriptRepeat = 1'000'000'000;

struct ScriptStep {
    enum class Kind : std::uint8_t { keys, idle, command, wait, clock, shot, breakKey };
    Kind kind = Kind::keys;
    HistoryCommand command = HistoryCommand::undo;  // command
    std::uint32_t count = 1;                        // how many times in a row; merged repeats may pass maxScriptRepeat
    std::uint32_t first = 0, size = 0;              // keys, shot: where its bytes lie in the script's bytes
    std::uint32_t hundredths = 0;                   // wait: each time; clock: the time it sets, after midnight
};

class KeyScript {
public:
    [[nodiscard]] const std::vector<ScriptStep>& steps() const { return steps_; }
    // A keys step's key texts, end to end; a shot step's name.
    [[nodiscard]] std::string_view bytes(const ScriptStep& step) const {
        return std::string_view(bytes_).substr(step.first, step.size);
    }

private:
    friend class KeyScriptParser;
    std::vector<ScriptStep> steps_;
    std::string bytes_;
};

// The first key of key texts laid end to end.
[[nodiscard]] inline KeyText frontKey(std::string_view keys) {
    return KeyText(keys.substr(0, keys.front() == '\0' ? 2 : 1));
}

// "line L, column C: what"; control bytes of the script show escaped, long tokens cut.
struct ScriptError : std::runtime_error {
    ScriptError(std::int64_t line, std::int64_t column, const std::string& what);
    std::int64_t line, column;
};

class KeyScriptParser {
public:
    // Shots are faults unless shotsAllowed, as they would have nowhere to go.
    explicit KeyScriptParser(bool shotsAllowed) : shotsAllowed_(shotsAllowed) {}

    // The next piece of the text. Throws ScriptError naming the line and column of the first fault,
    // as soon as the bytes so far show it; past maxKeyScriptBytes is a fault.
    void feed(std::string_view piece);
    // The end of the text: throws ScriptError for a token it leaves unfinished.
    [[nodiscard]] KeyScript finish();

private:
    enum class State : std::uint8_t { between, comment, lessThan, bracket, word, pound, afterBracket, repeat };

    void take(char byte);
    void startToken(char byte);
    void wordByte(char byte);
    void endBracket();
    void endToken();
    void addKeys(std::uint32_t count);
    void addStep(const ScriptStep& step);
    [[noreturn]] void fail(std::int64_t line, std::int64_t column, const std::string& what) const;
    [[noreturn]] void failHere(const std::string& what) const { fail(line_, column_, what); }
    [[noreturn]] void failAtToken(const std::string& what) const { fail(tokenLine_, tokenColumn_, what); }

    bool shotsAllowed_;
    KeyScript script_;
    std::size_t bytesRead_ = 0;
    std::int64_t line_ = 1, column_ = 1;  // of the byte being taken
    State state_ = State::between;
    std::int64_t tokenLine_ = 0, tokenColumn_ = 0;
    std::int64_t markLine_ = 0, markColumn_ = 0;  // of a count's '*', or of a pound sign's first byte
    std::uint32_t tokenFirst_ = 0;                // where the token's bytes begin in the script's bytes
    std::string bracket_;                         // inside <...>, as far as it has come
    ScriptStep bracketStep_;                      // what the <...> token was
    std::uint64_t repeat_ = 0;                    // the *N count, as far as its digits have come
    bool repeatDigits_ = false;
    std::size_t byteOrderMarkBytes_ = 0;  // of a byte-order mark at the start, skipped
};

// The whole text at once.
[[nodiscard]] KeyScript parseKeyScript(std::string_view text, bool shotsAllowed);
