// The session's history, around the backend: every answer the program was given (each poll's key or
// its absence, each clock reading), so that the program can be taken back a step. Stepping back
// unwinds the program as Ctrl+Break does (RestartRequested), starts it again and feeds it the
// history but its last step, at full speed and showing nothing, then hands over to the backend: the
// program stands where it stood before that step, title texts and all, and learns nothing of it.
// Where the program marked a place it can go on from (a new test), the replay starts at the latest
// such place before the step instead, and feeds only the answers after it (session/resume_points.h).
//
// A step is one gesture: a key that changed the picture or the guide before the next key came,
// with the keys that the backend says continue it (KeyFacts); a key that changed nothing belongs to
// the step before it, so that stepping back never seems to do nothing. The backend's history
// commands (session/session_source.h) never reach the program: undo steps back, redo steps forward
// again until a new key is typed, and edit again steps back to just before the Esc that last left
// the editor. Nothing steps back past the keys that a script typed before the user.
//
// Memory: a byte or two an answer (session/answer_log.h); a poll that found no key and after which
// nothing changed is dropped with the clock readings after it, as the program would have stood the
// same without it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "screen/platform.h"
#include "screen/screen_guide.h"
#include "screen/stored_picture.h"
#include "session/answer_log.h"
#include "session/resume_points.h"
#include "session/session_source.h"

// The program as the history runs it: the whole of it, or with `rest` the rest of it from a place
// it marked (screen/platform.h), through whatever the program's own wrapper adds to a run.
using ResumableProgram = std::function<void(Platform&, const RunFromHere* rest)>;

// Thrown out of takeKey to start the program again; run() catches it.
struct RestartRequested {};

struct HistoryHooks {
    // The session now holds the first keysKept of the keys that the backend handed over, or again
    // the keys it held before the last step back: a record of the session follows it.
    std::function<void(std::size_t keysKept)> steppedBack;
    std::function<void()> steppedForward;
};

class HistoryPlatform final : public Platform {
public:
    explicit HistoryPlatform(SessionSource& inner, HistoryHooks hooks = {}) : inner_(inner), hooks_(std::move(hooks)) {}

    // Runs the program, starting it again after each step back or forward, until it ends.
    void run(const ResumableProgram& program);
    // Runs the program once: true when it ended, false when a step back or forward needs it started
    // again, which the next call does. For a backend that must tidy up between the runs.
    [[nodiscard]] bool runUntilRestart(const ResumableProgram& program);
    // Once the program has ended: waits for the backend's inputs until a command has something to
    // step to, then run() takes the program back. Throws BreakRequested as the backend does.
    void awaitStepAfterEnd();
    // What the history holds, for a measure of its size.
    [[nodiscard]] const AnswerLog& answers() const { return answers_; }
    [[nodiscard]] const ResumePoints& resumePoints() const { return resumePoints_; }

    void present(const Picture& visible) override;
    KeyText takeKey() override;
    double clockSeconds() override;
    void rest(double seconds) override;
    void showGuide(const ScreenGuide& guide) override;
    void markResumePoint(const RunFromHere& rest) override;

private:
    struct Stepped {
        std::size_t from;                               // where the answers stood
        AnswerLog answers;                              // from there on
        std::vector<std::size_t> steps, editorEscapes;  // at or after `from`
    };

    [[nodiscard]] bool replaying() const { return replay_.has_value(); }
    // Where the program starts again: from the start, or the rest of it from a resume point.
    [[nodiscard]] std::optional<RunFromHere> startReplay();
    void cutAnswersTo(std::size_t size);
    // The next answer to feed again, if it is of the kind asked for; else the history is cut there.
    [[nodiscard]] std::optional<Answer> replayed(bool wantClock);
    // Steps as the command asks; false when there is nothing to step to.
    [[nodiscard]] bool follow(HistoryCommand command, const KeyFacts& facts);
    void keep(const KeyText& key, const KeyFacts& facts = {});
    void stepBackTo(std::size_t from);
    void stepForward();
    [[nodiscard]] std::size_t keysBefore(std::size_t at) const;
    [[nodiscard]] std::vector<CommandKey> commandsOffered(const ScreenGuide& guide) const;

    SessionSource& inner_;
    HistoryHooks hooks_;

    AnswerLog answers_;
    ResumePoints resumePoints_;
    std::optional<AnswerLog::Reader> replay_;  // none once the backend has the program
    std::vector<std::size_t> steps_;           // where each step's first key lies
    std::optional<std::size_t> pending_;       // a key whose step waits for something to change
    std::vector<std::size_t> editorEscapes_;   // the Esc keys that left the editor
    std::size_t floor_ = 0;                    // nothing steps back before this answer
    std::vector<Stepped> stepped_;             // stepped back and not yet forward again, latest last

    // Since the last poll: what the program showed, and whether it showed anything new.
    std::optional<StoredPicture> shown_;
    bool changed_ = false;
    std::optional<std::size_t> lastEmptyPoll_;  // where the last poll lies, if it found no key
    std::optional<ScreenGuide> guide_;          // the program's latest
    bool guideUnshown_ = false;
};
