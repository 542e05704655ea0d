// Key scripts: what a headless run types, waits and photographs.
//
// UTF-8 text; tokens are separated by white space; a token that begins with # comments out the
// rest of its line. A token is one character (printable ASCII, or the pound sign), a bare word
// (its characters typed one after another), or a <name> in angle brackets:
//   <esc> <enter> <space> <tab> <backspace>      codes 27 13 32 9 8
//   <up> <down> <left> <right>                   code 0 then 72 80 75 77
//   <home> <end> <pgup> <pgdn> <ins> <del>       code 0 then 71 79 73 81 82 83
//   <f1> .. <f10> <f11> <f12>                    code 0 then 59..68, 133, 134
//   <pound>  <char N>  <ext N>                   code 156; character N; code 0 then N (N 1..255)
//   <idle>                                       one poll that finds no key
//   <wait S>                                     the clock moves on by S seconds
//   <shot NAME>                                  the visible picture to NAME.png at the next poll
//   <break>                                      Ctrl+Break
// Any token may be followed by *N (N >= 1): that token N times.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "screen/key_text.h"

struct ScriptStep {
    enum class Kind { key, idle, wait, shot, breakKey };
    Kind kind = Kind::key;
    std::vector<KeyText> keys;        // Kind::key: typed one after another
    std::int64_t waitHundredths = 0;  // Kind::wait
    std::string shotName;             // Kind::shot
    std::int64_t count = 1;           // how many times in a row
};

struct ScriptError : std::runtime_error {
    ScriptError(int line, int column, const std::string& what);
    int line, column;
};

// Throws ScriptError naming the line and column of the first fault. Shots are faults unless
// shotsAllowed, as they would have nowhere to go.
[[nodiscard]] std::vector<ScriptStep> parseKeyScript(std::string_view text, bool shotsAllowed);
