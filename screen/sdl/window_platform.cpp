#include "screen/sdl/window_platform.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "screen/gif/gif_file.h"
#include "screen/png/picture_png.h"
#include "screen/key_vocabulary.h"
#include "screen/sdl/key_translation.h"
#include "screen/sdl/local_time.h"
#include "screen/sdl/picture_copy.h"
#include "screen/sdl/screenshot_name.h"
#include "screen/sdl/window_display.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto titleNoteTime = std::chrono::seconds(3);

// Keys go to a queue of our own, filled in event order, so that none is lost or reordered however
// long the program takes between polls. Pictures are shown at most once per display refresh; one
// held back is shown by the next call that finds it due, and every wait wakes for it.
class WindowPlatform final : public Platform {
public:
    WindowPlatform(const WindowOptions& options, ScreenshotSaved screenshotSaved)
        : display_(options), screenshotSaved_(std::move(screenshotSaved)) {}
    ~WindowPlatform() override;

    void present(const Picture& visible) override;
    KeyText takeKey() override;
    double clockSeconds() override { return secondsOfDay(localTimeNow()); }
    void rest(double seconds) override;
    void showGuide(const ScreenGuide& guide) override;

private:
    [[nodiscard]] Clock::duration frame() const;
    void waitUntil(Clock::time_point deadline, bool untilKey);
    void drainEvents();
    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void handleKeyDown(const SDL_KeyboardEvent& event);
    void flushKeypadKey();
    void showIfDue();
    void throwIfBreak() const;
    void saveScreenshot();
    void toggleGif();
    void finishGif();
    void noteInTitle(const std::string& note);
    void clearTitleNoteIfDue();

    WindowDisplay display_;
    PictureCopy latest_;
    bool unshown_ = true;
    Clock::time_point lastShown_{};
    std::deque<KeyText> keys_;
    // A keypad key whose meaning waits on the next event: with Num Lock on, its digit follows as
    // text and the key itself must not arrive as well.
    std::optional<KeyText> keypadKey_;
    bool breakRequested_ = false;
    std::optional<Clock::time_point> titleNoteEnds_;
    ScreenshotSaved screenshotSaved_;
    // The recording Alt+R started, if one runs.
    std::unique_ptr<GifFile> gif_;
    std::string gifName_;
    Clock::time_point gifStart_{};
    // Set by a key the window keeps for itself, whose character must not reach the program.
    bool dropText_ = false;
};

WindowPlatform::~WindowPlatform() {
    // Closing the window or Ctrl+Break ends a recording as a whole GIF.
    try {
        finishGif();
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "wave-simulator: %s\n", error.what());
    }
}

void WindowPlatform::present(const Picture& visible) {
    // Taken before the events are read, so that a screenshot among them shows this picture: the
    // one a replay of the keys taken so far shows.
    if (!latest_.matches(visible)) {
        latest_.take(visible);
        unshown_ = true;
        if (gif_) gif_->picture(latest_.view(), std::chrono::duration<double>(Clock::now() - gifStart_).count());
    }
    drainEvents();
    showIfDue();
}

KeyText WindowPlatform::takeKey() {
    drainEvents();
    // With nothing typed, waiting until the next frame paces the program's polling loop at the
    // display: a loop that redraws each time is shown once per frame, one that does not sleeps.
    const Clock::time_point now = Clock::now();
    const Clock::time_point nextFrame = lastShown_ + frame();
    waitUntil(nextFrame > now ? nextFrame : now + frame(), true);
    if (keys_.empty()) return {};
    KeyText key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

void WindowPlatform::rest(double seconds) {
    drainEvents();
    constexpr double longestRest = 24 * 60 * 60;  // keeps the deadline within the clock's range
    const auto wait = std::chrono::duration<double>(seconds > 0 ? std::min(seconds, longestRest) : 0.0);
    waitUntil(Clock::now() + std::chrono::duration_cast<Clock::duration>(wait), false);
}

void WindowPlatform::showGuide(const ScreenGuide& guide) {
    display_.setGuide(guide);
    unshown_ = true;
}

Clock::duration WindowPlatform::frame() const {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(display_.frameSeconds()));
}

void WindowPlatform::waitUntil(Clock::time_point deadline, bool untilKey) {
    for (;;) {
        throwIfBreak();
        showIfDue();
        clearTitleNoteIfDue();
        if (untilKey && !keys_.empty()) return;
        const Clock::time_point now = Clock::now();
        if (now >= deadline) return;
        Clock::time_point wake = deadline;
        if (unshown_) wake = std::min(wake, lastShown_ + frame());
        if (titleNoteEnds_) wake = std::min(wake, *titleNoteEnds_);
        const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(wake - now).count();
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(std::clamp<long long>(milliseconds, 1, 1000))) != 0) {
            handleEvent(event);
            drainEvents();
        }
    }
}

void WindowPlatform::drainEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) handleEvent(event);
    flushKeypadKey();
}

