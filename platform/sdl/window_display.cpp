#include "platform/sdl/window_display.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/sdl/key_translation.h"
#include "platform/window/changed_boxes.h"
#include "platform/window/guide_strip.h"
#include "platform/window/picture_scaler.h"
#include "platform/window/user_folders.h"
#include "platform/window/view_marks_drawing.h"
#include "platform/window/window_layout.h"

namespace {

constexpr const char* programName = "wave-simulator";
constexpr const char* windowTitle = "Wave simulator";
constexpr int assumedRefreshRate = 60;

[[noreturn]] void failToOpen(const std::string& what, const std::string& reason = SDL_GetError()) {
    throw NoDisplay(std::string(programName) + ": " + what + " (SDL: " + reason +
                    "); use --play SCRIPT to run without a window");
}

// Drivers that draw nowhere visible: SDL falls back to them when no window system answers, but
// the user gets a window only if one was asked for by name.
bool drawsNowhere(const char* driver) {
    const std::string name = driver ? driver : "";
    return name == "offscreen" || name == "dummy" || name == "evdev";
}

bool driverChosenByUser() {
    const char* chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    return chosen && *chosen;
}

// Xlib converts a title through the C library's character locale, which is "C" unless the program
// chose another; there a dash beyond ASCII would be dropped with the whole title.
std::string titleSeparator() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool asciiOnly = driver && std::string(driver) == "x11" && MB_CUR_MAX == 1;
    return asciiOnly ? " - " : " \xE2\x80\x94 ";
}

bool isFullscreen(SDL_Window* window) {
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void showPointerUnlessFullscreen(SDL_Window* window) {
    SDL_ShowCursor(isFullscreen(window) ? SDL_DISABLE : SDL_ENABLE);
}

// The X library reads the locale's compose table, which dead keys and the compose key need, each
// time the window opens its input method, about 9 ms on the development machine. Given a
// folder of the user's own that no one else may write to, it keeps what it read there and maps it
// at later starts. It keeps nothing for root, so root gets no folder. The program's own
// environment only.
void keepComposeTables() {
    if (geteuid() == 0) return;
    const std::filesystem::path folder = composeCacheFolder(processEnvironment());
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) return;
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    if (!error) setenv("XCOMPOSECACHE", folder.c_str(), 0);
}

}  // namespace

WindowDisplay::VideoSession::VideoSession() {
    // The picture is scaled by our own code into the window's own pixels: without a graphics
    // processor, drawing through OpenGL costs half a core at the display rate.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SIGINT, SIGTERM and SIGHUP are the window's own (QuitSignals), so that they wake its waits.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Switching away from a fullscreen window should leave it as it is.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    const bool userChoseDriver = driverChosenByUser();
    // Without a Wayland display, trying Wayland only makes its library print to stderr.
    if (!userChoseDriver && !std::getenv("WAYLAND_DISPLAY")) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    }
    // SDL_Init asks the session bus for input methods and the screen saver; with no session bus
    // named, D-Bus would start a process to look for one (about 6 ms), which could find no input
    // method anyway. The program's own environment only: nothing it starts needs the bus.
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    if (!std::getenv("XCOMPOSECACHE")) keepComposeTables();
    // The video subsystem alone (with its events): the window uses no SDL timer, audio or input
    // device other than the keyboard. The destructor does not run for a constructor that throws,
    // so SDL is shut down here.
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        const std::string reason = SDL_GetError();
        SDL_Quit();
        failToOpen("no display available", reason);
    }
    if (drawsNowhere(SDL_GetCurrentVideoDriver()) && !userChoseDriver) {
        SDL_Quit();
        failToOpen("no display available", "no window system found");
    }
}

WindowDisplay::VideoSession::~VideoSession() {
    if (!abandoned) SDL_Quit();
}

