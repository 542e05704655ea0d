#include "platform/sdl/window_platform.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/sdl/display_wait.h"
#include "platform/sdl/event_inbox.h"
#include "platform/sdl/key_translation.h"
#include "platform/sdl/window_display.h"
#include "platform/sdl/window_pointer.h"
#include "platform/sdl/x11_peek.h"
#include "platform/window/local_time.h"
#include "platform/window/quit_signals.h"
#include "platform/window/screenshot_files.h"
#include "platform/window/user_folders.h"
#include "platform/window/window_gif.h"
#include "platform/window/window_note.h"
#include "platform/window/window_settings.h"
#include "screen/stored_picture.h"

namespace {

using Clock = std::chrono::steady_clock;

// Says that the program waits in takeInput for as long as it does, however takeInput is left.
class ProgramWaits {
public:
    explicit ProgramWaits(bool& waits) : waits_(waits) { waits_ = true; }
    ProgramWaits(const ProgramWaits&) = delete;
    ProgramWaits& operator=(const ProgramWaits&) = delete;
    ~ProgramWaits() { waits_ = false; }

private:
    bool& waits_;
};

constexpr auto noteTime = std::chrono::seconds(3);
// A screen of sixteen colours draws on a hidden page: the editor draws its page before it acts on
// the pass's key, and shows the page after its poll, so the picture of a key taken comes two polls
// later. A screen of 256 colours draws where it is seen, and its next poll shows the key.
[[nodiscard]] int pollsBehindAKey(DisplayMode mode) {
    return mode == DisplayMode::Mode16Paged ? 2 : 0;
}
constexpr const char* recordingMark = "[REC]";
// Long enough to read them; the next key takes the list away sooner.
constexpr auto windowKeysTime = std::chrono::seconds(15);

// Keys go to a queue of our own as SDL reads them, in event order, so that none is lost or
// reordered however long the program takes between polls; a close request, Ctrl+Break or a signal
// is seen at the next poll, however many keys wait before it, and a close request on X11 before
// SDL has read those keys. Pictures are shown at most once per
// display refresh; one held back is shown by the next call that finds it due, and every wait wakes
// for it.
class WindowPlatform final : public SessionSource {
public:
    WindowPlatform(const WindowOptions& options, bool viewChosenByRun, KeptSettings settings,
                   std::filesystem::path screenshots, ScreenshotSaved screenshotSaved, bool* displayLost)
        : options_(options),
          viewChosenByRun_(viewChosenByRun),
          settings_(std::move(settings)),
          screenshots_(std::move(screenshots)),
          screenshotSaved_(std::move(screenshotSaved)),
          display_(options),
          x11_(display_.window()),
          breakKeyHeld_(x11_.breakKeyDown()),
          wait_(display_.window(), quitSignals_.descriptor()),
          inbox_(wait_.needsSdlQueue()),
          displayLost_(displayLost) {}
    ~WindowPlatform() override;

    void present(const Picture& visible) override;
    SessionInput takeInput() override;
    double clockSeconds() override { return secondsOfDay(localTimeNow()); }
    void rest(double seconds) override;
    void showSessionGuide(const ScreenGuide& guide, const std::vector<CommandKey>& commands) override;
    void replayStarting(std::size_t answers) override;
    void replayGoesOn() override;

private:
    [[nodiscard]] Clock::duration frame() const;
    [[nodiscard]] Clock::time_point showDue() const;
    void noteCatchingUp();
    void noteDrawingChanged();
    void waitUntil(Clock::time_point deadline, bool untilKey);
    void collectEvents();
    void handleWindowEvent(const SDL_WindowEvent& event);
    void handleAction(const KeyDownAction& action, bool repeated);
    bool showIfDue();
    void throwIfBreak() const;
    bool noticeLoss();
    void toggleFullscreen();
    void toggleGuide();
    void saveScreenshotFiles();
    void toggleGif();
    void recordGifFrame();
    [[nodiscard]] std::optional<ViewGifMoment> gifView() const;
    [[nodiscard]] const NoteText& shownNote();
    void showWindowKeys();
    void handleViewKey(KeyDownAction::Kind kind);
    void showGuide();
    void toggleRuler();
    [[nodiscard]] bool viewOnScreen() const { return options_.view && display_.guide().waves.has_value(); }
    [[nodiscard]] bool viewMoving() const {
        return viewOnScreen() && options_.viewLook == WaveLook::moving && !viewPaused_;
    }
    void clearTitleNote();
    void note(const std::string& title, const std::vector<std::string>& lines);

