/*
 * Stands between the program and its input source, and logs each answer so that a run can be
 * repeated. A command that steps rearranges the log inside takeKey, which then throws;
 * runUntilRestart catches that, and the next run begins with startReplay setting a reader on the
 * log. While the reader exists, keys and clock readings come from the log, and pictures and rests
 * go nowhere. Steps, editor escapes and resume points are positions in that log, so they have to
 * be cut along with it.
 */
#include "session/history_platform.h"

#include <algorithm>
#include <utility>

namespace {

// The screens that come after the editor, where going back to its waves helps.
bool afterTheEditor(ScreenKind kind) {
    // Has no default, so that a compiler can warn when a new kind of screen is not sorted here.
    switch (kind) {
        case ScreenKind::pattern:
        case ScreenKind::colourKey:
        case ScreenKind::menu:
        case ScreenKind::surfaceView:
        case ScreenKind::closingTitle:
            return true;
        case ScreenKind::openingTitle:
        case ScreenKind::editor:
        case ScreenKind::editorHelp:
        case ScreenKind::addWave:
        case ScreenKind::maximumWaves:
        case ScreenKind::mosaic:
            break;
    }
    return false;
}

// Relies on the positions being in ascending order; one equal to `from` goes too.
template <typename T>
void dropFrom(std::vector<T>& positions, std::size_t from) {
    positions.erase(std::lower_bound(positions.begin(), positions.end(), from), positions.end());
}

}  // namespace

void HistoryPlatform::run(const ResumableProgram& program) {
    while (!runUntilRestart(program)) {}
}

bool HistoryPlatform::runUntilRestart(const ResumableProgram& program) {
    // The program gets a pointer to this copy, which lives until the run is over.
    const std::optional<RunFromHere> rest = startReplay();
    try {
        program(*this, rest ? &*rest : nullptr);
        return true;
    } catch (const RestartRequested&) {
        return false;
    }
}

std::optional<RunFromHere> HistoryPlatform::startReplay() {
    // A copy: the points kept change while it runs.
    std::optional<RunFromHere> rest;
    std::size_t from = 0;
    if (const ResumePoints::Point* point = resumePoints_.latestBefore(answers_.size())) {
        rest = point->rest;
        from = point->answersBefore;
    }
    replay_.reset();
    // With nothing to feed there must be no reader, since replayed() peeks at once. With 1000
    // answers and a point after 900, the reader feeds the last 100.
    if (from < answers_.size()) replay_.emplace(answers_.readFrom(from));
    shown_.reset();
    changed_ = false;
    lastEmptyPoll_.reset();
    pending_.reset();
    guide_.reset();
    guideUnshown_ = false;
    inner_.replayStarting(answers_.size() - from);
    return rest;
}

// Leaves steps and escapes to the caller. The cut in keep() takes only an empty poll and clock
// readings, to which neither refers.
void HistoryPlatform::cutAnswersTo(std::size_t size) {
    answers_.truncate(size);
    resumePoints_.keepUpTo(size);
}

void HistoryPlatform::markResumePoint(const RunFromHere& rest) {
    // During a replay the reader's position counts, not the log's size, so a place marked again
    // gets the position it had the first time.
    resumePoints_.offer(replaying() ? replay_->at() : answers_.size(), rest);
}

void HistoryPlatform::awaitStepAfterEnd() {
    // The key that ended the program changed everything.
    if (pending_) steps_.push_back(*pending_);
    pending_.reset();
    // Keys typed now are ignored and not logged, and a command with nothing to step to just waits
    // for the next input.
    for (;;) {
        const SessionInput input = inner_.takeInput();
        if (input.command && follow(*input.command, input.facts)) return;
    }
}

std::optional<Answer> HistoryPlatform::replayed(bool wantClock) {
    const Answer answer = replay_->peek();
    if ((answer.key == Answer::clock) != wantClock) {
        // The program asked for something else than it did before: it would not stand where the
        // user left it, so the rest is let go and the backend takes over here.
        const std::size_t at = replay_->at();
        // The reader goes before the log is cut, as the log must not change under it; hence its
        // position is read first.
        replay_.reset();
        cutAnswersTo(at);
        dropFrom(steps_, at);
        dropFrom(editorEscapes_, at);
        // What was stepped back followed on the answers just dropped, so it can no longer be put
        // back.
        stepped_.clear();
        return std::nullopt;
    }
    replay_->advance();
    // Dropped with the last answer, not at the next request, so that whatever the program shows in
    // response to it already reaches the backend.
    if (replay_->atEnd()) {
        replay_.reset();
    } else if (replay_->at() % replayCallAnswers == 0) {
        inner_.replayGoesOn();
    }
    return answer;
}

void HistoryPlatform::present(const Picture& visible) {
    if (replaying()) return;
    // A guide that came during the replay was held back; it goes out before the first picture
    // shown.
    if (guideUnshown_) {
        inner_.showSessionGuide(*guide_, commandsOffered(*guide_));
        guideUnshown_ = false;
    }
    if (keepIfNew(shown_, visible)) changed_ = true;
    inner_.present(visible);
}

void HistoryPlatform::showGuide(const ScreenGuide& guide) {
    guide_ = guide;
    changed_ = true;
    guideUnshown_ = replaying();
    if (!guideUnshown_) inner_.showSessionGuide(guide, commandsOffered(guide));
}