WindowDisplay::WindowDisplay(const WindowOptions& options)
    : options_(options),
      content_{.guideOn = options.guide,
               .windowKeys = windowKeyList(),
               .windowKeysKey = windowKeysKey(),
               .viewKeys = viewKeyList()} {
    SDL_Rect& usable = usable_;
    SDL_GetDisplayUsableBounds(0, &usable);
    const PixelSize size = initialGuidedWindowSize(options, content_.guideOn, {usable.w, usable.h});
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_.reset(SDL_CreateWindow(windowTitle, usable.x + (usable.w - size.width) / 2,
                                   usable.y + (usable.h - size.height) / 2, size.width, size.height, flags));
    if (!window_) failToOpen("cannot open a window");
    SDL_SetWindowMinimumSize(window_.get(), screenWidth, screenHeight);
    fitFrameOnDisplay();
    if (!SDL_GetWindowSurface(window_.get())) failToOpen("cannot draw in the window");
    showPointerUnlessFullscreen(window_.get());
    noteDisplayChanged();
    SDL_StartTextInput();
}

// Where only the picture changed since the window was last drawn, and the window's own pixels
// still hold that drawing, only the window's pixels that show changed picture pixels, or pixels
// whose colour changed, are drawn and sent: a screen that changes little (the closing title's
// letters, the 3D view's background) costs little, and the guide is not drawn again.
void WindowDisplay::show(const StoredPicture& picture, Scaling scaling, const NoteText& note,
                         const std::optional<ViewShown>& view) {
    SDL_Surface* surface = SDL_GetWindowSurface(window_.get());  // a new one after a resize
    if (!surface) return;
    const PixelSize size{surface->w, surface->h};
    const Uint32 format = surface->format->format;
    const bool direct = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
    if (!direct) staging_.resize(static_cast<std::size_t>(size.width * size.height));
    content_.note = note;
    content_.viewLegend = view ? view->legend : std::string();
    // Laying the guide out takes longer than drawing a screen that changes little (the closing
    // title's letters at every frame), so it is laid out again only when what it shows changes.
    if (!fittedFor_ || fittedFor_->size != size || fittedFor_->content != content_) {
        fitted_ = fitGuide(size, options_.squarePixels, content_);
        fittedFor_ = FittedFor{size, content_};
    }
    const FittedGuide& guide = fitted_;
    const PixelRect& area = guide.layout.picture;
    if (view) view->layer.render(view->waves, view->style, view->seconds, {area.width, area.height});
    const bool viewChanged = view && view->layer.takeChanged();
    // The guide never covers the picture: with its rows the same, only the picture's pixels changed.
    const Drawn drawn{surface,          size.width, size.height,  scaling,   content_.guideOn,
                      view.has_value(), ruler_,     guide.layout, guide.rows};
    const bool samePlace = direct && drawn_ && *drawn_ == drawn && picture.mode == shown_.mode;
    const bool onlyPixels = samePlace && picture.palette == shown_.palette;
    // The view and the ruler cover the picture's area: it is drawn whole, or not at all.
    const bool wholeArea = view || ruler_;
    if (onlyPixels && wholeArea && !viewChanged && (!view || view->marks == marksShown_) &&
        samePixels(picture.pixels, shown_.pixels))
        return;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
    const ScaledTarget target{direct ? static_cast<std::uint32_t*>(surface->pixels) : staging_.data(),
                              direct ? surface->pitch : size.width * 4, size, area};
    const auto drawView = [&] {
        writeViewComposed(picture.view(), scaling, target, view->layer.frame(), view->style.look, view->waves.place);
        writeViewMarks(view->marks, target);
    };
    if (onlyPixels && wholeArea) {
        if (view) {
            drawView();
        } else {
            writeScaledBoxes(picture.view(), scaling, target, {{0, 0, screenWidth, screenHeight}});
        }
        drawRulerOver(target);
        SDL_Rect rect{area.x, area.y, area.width, area.height};
        SDL_UpdateWindowSurfaceRects(window_.get(), &rect, 1);
    } else if (samePlace && !wholeArea) {
        drawChangedBoxes(picture, target);
    } else {
        writeScaled(picture.view(), scaling, target);
        if (view) drawView();
        drawRulerOver(target);
        drawGuide(target, guide);
        if (!direct) {
            SDL_ConvertPixels(size.width, size.height, SDL_PIXELFORMAT_ARGB8888, staging_.data(), target.pitchBytes,
                              format, surface->pixels, surface->pitch);
        }
        SDL_UpdateWindowSurface(window_.get());
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    drawn_ = drawn;
    shown_.update(picture.view());
    marksShown_ = view ? view->marks : std::vector<ViewMark>{};
}

// A change of colours alone is drawn wherever those colours are: the 3D view's background, a
// quarter of the picture or more, steps at every poll. Shown at every other display frame, and at
// fewer on a picture larger than the default window's, it looks much the same at a fraction of the
// cost, which grows with the picture's area.
int WindowDisplay::framesBeforeShowing(const StoredPicture& picture) const {
    const bool coloursAlone = drawn_ && picture.mode == shown_.mode && picture.palette != shown_.palette &&
                              samePixels(picture.pixels, shown_.pixels);
    if (!coloursAlone) return 1;
    // Three frames at 1440 x 1080 (fullscreen on 1920 x 1080 beside the guide), two at 960 x 720.
    constexpr double pixelsAFrame = 540000;
    const PixelRect& area = fitted_.layout.picture;
    return std::max(2, static_cast<int>(std::ceil(double(area.width) * double(area.height) / pixelsAFrame)));
}

void WindowDisplay::drawChangedBoxes(const StoredPicture& picture, const ScaledTarget& target) {
    std::vector<SDL_Rect> rects;
    const auto boxes = changedBoxes(picture.pixels, shown_.pixels, recolouredIndices(picture.view(), shown_.view()));
    for (const PixelRect& written : writeScaledBoxes(picture.view(), drawn_->scaling, target, boxes)) {
        rects.push_back({written.x, written.y, written.width, written.height});
    }
    if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window_.get(), rects.data(), static_cast<int>(rects.size()));
}