    // Declared in the order of creation: signals are caught before the window opens.
    WindowOptions options_;
    bool viewChosenByRun_;
    KeptSettings settings_;
    std::filesystem::path screenshots_;
    ScreenshotSaved screenshotSaved_;
    QuitSignals quitSignals_;
    WindowDisplay display_;
    X11Peek x11_;
    bool breakKeyHeld_;  // since before the window opened or had the focus
    DisplayWait wait_;
    EventInbox inbox_;
    WindowNote note_;
    StoredPicture latest_;
    WindowPointer pointer_;
    WindowGif gif_;
    ScreenGuide programGuide_;
    std::vector<CommandKey> commands_;
    ViewLayer viewLayer_;
    ViewClock viewClock_;
    bool viewPaused_ = false;
    NoteText recordingMark_;
    bool unshown_ = true;
    int framesBeforeShowing_ = 1;  // of the picture on hand, worked out once for all the waits
    int catchUpPolls_ = 0;         // polls still to go on at once after the program took the pointer's key
    std::optional<Clock::time_point> catchingUpSince_;  // since keys waited or the picture lagged
    Clock::time_point lastShown_{};
    bool breakRequested_ = false;
    // In takeInput: every key taken so far has been acted on and is in the guide on show. Elsewhere
    // (a script typed first, a replay of the history) the program may be on its way to other keys.
    bool programWaits_ = false;
    bool* displayLost_;
    bool lost_ = false;
};

WindowPlatform::~WindowPlatform() {
    // Closing the window or Ctrl+Break ends a recording as a whole GIF.
    try {
        gif_.finish();
    } catch (const std::runtime_error& error) {
        std::cerr << "wave-simulator: " << error.what() << "\n";
    }
    if (lost_) display_.abandon();
}

// A display gone ends the session as a close does, told once, and nothing more is drawn.
bool WindowPlatform::noticeLoss() {
    if (lost_) return true;
    const std::string lost = x11_.lost();
    if (lost.empty()) return false;
    lost_ = breakRequested_ = true;
    if (displayLost_) *displayLost_ = true;
    std::cerr << "wave-simulator: the session ended: " << lost << "\n";
    return true;
}

void WindowPlatform::present(const Picture& visible) {
    // Taken before the events are read, so that a screenshot among them shows this picture: the
    // one a replay of the keys taken so far shows.
    if (latest_.update(visible)) {
        unshown_ = true;
        noteDrawingChanged();
        recordGifFrame();
        pointer_.picture(latest_, display_);
    }
    collectEvents();
    showIfDue();
}

SessionInput WindowPlatform::takeInput() {
    const ProgramWaits waits(programWaits_);
    pointer_.polled();
    collectEvents();
    // With nothing typed, waiting until the next frame paces the program's polling loop at the
    // display: a loop that redraws each time is shown once per frame, one that does not sleeps.
    // Only the polls in which the program's picture catches up with the pointer's key go on at once.
    const Clock::time_point now = Clock::now();
    if (catchUpPolls_ > 0 && inbox_.keys().empty()) {
        // Not shown here: this poll's picture is not caught up yet.
        waitUntil(now, true);
        --catchUpPolls_;
        noteCatchingUp();
    } else {
        const Clock::time_point nextFrame = lastShown_ + frame();
        waitUntil(nextFrame > now ? nextFrame : now + frame(), true);
    }
    while (inbox_.keys().nextIsPointerMark()) {
        if (pointer_.sendHeld(display_, inbox_.keys())) unshown_ = true;
    }
    if (inbox_.keys().empty()) return {};
    // A key the program takes ends the note: the user has gone on. The one that closes the
    // window's list only closes it, as a key pressed to be rid of it (Esc) must not act as well.
    const bool heldBack = note_.holdsItsKey();
    if (note_.dismiss()) clearTitleNote();
    const bool fromPointer = inbox_.keys().nextIsFromPointer();
    SessionInput input = inbox_.keys().pop();
    input.facts.continuesGesture = pointer_.took(fromPointer, inbox_.keys().poppedRepeat());
    // Only after the pointer's keys: every empty poll goes into a record, and keys typed faster
    // than the display's frames are recorded one after another, as they were typed.
    catchUpPolls_ = fromPointer ? pollsBehindAKey(latest_.mode) : 0;
    noteCatchingUp();
    return heldBack ? SessionInput{} : input;
}

void WindowPlatform::rest(double seconds) {
    collectEvents();
    constexpr double longestRest = 24 * 60 * 60;  // keeps the deadline within the clock's range
    const auto wait = std::chrono::duration<double>(seconds > 0 ? std::min(seconds, longestRest) : 0.0);
    waitUntil(Clock::now() + std::chrono::duration_cast<Clock::duration>(wait), false);
}

void WindowPlatform::showSessionGuide(const ScreenGuide& guide, const std::vector<CommandKey>& commands) {
    programGuide_ = guide;
    commands_ = commands;
    pointer_.showGuide(guide, display_);
    inbox_.keys().rulerMeasures(guide.waves.has_value());
    showGuide();
}

// In ruler mode the guide names the ruler's keys in place of the program's that it takes.
void WindowPlatform::showGuide() {
    display_.setGuide(pointer_.ruler().active() ? guideWithRuler(programGuide_) : programGuide_, commands_);
    unshown_ = true;
}

void WindowPlatform::toggleRuler() {
    pointer_.toggleRuler(display_);
    showGuide();
    const PictureRuler& ruler = pointer_.ruler();
    const std::string what = !ruler.on()      ? "ruler off"
                             : ruler.active() ? "ruler on: drag on the picture, or arrows (Shift: 10 px)"
                                              : "ruler on: it measures in the editor and on the pattern";
    note(what, {what});
}

Clock::duration WindowPlatform::frame() const {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(display_.frameSeconds()));
}

