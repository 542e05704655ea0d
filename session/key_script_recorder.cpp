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

std::int64_t hundredthsOf(double seconds) {
    return static_cast<std::int64_t>(std::nearbyint(std::clamp(seconds, 0.0, 1.0e9) * 100));
}

std::string waitToken(std::int64_t hundredths) {
    std::string seconds = std::to_string(hundredths / 100);
    const std::int64_t fraction = hundredths % 100;
    if (fraction != 0) {
        seconds += '.';
        seconds += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) seconds += static_cast<char>('0' + fraction % 10);
    }
    return "<wait " + seconds + ">";
}

}  // namespace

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
    return "<char " + std::to_string(code) + ">";
}

KeyScriptRecorder::KeyScriptRecorder(std::string_view firstLine, double startSeconds)
    : written_(1, '#'), accountedSeconds_(startSeconds), lastTokenSeconds_(startSeconds) {
    written_.append(firstLine);
    written_ += '\n';
}

void KeyScriptRecorder::key(const KeyText& key, double seconds) {
    token(scriptTokenForKey(key), seconds);
}

void KeyScriptRecorder::emptyPoll(double seconds) {
    token("<idle>", seconds);
    accountedSeconds_ += displayFrameSeconds;
}

void KeyScriptRecorder::shot(std::string_view name, double seconds) {
    std::string text = "<shot ";
    text.append(name).append(">");
    token(std::move(text), seconds);
}

void KeyScriptRecorder::breakKey(double seconds) {
    token("<break>", seconds);
}

void KeyScriptRecorder::token(std::string token, double seconds) {
    const bool paused = hundredthsOf(seconds - lastTokenSeconds_) > shortestPauseHundredths;
    lastTokenSeconds_ = seconds;
    const std::int64_t owed = hundredthsOf(seconds - accountedSeconds_);
    if (paused && owed > 0) {
        flushRun();
        append(waitToken(owed));
        accountedSeconds_ += double(owed) / 100;
    }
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
    append(runCount_ == 1 ? runToken_ : runToken_ + "*" + std::to_string(runCount_));
    runToken_.clear();
    runCount_ = 0;
}

void KeyScriptRecorder::append(const std::string& token) {
    if (lineLength_ > 0 && lineLength_ + 1 + token.size() > lineWidth) {
        written_ += '\n';
        lineLength_ = 0;
    }
    if (lineLength_ > 0) {
        written_ += ' ';
        ++lineLength_;
    }
    written_ += token;
    lineLength_ += token.size();
}

std::string KeyScriptRecorder::text() const {
    std::string text = written_;
    if (runCount_ > 0) {
        if (lineLength_ > 0) text += ' ';
        text += runCount_ == 1 ? runToken_ : runToken_ + "*" + std::to_string(runCount_);
    }
    if (text.back() != '\n') text += '\n';
    return text;
}
