/*
 * Holds each poll's token open until its clock readings are in. The next poll, shot or break
 * settles those readings, writes a <clock> where a replay would read another time, and passes the
 * token to a run of equal tokens; the run reaches the written text once a different token, a
 * <wait> or a <clock> follows. A reckoning of what a replay's clock would show is kept alongside
 * and decides those settings. The unfinished end is worked out on copies, so asking for it changes
 * nothing.
 */
#include "session/key_script_recorder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>

#include "common/clock.h"
#include "screen/key_vocabulary.h"

namespace {

constexpr std::int64_t shortestPauseHundredths = 10;
constexpr std::size_t lineWidth = 96;

// Negative times become 0, so a difference below zero counts as no pause; the upper limit keeps
// the result within 64 bits. 0.126 gives 13.
std::int64_t hundredthsOf(double seconds) {
    return static_cast<std::int64_t>(std::nearbyint(std::clamp(seconds, 0.0, 1.0e9) * 100));
}

std::string secondsText(std::int64_t hundredths) {
    std::string seconds = std::to_string(hundredths / 100);
    const std::int64_t fraction = hundredths % 100;
    if (fraction != 0) {
        seconds += '.';
        // 205 gives 2.05, 250 gives 2.5 and 300 gives 3.
        seconds += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) seconds += static_cast<char>('0' + fraction % 10);
    }
    return seconds;
}

std::string runText(const std::string& token, std::int64_t count) {
    return count == 1 ? token : token + "*" + std::to_string(count);
}

// Adds token to text, after a blank, or on a new line where the line would pass lineWidth.
void appendWrapped(std::string& text, std::size_t& lineLength, const std::string& token) {
    if (lineLength > 0 && lineLength + 1 + token.size() > lineWidth) {
        text += '\n';
        lineLength = 0;
    }
    if (lineLength > 0) {
        text += ' ';
        ++lineLength;
    }
    text += token;
    lineLength += token.size();
}

}  // namespace

void PollClock::read(double clockSeconds) {
    const std::int64_t now = hundredthsOf(clockSeconds) % hundredthsPerDay;
    if (!first_) {
        first_ = now;
        restBeforeFirst_ = restPending_;
    } else {
        // Several rests between two readings count as one advance. A single reading off the
        // predicted time is enough to clear followsReplay_ for good, and settle then leaves the
        // clock after this poll unknown.
        if (restPending_) ++advances_;
        if ((*first_ + advances_) % hundredthsPerDay != now) followsReplay_ = false;
    }
    restPending_ = false;
}

// A replay's clock holds between readings once a <clock> has set it, and moves on by 0.01 s at the
// first reading after a rest.
PollClock::Outcome PollClock::settle(const std::optional<Replay>& before) const {
    Outcome outcome;
    if (!first_) {
        if (before) outcome.after = Replay{before->hundredths, before->rested || restPending_};
        return outcome;
    }
    const std::int64_t moved = restBeforeFirst_ ? 1 : 0;
    // The reading a replay would get is compared with the real one. A setting allows for the step
    // that a rest in this poll will add: a first reading of 1000 after a rest is set as 999. The
    // day added before the remainder keeps 0 less 1 from going negative.
    if (!before || (before->hundredths + ((before->rested || restBeforeFirst_) ? 1 : 0)) % hundredthsPerDay != *first_)
        outcome.setting = (*first_ - moved + hundredthsPerDay) % hundredthsPerDay;
    if (followsReplay_) outcome.after = Replay{(*first_ + advances_) % hundredthsPerDay, restPending_};
    return outcome;
}

std::string recordFirstLine(std::string_view programAndVersion) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> date{};
    std::strftime(date.data(), date.size(), "%Y-%m-%d %H:%M:%S", &local);
    std::string line = " ";
    line.append(programAndVersion).append(" session recorded ").append(date.data()).append("; replay with --play");
    return line;
}

std::string scriptTokenForKey(const KeyText& key) {
    if (key == keys::pound) return "\xC2\xA3";
    if (const auto name = scriptNameForKey(key)) {
        std::string token = "<";
        token.append(*name).append(">");
        return token;
    }
    if (key.size() == 2 && key[0] == '\0') return "<ext " + std::to_string(static_cast<unsigned char>(key[1])) + ">";
    const auto code = key.empty() ? 0 : static_cast<unsigned char>(key[0]);
    // '#' would start a comment, '*' a repeat, and '<' a name once a repeat follows it.
    if (key.size() == 1 && code > 32 && code < 127 && code != '#' && code != '*' && code != '<') return key;
    // Unless named above, a blank, which would part tokens, comes out as <char 32>, '#' as <char
    // 35>, and an empty key as <char 0>.
    return "<char " + std::to_string(code) + ">";
}

KeyScriptRecorder::Mark KeyScriptRecorder::mark() const {
    // The values stand in the order of Mark's fields. Of written_ only the length is kept, so a
    // mark fits only a script whose text still begins as it did then.
    return {written_.size(),   lineLength_, runToken_,     runCount_,   accountedSeconds_,
            lastTokenSeconds_, openToken_,  openReadings_, replayClock_};
}