Clock::time_point WindowPlatform::showDue() const {
    const Clock::time_point due = lastShown_ + framesBeforeShowing_ * frame();
    // The keys waiting, and the polls in which the picture catches up with the last of them, go
    // before the drawing: a drag's keys all show at once. A long run of them is shown on its way,
    // a frame after it began.
    return catchingUpSince_ ? std::max(due, *catchingUpSince_ + frame()) : due;
}

void WindowPlatform::noteCatchingUp() {
    if (catchUpPolls_ == 0 && inbox_.keys().empty()) {
        catchingUpSince_.reset();
    } else if (!catchingUpSince_) {
        catchingUpSince_ = Clock::now();
    }
}

// What the wait before the next drawing depends on: the picture, and the window's last drawing.
void WindowPlatform::noteDrawingChanged() {
    framesBeforeShowing_ = display_.framesBeforeShowing(latest_);
}

void WindowPlatform::waitUntil(Clock::time_point deadline, bool untilKey) {
    for (;;) {
        throwIfBreak();
        if (note_.expire(Clock::now())) clearTitleNote();
        // Drawing talks to the display, which may leave events in Xlib's buffers: they are
        // collected again before the wait below.
        if (showIfDue()) {
            collectEvents();
            continue;
        }
        if (untilKey && !inbox_.keys().empty()) return;
        const Clock::time_point now = Clock::now();
        if (now >= deadline) return;
        Clock::time_point wake = deadline;
        if (unshown_) wake = std::min(wake, showDue());
        if (const auto noteEnds = note_.endsAt()) wake = std::min(wake, *noteEnds);
        const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(wake - now).count();
        wait_.sleep(static_cast<int>(std::clamp<long long>(milliseconds, 1, 1000)));
        collectEvents();
    }
}

