// Turns what a user does into a key script that --play replays: each key as its token (a name where
// the vocabulary has one, the pound sign as itself, <char N> or <ext N> otherwise), runs of one key
// as KEY*N, pauses as <wait S>, screenshots as <shot NAME>, Ctrl+Break as <break>.
//
// Times are seconds on a steady clock. A pause of more than 0.1 s before a token is written as a
// wait, in hundredths, that also carries the shorter gaps since the last wait, so that a replay's
// clock keeps up with the session without a wait between every two keys of a held key; a poll that
// found no key accounts for one display frame, as a window waits that long. Portable: the text is kept here, and
// whoever owns the file writes text() wherever it likes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "screen/key_text.h"

class KeyScriptRecorder {
public:
    // firstLine, without '#', opens the script as a comment.
    KeyScriptRecorder(std::string_view firstLine, double startSeconds);

    void key(const KeyText& key, double seconds);
    // A poll that found no key but after which the picture changed: the closing title and the 3D
    // view move on at every poll, and a replay has to poll as often to show the same.
    void emptyPoll(double seconds);
    void shot(std::string_view name, double seconds);
    void breakKey(double seconds);

    // The whole script so far, ending with a line break.
    [[nodiscard]] std::string text() const;

private:
    void token(std::string token, double seconds);
    void flushRun();
    void append(const std::string& token);

    std::string written_;  // whole tokens, each followed by a blank or a line break
    std::size_t lineLength_ = 0;
    std::string runToken_;  // the token being repeated, not yet in written_
    std::int64_t runCount_ = 0;
    double accountedSeconds_;  // the time up to which the script has accounted
    double lastTokenSeconds_;
};

// " wave-simulator 1.0.0 session recorded 2026-12-23 19:20:05; replay with --play", for the first
// line: the program and its version, and the local date and time now.
[[nodiscard]] std::string recordFirstLine(std::string_view programAndVersion);

// The token a key script gives a key.
[[nodiscard]] std::string scriptTokenForKey(const KeyText& key);