void KeyScriptRecorder::rewind(const Mark& mark) {
    written_.resize(mark.written);
    lineLength_ = mark.lineLength;
    runToken_ = mark.runToken;
    runCount_ = mark.runCount;
    accountedSeconds_ = mark.accountedSeconds;
    lastTokenSeconds_ = mark.lastTokenSeconds;
    openToken_ = mark.openToken;
    openReadings_ = mark.openReadings;
    replayClock_ = mark.replayClock;
    ++rewound_;
}

void KeyScriptRecorder::restore(const KeyScriptRecorder& before) {
    // The count is carried past the assignment, which would bring back the copy's older one: 3 now
    // and 2 in the copy gives 4.
    const std::size_t rewound = rewound_;
    *this = before;
    rewound_ = rewound + 1;
}

KeyScriptRecorder::KeyScriptRecorder(std::string_view firstLine, double startSeconds)
    : written_(1, '#'), accountedSeconds_(startSeconds), lastTokenSeconds_(startSeconds) {
    written_.append(firstLine);
    written_ += '\n';
}

void KeyScriptRecorder::key(const KeyText& key, double seconds) {
    poll(scriptTokenForKey(key), seconds, {});
}

void KeyScriptRecorder::emptyPoll(double seconds, const PollClock& readings) {
    poll("<idle>", seconds, readings);
    // Added after poll has reckoned its wait, so that the frame spent here comes off the next one.
    accountedSeconds_ += displayFrameSeconds;
}

void KeyScriptRecorder::clockRead(double clockSeconds) {
    if (openToken_) {
        openReadings_.read(clockSeconds);
    } else {
        replayClock_.reset();  // read where a replay has no poll to set its clock before
    }
}

void KeyScriptRecorder::rested() {
    if (openToken_) {
        openReadings_.rested();
    } else {
        replayClock_.reset();
    }
}

void KeyScriptRecorder::shot(std::string_view name, double seconds) {
    closePoll();
    pause(seconds);
    std::string text = "<shot ";
    text.append(name).append(">");
    add(std::move(text));
}

void KeyScriptRecorder::breakKey(double seconds) {
    closePoll();
    pause(seconds);
    add("<break>");
}

void KeyScriptRecorder::poll(std::string token, double seconds, const PollClock& readings) {
    // The order matters: closePoll sets replayClock_ from the readings, and pause then moves that
    // time on by the wait it writes.
    closePoll();
    pause(seconds);
    openToken_ = std::move(token);
    openReadings_ = readings;
}

void KeyScriptRecorder::closePoll() {
    if (!openToken_) return;
    const PollClock::Outcome outcome = openReadings_.settle(replayClock_);
    if (outcome.setting) {
        // The setting has to stand between the earlier run and this token, so equal keys are
        // split: x*3 <clock 36000> x.
        flushRun();
        appendWrapped(written_, lineLength_, "<clock " + secondsText(*outcome.setting) + ">");
    }
    replayClock_ = outcome.after;
    add(std::move(*openToken_));
    openToken_.reset();
}

void KeyScriptRecorder::pause(double seconds) {
    // The gap since the last token decides whether to wait, the time not yet accounted for how
    // long. From a start at 0, keys at 0.08, 0.16 and 0.46 give no wait before the first two and
    // <wait 0.46> before the third.
    const bool paused = hundredthsOf(seconds - lastTokenSeconds_) > shortestPauseHundredths;
    lastTokenSeconds_ = seconds;
    const std::int64_t owed = hundredthsOf(seconds - accountedSeconds_);
    if (!paused || owed <= 0) return;
    flushRun();
    appendWrapped(written_, lineLength_, "<wait " + secondsText(owed) + ">");
    // Adding what was written, rather than taking over seconds, carries the rounding on to the
    // next wait.
    accountedSeconds_ += double(owed) / 100;
    if (replayClock_) replayClock_->hundredths = (replayClock_->hundredths + owed) % hundredthsPerDay;
}

void KeyScriptRecorder::add(std::string token) {
    if (token == runToken_) {
        ++runCount_;
        return;
    }
    flushRun();
    runToken_ = std::move(token);
    runCount_ = 1;
}

void KeyScriptRecorder::flushRun() {
    if (runCount_ == 0) return;
    appendWrapped(written_, lineLength_, runText(runToken_, runCount_));
    runToken_.clear();
    runCount_ = 0;
}

// What flushRun and closePoll would add, wrapped as they would wrap it.
std::string KeyScriptRecorder::tail() const {
    std::string text;
    std::size_t lineLength = lineLength_;
    std::string run = runToken_;
    std::int64_t count = runCount_;
    if (openToken_) {
        const PollClock::Outcome outcome = openReadings_.settle(replayClock_);
        // An open token that equals the run and needs no <clock> joins it, as add would have it:
        // x*2 with x open shows as x*3.
        if (outcome.setting || *openToken_ != run) {
            if (count > 0) appendWrapped(text, lineLength, runText(run, count));
            if (outcome.setting) appendWrapped(text, lineLength, "<clock " + secondsText(*outcome.setting) + ">");
            run = *openToken_;
            count = 0;
        }
        ++count;
    }
    if (count > 0) appendWrapped(text, lineLength, runText(run, count));
    text += '\n';
    return text;
}