void WindowPlatform::collectEvents() {
    // A close is honoured before the keys that wait ahead of it, which are then not read at all.
    if (breakRequested_ || x11_.closeRequested() || noticeLoss()) {
        breakRequested_ = true;
        return;
    }
    inbox_.collect();
    if (noticeLoss()) return;
    if (quitSignals_.arrived()) breakRequested_ = true;
    // SDL may never see the held key let go: the keyboard itself says so.
    if (breakKeyHeld_ && !x11_.breakKeyDown()) breakKeyHeld_ = false;
    for (const WindowEvent& event : inbox_.takeWindowEvents()) {
        switch (event.kind) {
            case WindowEvent::Kind::quit:
                breakRequested_ = true;
                break;
            case WindowEvent::Kind::window:
                handleWindowEvent(event.window);
                break;
            case WindowEvent::Kind::action:
                handleAction(event.action, event.repeated);
                break;
            case WindowEvent::Kind::pointer:
                // A key chosen by a click on its label in the list acts: the list goes first.
                if (note_.holdsItsKey() && pointer_.labelPressed(event, display_) && note_.dismiss()) clearTitleNote();
                if (pointer_.handle(event, display_, inbox_.keys(), programWaits_)) unshown_ = true;
                if (const auto label = pointer_.takeClickedWindowKey()) {
                    if (const auto kind = windowKeyLabelled(*label)) {
                        // Alt+M typed turns the inbox's ruler mode as it comes; a click must too.
                        if (*kind == KeyDownAction::Kind::toggleRuler) inbox_.keys().toggleRuler();
                        handleAction({*kind, {}}, false);
                    } else if (const auto command = historyCommandLabelled(*label)) {
                        inbox_.keys().push(*command);
                    } else if (const auto step = rulerStepLabelled(*label)) {
                        if (pointer_.rulerStep(*step, display_)) unshown_ = true;
                    }
                }
                break;
        }
    }
    noteCatchingUp();
    if (const std::size_t dropped = inbox_.keys().takeDropped()) {
        const std::string what = std::to_string(dropped) + " keys dropped: more than " +
                                 std::to_string(KeyInbox::maxWaiting) + " were waiting";
        std::cerr << "wave-simulator: " << what << "\n";
        note(what, {what});
    }
}

void WindowPlatform::handleWindowEvent(const SDL_WindowEvent& event) {
    display_.fitFrameOnDisplay();
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE:
            breakRequested_ = true;
            break;
        // Ctrl+Pause held down as the window came up, or came back to it, is no request to end it:
        // the key must be let go and pressed again.
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            breakKeyHeld_ = x11_.breakKeyDown();
            break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            display_.noteDisplayChanged();
            display_.drawWholeNext();
            noteDrawingChanged();
            unshown_ = true;
            break;
        case SDL_WINDOWEVENT_LEAVE:
            if (pointer_.left(display_)) unshown_ = true;
            break;
        // The window's pixels on the screen may be gone: drawn again whole.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            display_.drawWholeNext();
            noteDrawingChanged();
            unshown_ = true;
            break;
        default:
            break;
    }
}

void WindowPlatform::handleAction(const KeyDownAction& action, bool repeated) {
    if (action.kind == KeyDownAction::Kind::breakProgram) {
        if (!breakKeyHeld_) breakRequested_ = true;
        return;
    }
    // A held arrow moves the ruler on; a held window key acts once.
    if (action.kind == KeyDownAction::Kind::rulerKey) {
        if (pointer_.rulerStep(action.ruler, display_)) unshown_ = true;
        return;
    }
    if (repeated) return;
    switch (action.kind) {
        case KeyDownAction::Kind::toggleFullscreen:
            toggleFullscreen();
            break;
        case KeyDownAction::Kind::toggleGuide:
            toggleGuide();
            break;
        case KeyDownAction::Kind::saveScreenshot:
            saveScreenshotFiles();
            break;
        case KeyDownAction::Kind::toggleGif:
            toggleGif();
            break;
        case KeyDownAction::Kind::showWindowKeys:
            showWindowKeys();
            break;
        case KeyDownAction::Kind::toggleView:
        case KeyDownAction::Kind::toggleViewLook:
        case KeyDownAction::Kind::pauseView:
        case KeyDownAction::Kind::toggleSources:
            handleViewKey(action.kind);
            break;
        case KeyDownAction::Kind::toggleRuler:
            toggleRuler();
            break;
        default:
            break;
    }
}

bool WindowPlatform::showIfDue() {
    const Clock::time_point now = Clock::now();
    if (!unshown_ || now < showDue() || lost_) return false;
    // The moving view's clock runs only while it moves on the screen.
    viewClock_.run(viewMoving(), now);
    // A recording of the view follows its changes as well as the picture's.
    if (gif_.recordsView()) recordGifFrame();
    std::optional<ViewShown> view;
    if (viewOnScreen()) {
        const WaveViewStyle style{options_.viewLook, options_.roundSources};
        const GuideWaveSet& waves = *display_.guide().waves;
        view.emplace(ViewShown{viewLayer_, waves, style, viewClock_.seconds(now), viewLegend(style, viewPaused_, waves),
                               pointer_.viewMarks(waves.waves, style.roundSources)});
    }
    display_.show(latest_, options_.scaling, shownNote(), view);
    noteDrawingChanged();
    lastShown_ = now;
    // A moving view asks for the next frame at once; a steady or paused one waits for a change.
    unshown_ = viewMoving();
    // The probe reads the view as just drawn; a line it changes shows on the next frame.
    std::optional<ProbedView> probed;
    if (view) probed = probedView(view->waves.waves, view->style, viewLayer_.frame());
    if (pointer_.view(std::move(probed), display_)) unshown_ = true;
    return true;
}