void WindowPlatform::handleEvent(const SDL_Event& event) {
    if (event.type == SDL_TEXTINPUT) {
        keypadKey_.reset();
        if (std::exchange(dropText_, false)) return;
        for (char code : utf8ToCodePage437(event.text.text)) keys_.push_back(KeyText(1, code));
        return;
    }
    flushKeypadKey();
    switch (event.type) {
        case SDL_QUIT: breakRequested_ = true; break;
        case SDL_WINDOWEVENT: handleWindowEvent(event.window); break;
        case SDL_KEYDOWN: handleKeyDown(event.key); break;
        default: break;
    }
}

void WindowPlatform::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_CLOSE: breakRequested_ = true; break;
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            display_.noteDisplayChanged();
            unshown_ = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED: unshown_ = true; break;
        default: break;
    }
}

void WindowPlatform::handleKeyDown(const SDL_KeyboardEvent& event) {
    const KeyDownAction action = translateKeyDown(event.keysym);
    // Alt+R and Alt+G may come as text as well, which the program must not see.
    dropText_ = action.kind == KeyDownAction::Kind::toggleGif || action.kind == KeyDownAction::Kind::toggleGuide;
    switch (action.kind) {
        case KeyDownAction::Kind::none: break;
        case KeyDownAction::Kind::key: keys_.push_back(action.key); break;
        case KeyDownAction::Kind::keypadKey: keypadKey_ = action.key; break;
        case KeyDownAction::Kind::toggleFullscreen:
            if (event.repeat == 0) display_.toggleFullscreen();
            break;
        case KeyDownAction::Kind::toggleGuide:
            if (event.repeat == 0) {
                display_.toggleGuide();
                unshown_ = true;
            }
            break;
        case KeyDownAction::Kind::saveScreenshot:
            if (event.repeat == 0) saveScreenshot();
            break;
        case KeyDownAction::Kind::toggleGif:
            if (event.repeat == 0) toggleGif();
            break;
        case KeyDownAction::Kind::breakProgram: breakRequested_ = true; break;
    }
}

void WindowPlatform::flushKeypadKey() {
    if (!keypadKey_) return;
    keys_.push_back(std::move(*keypadKey_));
    keypadKey_.reset();
}

void WindowPlatform::showIfDue() {
    const Clock::time_point now = Clock::now();
    if (!unshown_ || now < lastShown_ + frame()) return;
    display_.show(latest_);
    lastShown_ = now;
    unshown_ = false;
}

void WindowPlatform::throwIfBreak() const {
    if (breakRequested_) throw BreakRequested{};
}

void WindowPlatform::saveScreenshot() {
    const std::string name = screenshotName(localTimeNow().calendar, [](const std::string& candidate) {
        std::error_code unreadable;  // a name that cannot be checked is tried, and the write reports why
        return std::filesystem::exists(candidate, unreadable);
    });
    try {
        writePicturePng(latest_.view(), name);
        noteInTitle("saved " + name);
    } catch (const std::runtime_error& error) {
        noteInTitle(std::string("screenshot not saved: ") + error.what());
        return;
    }
    if (screenshotSaved_) screenshotSaved_(std::filesystem::path(name).stem().string());
}

void WindowPlatform::toggleGif() {
    if (gif_) {
        const std::string name = gifName_;
        try {
            finishGif();
            noteInTitle("saved " + name);
        } catch (const std::runtime_error& error) {
            noteInTitle(std::string("GIF not saved: ") + error.what());
        }
        return;
    }
    const std::string png = screenshotName(localTimeNow().calendar, [](const std::string& candidate) {
        std::error_code unreadable;
        return std::filesystem::exists(std::filesystem::path(candidate).replace_extension(".gif"), unreadable);
    });
    const std::string name = std::filesystem::path(png).replace_extension(".gif").string();
    try {
        gif_ = std::make_unique<GifFile>(name, 1);
        gifName_ = name;
        gifStart_ = Clock::now();
        gif_->picture(latest_.view(), 0);
        noteInTitle("recording " + name + " (Alt+R stops)");
    } catch (const std::runtime_error& error) {
        gif_.reset();
        noteInTitle(std::string("GIF not started: ") + error.what());
    }
}

void WindowPlatform::finishGif() {
    if (!gif_) return;
    const std::unique_ptr<GifFile> gif = std::move(gif_);
    gif->finish(std::chrono::duration<double>(Clock::now() - gifStart_).count());
}

void WindowPlatform::noteInTitle(const std::string& note) {
    display_.setTitleNote(note);
    titleNoteEnds_ = Clock::now() + titleNoteTime;
}

void WindowPlatform::clearTitleNoteIfDue() {
    if (!titleNoteEnds_ || Clock::now() < *titleNoteEnds_) return;
    display_.setTitleNote({});
    titleNoteEnds_.reset();
}

}  // namespace

std::unique_ptr<Platform> openWindow(const WindowOptions& options, ScreenshotSaved screenshotSaved) {
    return std::make_unique<WindowPlatform>(options, std::move(screenshotSaved));
}
