#include "screen/sdl/window_display.h"

#include <cstdlib>

#include "screen/sdl/window_layout.h"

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

SDL_Renderer* createRenderer(SDL_Window* window) {
    // Vsync smooths motion where it exists; pacing never relies on it.
    if (SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC)) return renderer;
    return SDL_CreateRenderer(window, -1, 0);
}

}  // namespace

WindowDisplay::VideoSession::VideoSession() {
    // Nearest-neighbour scaling keeps the picture's pixels sharp at any window size.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    // Switching away from a fullscreen window should leave it as it is.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    const bool userChoseDriver = driverChosenByUser();
    // Without a Wayland display, trying Wayland only makes its library print to stderr.
    if (!userChoseDriver && !std::getenv("WAYLAND_DISPLAY")) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    }
    // The destructor does not run for a constructor that throws, so SDL is shut down here.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) {
        const std::string reason = SDL_GetError();
        SDL_Quit();
        failToOpen("no display available", reason);
    }
    if (drawsNowhere(SDL_GetCurrentVideoDriver()) && !userChoseDriver) {
        SDL_Quit();
        failToOpen("no display available", "no window system found");
    }
}

WindowDisplay::VideoSession::~VideoSession() { SDL_Quit(); }

WindowDisplay::WindowDisplay(const WindowOptions& options) : squarePixels_(options.squarePixels) {
    const PixelSize size = initialWindowSize(options);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_.reset(SDL_CreateWindow(windowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                   size.height, flags));
    if (!window_) failToOpen("cannot open a window");
    SDL_SetWindowMinimumSize(window_.get(), screenWidth, screenHeight);
    renderer_.reset(createRenderer(window_.get()));
    if (!renderer_) failToOpen("cannot draw in the window");
    texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     screenWidth, screenHeight));
    if (!texture_) failToOpen("cannot draw in the window");
    showPointerUnlessFullscreen(window_.get());
    noteDisplayChanged();
    SDL_StartTextInput();
}

void WindowDisplay::show(const PictureCopy& picture) {
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_.get(), nullptr, &pixels, &pitch) == 0) {
        picture.writeArgb(pixels, pitch);
        SDL_UnlockTexture(texture_.get());
    }
    PixelSize output;
    SDL_GetRendererOutputSize(renderer_.get(), &output.width, &output.height);
    const PixelRect rect = pictureRect(output, squarePixels_);
    const SDL_Rect target{rect.x, rect.y, rect.width, rect.height};
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &target);
    SDL_RenderPresent(renderer_.get());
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