double HistoryPlatform::clockSeconds() {
    if (replaying()) {
        if (const auto answer = replayed(true)) return answer->seconds;
    }
    const double seconds = inner_.clockSeconds();
    answers_.push({Answer::clock, seconds});
    return seconds;
}

void HistoryPlatform::rest(double seconds) {
    if (!replaying()) inner_.rest(seconds);
}

KeyText HistoryPlatform::takeKey() {
    if (replaying()) {
        if (const auto answer = replayed(false)) {
            return answer->key == Answer::none ? KeyText{} : keyTextForCode(answer->key);
        }
    }
    const SessionInput input = inner_.takeInput();
    // Settled before the command is looked at, so that an undo right after a key that changed the
    // picture finds that key's step. changed_ stays set, because keep() still needs it.
    if (changed_ && pending_) {
        steps_.push_back(*pending_);
        pending_.reset();
    }
    if (input.command) {
        // The log is already rearranged here; the exception only unwinds the program.
        if (follow(*input.command, input.facts)) throw RestartRequested{};
        keep({});  // nothing to step to: a poll that found no key, as the program takes it
        return {};
    }
    keep(input.key, input.facts);
    return input.key;
}

bool HistoryPlatform::follow(HistoryCommand command, const KeyFacts& facts) {
    // The script's own commands step within it; the user's stop where it ended.
    const std::size_t floor = facts.scripted ? 0 : floor_;
    switch (command) {
        case HistoryCommand::undo:
            // A key still waiting to change something goes with the step before it.
            if (steps_.empty() || steps_.back() < floor) return false;
            stepBackTo(steps_.back());
            return true;
        case HistoryCommand::redo:
            if (stepped_.empty()) return false;
            stepForward();
            return true;
        case HistoryCommand::editAgain:
            if (editorEscapes_.empty() || editorEscapes_.back() < floor) return false;
            stepBackTo(editorEscapes_.back());
            return true;
    }
    return false;
}

void HistoryPlatform::keep(const KeyText& key, const KeyFacts& facts) {
    // The poll before found no key and nothing changed since: the program stands as it stood before
    // it, so it goes, with the clock readings that came after it.
    if (lastEmptyPoll_ && !changed_) cutAnswersTo(*lastEmptyPoll_);
    changed_ = false;
    const std::size_t at = answers_.size();
    answers_.push({key.empty() ? Answer::none : keyCodeForText(key)});
    lastEmptyPoll_.reset();
    if (key.empty()) {
        lastEmptyPoll_ = at;
        return;
    }
    // A new key ends what could be stepped forward to; an empty poll, which returned above, does
    // not.
    stepped_.clear();
    // One past the key, so that the key itself cannot be taken back: a scripted key at 4 sets the
    // floor to 5.
    if (facts.scripted) floor_ = at + 1;
    if (guide_ && guide_->kind == ScreenKind::editor && key == keys::esc) editorEscapes_.push_back(at);
    // Replaces a key that changed nothing: if the key at 20 had no effect and the one at 25 does,
    // the step starts at 25 and 20 stays with the step before. A continuing key starts a step only
    // when there is none to join.
    if (!facts.continuesGesture || (steps_.empty() && !pending_)) pending_ = at;
}

// Takes the position by value, as the callers pass an element of the lists it shortens.
void HistoryPlatform::stepBackTo(std::size_t from) {
    Stepped stepped{from, answers_.splitOff(from), {}, {}};
    resumePoints_.keepUpTo(from);
    // Moves the positions instead of dropping them. Going back to an escape at 8 with steps at 8
    // and 15 takes both along, and a single step forward returns both.
    const auto laterThan = [from](std::vector<std::size_t>& positions, std::vector<std::size_t>& into) {
        const auto first = std::lower_bound(positions.begin(), positions.end(), from);
        into.assign(first, positions.end());
        positions.erase(first, positions.end());
    };
    pending_.reset();
    laterThan(steps_, stepped.steps);
    laterThan(editorEscapes_, stepped.editorEscapes);
    stepped_.push_back(std::move(stepped));
    if (hooks_.steppedBack) hooks_.steppedBack(answers_.keys());
}

void HistoryPlatform::stepForward() {
    Stepped stepped = std::move(stepped_.back());
    stepped_.pop_back();
    // Since the step back the program may have polled and read the clock again. Cutting those
    // answers puts the appended ones at their old places, so the saved positions hold without
    // shifting.
    cutAnswersTo(stepped.from);
    answers_.append(stepped.answers);
    steps_.insert(steps_.end(), stepped.steps.begin(), stepped.steps.end());
    editorEscapes_.insert(editorEscapes_.end(), stepped.editorEscapes.begin(), stepped.editorEscapes.end());
    if (hooks_.steppedForward) hooks_.steppedForward();
}

std::vector<CommandKey> HistoryPlatform::commandsOffered(const ScreenGuide& guide) const {
    // A waiting key counts as well: the guide is shown before the next poll, which is when that
    // key becomes a step.
    const bool stepToTakeBack = (!steps_.empty() && steps_.back() >= floor_) || (pending_ && *pending_ >= floor_);
    if (guide.kind == ScreenKind::editor && stepToTakeBack) return {{"Ctrl+Z", "undo", HistoryCommand::undo}};
    if (afterTheEditor(guide.kind) && !editorEscapes_.empty() && editorEscapes_.back() >= floor_) {
        return {{"Ctrl+Backspace", "edit these waves again", HistoryCommand::editAgain}};
    }
    return {};
}
