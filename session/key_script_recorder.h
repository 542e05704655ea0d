// Turns what a user does into a key script that --play replays: each key as its token (a name where
// the vocabulary has one, the pound sign as itself, <char N> or <ext N> otherwise), runs of one key
// as KEY*N, pauses as <wait S>, screenshots as <shot NAME>, Ctrl+Break as <break>, and the clock
// the program read as <clock S>.
//
// Times are seconds on a steady clock. A pause of more than 0.1 s before a token is written as a
// wait, in hundredths, that also carries the shorter gaps since the last wait, so that a replay's
// clock keeps up with the session without a wait between every two keys of a held key; a poll that
// found no key accounts for one display frame, as a window waits that long.
//
// The clock readings that follow a poll are given as they come (clockRead, rested). A replay's
// clock goes its own way (a headless reading moves it on by 0.01 s), so where the first reading
// after a poll would differ from the program's, a <clock S> before the poll sets it: a replay then
// reads the clock the program read, however fast the keys came. A poll's token is written once its
// readings are in, at the next token.
//
// Portable: the text is kept here, and whoever owns the file writes it wherever it likes: the final
// part only ever grows at its end, and a short tail follows it for now.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "screen/key_text.h"

// The program's clock readings after one poll, before the next, as a replay would meet them.
class PollClock {
public:
    void read(double clockSeconds);
    void rested() { restPending_ = true; }

    struct Replay {
        std::int64_t hundredths = 0;  // the clock's time, after midnight
        bool rested = false;          // a rest since its last reading: the next moves it on
    };
    // The <clock> that this poll needs after a replay's clock stood at `before` (unknown when not
    // given), and the replay's clock after the readings, unknown where a replay may have read it
    // otherwise.
    struct Outcome {
        std::optional<std::int64_t> setting;
        std::optional<Replay> after;
    };
    [[nodiscard]] Outcome settle(const std::optional<Replay>& before) const;

private:
    std::optional<std::int64_t> first_;
    bool restBeforeFirst_ = false, restPending_ = false, followsReplay_ = true;
    std::int64_t advances_ = 0;  // readings after a rest since the first, each 0.01 s on in a replay
};

class KeyScriptRecorder {
public:
    // firstLine, without '#', opens the script as a comment.
    KeyScriptRecorder(std::string_view firstLine, double startSeconds);

    // A poll that found a key. The clock readings after it go to clockRead and rested.
    void key(const KeyText& key, double seconds);
    // A poll that found no key but after which the picture changed: the closing title and the 3D
    // view move on at every poll, and a replay has to poll as often to show the same. It comes
    // with the readings after it so far, as it is known to matter only once they have begun.
    void emptyPoll(double seconds, const PollClock& readings = {});
    // After the last poll: a reading of the clock, in seconds after midnight, and a rest.
    void clockRead(double clockSeconds);
    void rested();
    void shot(std::string_view name, double seconds);
    void breakKey(double seconds);

    // The whole script so far, ending with a line break: finalPart() never changes but grows at
    // its end, and tail() follows it for now.
    [[nodiscard]] const std::string& finalPart() const { return written_; }
    [[nodiscard]] std::string tail() const;
    [[nodiscard]] std::string text() const { return written_ + tail(); }

    // Where the script stands, to come back to when the session steps back past what follows.
    struct Mark;
    [[nodiscard]] Mark mark() const;
    // Back to the mark, or to a copy of this recorder from before a step back. Either may take
    // back what finalPart() held: rewound() counts them, so that whoever keeps the text writes it
    // whole again.
    void rewind(const Mark& mark);
    void restore(const KeyScriptRecorder& before);
    [[nodiscard]] std::size_t rewound() const { return rewound_; }

private:
    void poll(std::string token, double seconds, const PollClock& readings);
    void closePoll();
    void pause(double seconds);
    void add(std::string token);
    void flushRun();

    std::string written_;  // whole tokens, a blank or a line break before each
    std::size_t lineLength_ = 0;
    std::string runToken_;  // the token being repeated, not yet in written_
    std::int64_t runCount_ = 0;
    double accountedSeconds_;  // the time up to which the script has accounted
    double lastTokenSeconds_;
    // The last poll, whose readings are still coming, and what a replay's clock reads.
    std::optional<std::string> openToken_;
    PollClock openReadings_;
    std::optional<PollClock::Replay> replayClock_;
    std::size_t rewound_ = 0;
};

struct KeyScriptRecorder::Mark {
    std::size_t written, lineLength;
    std::string runToken;
    std::int64_t runCount;
    double accountedSeconds, lastTokenSeconds;
    std::optional<std::string> openToken;
    PollClock openReadings;
    std::optional<PollClock::Replay> replayClock;
};

// " wave-simulator 1.0.0 session recorded 2026-12-23 19:20:05; replay with --play", for the first
// line: the program and its version, and the local date and time now.
[[nodiscard]] std::string recordFirstLine(std::string_view programAndVersion);

// The token a key script gives a key.
[[nodiscard]] std::string scriptTokenForKey(const KeyText& key);