void WindowPlatform::throwIfBreak() const {
    if (breakRequested_) throw BreakRequested{};
}

void WindowPlatform::toggleGuide() {
    display_.toggleGuide();
    unshown_ = true;
    options_.guide = !options_.guide;
    settings_.keep([guide = options_.guide](WindowOptions& kept) { kept.guide = guide; });
}

void WindowPlatform::toggleFullscreen() {
    display_.toggleFullscreen();
    unshown_ = true;
    options_.fullscreen = display_.fullscreen();
    settings_.keep([fullscreen = options_.fullscreen](WindowOptions& kept) { kept.fullscreen = fullscreen; });
}

void WindowPlatform::saveScreenshotFiles() {
    try {
        // The view of the waves the picture goes with, at the size the window shows it.
        std::optional<ShownView> view;
        const PixelRect& area = display_.shownLayout().layout.picture;
        if (viewOnScreen() && area.width > 0 && area.height > 0) {
            const GuideWaveSet& waves = *display_.guide().waves;
            viewLayer_.render(waves, {options_.viewLook, options_.roundSources}, viewClock_.seconds(Clock::now()),
                              {area.width, area.height});
            view.emplace(ShownView{viewLayer_.frame(), options_.viewLook, waves.place});
        }
        const SavedScreenshot saved =
            saveScreenshot(latest_.view(), options_.scaling, screenshots_, localTimeNow().calendar, view);
        const std::string name = saved.exact.filename().string();
        const std::string folder = "in " + shownFolder(saved.exact.parent_path(), processEnvironment());
        std::vector<std::string> lines{"Saved " + name};
        std::string lost;
        if (saved.copyFailure.empty()) {
            lines.push_back("and its 4:3 copy " + saved.copy.filename().string());
        } else {
            lost = "but not its 4:3 copy: " + saved.copyFailure;
        }
        if (saved.view) lines.push_back("and the wave view " + saved.view->filename().string());
        if (!saved.viewFailure.empty())
            lost += (lost.empty() ? "but not its wave view: " : "; nor its wave view: ") + saved.viewFailure;
        lines.push_back(folder);
        if (lost.empty()) {
            note("saved " + name, lines);
        } else {
            std::cerr << "wave-simulator: saved " << name << " " << lost << "\n";
            lines.push_back(lost);
            note("saved " + name + " " + lost, lines);
        }
        if (screenshotSaved_) screenshotSaved_(saved.exact.stem().string());
    } catch (const std::runtime_error& error) {
        const std::string what = std::string("screenshot not saved: ") + error.what();
        std::cerr << "wave-simulator: " << what << "\n";
        note(what, {what});
    }
}

// With the view on, the recording is of the view, at the size the window shows it.
void WindowPlatform::toggleGif() {
    std::optional<GifOfView> view;
    if (options_.view) {
        const PixelRect& area = display_.shownLayout().layout.picture;
        view.emplace(GifOfView{{area.width, area.height}, gifView()});
    }
    const GifNews news =
        gif_.toggle(latest_.view(), screenshots_, shownFolder(screenshots_, processEnvironment()), view);
    if (news.failed) std::cerr << "wave-simulator: " << news.title << "\n";
    note(news.title, news.lines);
}

// A recording that cannot go on has stopped: said once, and the session goes on.
void WindowPlatform::recordGifFrame() {
    if (const std::optional<GifNews> failed = gif_.picture(latest_.view(), gifView())) {
        std::cerr << "wave-simulator: " << failed->title << "\n";
        note(failed->title, failed->lines);
    }
}

std::optional<ViewGifMoment> WindowPlatform::gifView() const {
    if (!viewOnScreen()) return std::nullopt;
    return ViewGifMoment{*display_.guide().waves,
                         {options_.viewLook, options_.roundSources},
                         viewClock_.seconds(Clock::now()),
                         viewMoving()};
}

