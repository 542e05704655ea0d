// What a backend tells the session beside the program's keys (screen/platform.h, which the program
// alone reads): the facts of each key it hands over, and the history's commands, which are never
// keys. The filters of the session (session/session_stack.h) pass each input on, and the history
// (session/history_platform.h) is the only one that takes them whole.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "keyscript/history_command.h"
#include "screen/platform.h"

struct KeyFacts {
    // The key belongs to the step of the key before it: a held key's repeats, the keys of one
    // pointer drag or wheel burst.
    bool continuesGesture = false;
    // Typed by a script before the user (--keys, --example, a #keys= link): stepping back never
    // goes past it.
    bool scripted = false;
    friend bool operator==(const KeyFacts&, const KeyFacts&) = default;
};

// One poll's answer: a key for the program ("" for none) with its facts, or a history command, which
// leaves the key empty.
struct SessionInput {
    KeyText key;
    KeyFacts facts;
    std::optional<HistoryCommand> command;
    friend bool operator==(const SessionInput&, const SessionInput&) = default;
};

// A history command as the guide offers it beside the screen's own keys: "Ctrl+Z", "undo".
struct CommandKey {
    std::string label, action;
    HistoryCommand command;
    friend bool operator==(const CommandKey&, const CommandKey&) = default;
};

// A replay of this many answers takes long enough for a backend to say that it runs.
inline constexpr std::size_t noticeableReplayAnswers = 200000;
// A few milliseconds of a replay: a window that waits this long between reads of its events still
// answers at once.
inline constexpr std::size_t replayCallAnswers = 4096;

// A backend as the session sees it. As the program's Platform it gives the keys alone: a command
// is then a poll that found no key, as a history with nothing to step to takes it.
class SessionSource : public Platform {
public:
    // The next input. Throws BreakRequested.
    virtual SessionInput takeInput() = 0;
    // The screen's guide, with the history's commands that would do something there.
    virtual void showSessionGuide(const ScreenGuide& guide, const std::vector<CommandKey>& commands) = 0;
    // The program is about to be fed this many answers again, with nothing shown meanwhile: a
    // backend may say so while a long replay runs.
    virtual void replayStarting(std::size_t answers) { static_cast<void>(answers); }
    // Called every replayCallAnswers answers of a replay, which shows nothing: a backend may read
    // its events meanwhile, keeping the keys for later, and throw BreakRequested for a close.
    virtual void replayGoesOn() {}

    KeyText takeKey() final { return takeInput().key; }
    void showGuide(const ScreenGuide& guide) final { showSessionGuide(guide, {}); }
};

// A source wrapped around another, which passes on to it whatever it does not override.
class SessionFilter : public SessionSource {
public:
    explicit SessionFilter(SessionSource& inner) : inner_(inner) {}

    void present(const Picture& visible) override { inner_.present(visible); }
    double clockSeconds() override { return inner_.clockSeconds(); }
    void rest(double seconds) override { inner_.rest(seconds); }
    SessionInput takeInput() override { return inner_.takeInput(); }
    void showSessionGuide(const ScreenGuide& guide, const std::vector<CommandKey>& commands) override {
        inner_.showSessionGuide(guide, commands);
    }
    void replayStarting(std::size_t answers) override { inner_.replayStarting(answers); }
    void replayGoesOn() override { inner_.replayGoesOn(); }
    void markResumePoint(const RunFromHere& rest) override { inner_.markResumePoint(rest); }

protected:
    SessionSource& inner_;
};