void WindowDisplay::drawRulerOver(const ScaledTarget& target) const {
    if (ruler_) drawRuler(target, {ruler_->from.x, ruler_->from.y, ruler_->to.x, ruler_->to.y});
}

SDL_Point WindowDisplay::toOutput(int x, int y) const {
    int width = 0, height = 0, pixelsWide = 0, pixelsHigh = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    SDL_GetWindowSizeInPixels(window_.get(), &pixelsWide, &pixelsHigh);
    if (width <= 0 || height <= 0) return {x, y};
    return {x * pixelsWide / width, y * pixelsHigh / height};
}

bool WindowDisplay::fullscreen() const {
    return isFullscreen(window_.get());
}

void WindowDisplay::fitFrameOnDisplay() {
    if (frameFitted_ || isFullscreen(window_.get())) return;
    int top = 0, left = 0, bottom = 0, right = 0;
    if (SDL_GetWindowBordersSize(window_.get(), &top, &left, &bottom, &right) != 0) {
        frameFitted_ = true;  // this window system tells nothing of frames
        return;
    }
    if (top + left + bottom + right == 0) return;  // not known yet
    frameFitted_ = true;
    const SDL_Rect& usable = usable_;
    int width = 0, height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    if (width + left + right <= usable.w && height + top + bottom <= usable.h) return;
    const PixelSize size =
        initialGuidedWindowSize(options_, content_.guideOn, {usable.w - left - right, usable.h - top - bottom});
    SDL_SetWindowSize(window_.get(), size.width, size.height);
    SDL_SetWindowPosition(window_.get(), usable.x + left + (usable.w - left - right - size.width) / 2,
                          usable.y + top + (usable.h - top - bottom - size.height) / 2);
}

void WindowDisplay::setGuide(const ScreenGuide& guide, const std::vector<CommandKey>& commands) {
    content_.guide = guide;
    content_.historyKeys.clear();
    for (const CommandKey& command : commands) content_.historyKeys.push_back({command.label, command.action, {}});
    commands_ = commands;
}

void WindowDisplay::toggleFullscreen() {
    SDL_SetWindowFullscreen(window_.get(), isFullscreen(window_.get()) ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    showPointerUnlessFullscreen(window_.get());
    noteDisplayChanged();
}

void WindowDisplay::setTitleNote(const std::string& note) {
    const std::string title = note.empty() ? windowTitle : windowTitle + titleSeparator() + note;
    SDL_SetWindowTitle(window_.get(), title.c_str());
}

void WindowDisplay::noteDisplayChanged() {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_.get());
    const bool known = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0;
    frameSeconds_ = 1.0 / (known ? mode.refresh_rate : assumedRefreshRate);
}