// While a recording runs and no note is up, a line beside the picture says so where the guide
// is shown; the guide turned off is not turned on for it, which would move the picture.
const NoteText& WindowPlatform::shownNote() {
    if (!note_.text().empty() || !gif_.recording() || !options_.guide) return note_.text();
    recordingMark_.lines = {std::string(recordingMark) + " Alt+R stops the GIF"};
    return recordingMark_;
}

void WindowPlatform::showWindowKeys() {
    std::vector<GuideKey> keys = windowKeyList();
    for (const std::vector<GuideKey>& more : {viewKeyList(), rulerKeyList()})
        keys.insert(keys.end(), more.begin(), more.end());
    note_.show({{"The window's own keys:"}, keys}, Clock::now() + windowKeysTime, true);
    clearTitleNote();  // the list is for the window alone, too long for a title
}

// The view's choices are kept with the settings, unless this run's command line or experiment
// chose the view.
void WindowPlatform::handleViewKey(KeyDownAction::Kind kind) {
    std::string what;
    switch (kind) {
        case KeyDownAction::Kind::toggleView:
            options_.view = !options_.view;
            if (!options_.view) viewClock_ = {};
            what = options_.view ? "wave view on" : "wave view off";
            if (options_.view && !display_.guide().waves) what += ": it shows in the editor and on the pattern";
            break;
        case KeyDownAction::Kind::toggleViewLook:
            options_.viewLook = options_.viewLook == WaveLook::steady ? WaveLook::moving : WaveLook::steady;
            what = options_.viewLook == WaveLook::steady ? "wave view steady" : "wave view moving";
            break;
        case KeyDownAction::Kind::pauseView:
            viewPaused_ = !viewPaused_;
            what = viewPaused_ ? "wave view paused" : "wave view going on";
            break;
        case KeyDownAction::Kind::toggleSources:
            options_.roundSources = !options_.roundSources;
            what = options_.roundSources ? "round sources" : "sources as fans";
            break;
        default:
            return;
    }
    note(what, {what});
    if (viewChosenByRun_) return;
    settings_.keep(
        [view = options_.view, look = options_.viewLook, round = options_.roundSources](WindowOptions& kept) {
            kept.view = view;
            kept.viewLook = look;
            kept.roundSources = round;
        });
}

// The title says that a recording runs, with the guide on or off.
void WindowPlatform::clearTitleNote() {
    display_.setTitleNote(gif_.recording() ? recordingMark : "");
    unshown_ = true;
}

// In the window, which fullscreen leaves in sight, and in the title, which lists of windows show.
void WindowPlatform::note(const std::string& title, const std::vector<std::string>& lines) {
    note_.show({lines, {}}, Clock::now() + noteTime);
    display_.setTitleNote(title);
    unshown_ = true;
}

// A replay this long takes a noticeable moment; the note is shown before it starts, as nothing is
// drawn while it runs.
void WindowPlatform::replayStarting(std::size_t answers) {
    if (answers < noticeableReplayAnswers) return;
    note("stepping back", {"Stepping back..."});
    lastShown_ = {};
    catchingUpSince_.reset();  // the history's command waits for no picture
    showIfDue();
}

// A close or Ctrl+Break ends even a long replay at once; a window uncovered meanwhile is drawn
// again, as it stood.
void WindowPlatform::replayGoesOn() {
    collectEvents();
    throwIfBreak();
    showIfDue();
}

}  // namespace

std::unique_ptr<SessionSource> openWindow(const WindowRequest& request, ScreenshotSaved screenshotSaved) {
    const Environment environment = processEnvironment();
    KeptSettings settings(settingsPath(environment));
    const WindowOptions options = applyRequest(settings.saved(), request);
    // Absolute, so that the note names the folder plainly.
    std::error_code unknown;
    std::filesystem::path screenshots = std::filesystem::absolute(
        request.screenshots ? std::filesystem::path(*request.screenshots) : screenshotsFolder(environment), unknown);
    const bool viewChosenByRun = request.view || request.roundSources || request.viewHidden;
    return std::make_unique<WindowPlatform>(options, viewChosenByRun, std::move(settings), std::move(screenshots),
                                            std::move(screenshotSaved), request.displayLost);
}
