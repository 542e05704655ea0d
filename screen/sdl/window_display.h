// The SDL side of the window: video start-up and shut-down, the window, its renderer and the
// texture the picture is shown through.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "screen/sdl/picture_copy.h"
#include "screen/sdl/window_platform.h"

class WindowDisplay {
public:
    // Throws NoDisplay.
    explicit WindowDisplay(const WindowOptions& options);

    void show(const PictureCopy& picture);
    void toggleFullscreen();
    // The title with a note after it, or alone when the note is empty.
    void setTitleNote(const std::string& note);
    // One refresh of the display the window is on, in seconds.
    [[nodiscard]] double frameSeconds() const { return frameSeconds_; }
    void noteDisplayChanged();

private:
    struct VideoSession {
        VideoSession();
        ~VideoSession();
        VideoSession(const VideoSession&) = delete;
        VideoSession& operator=(const VideoSession&) = delete;
    };
    struct Destroy {
        void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
        void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
        void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    };

    // Declared in the order of creation, so that they are destroyed in reverse.
    VideoSession session_;
    std::unique_ptr<SDL_Window, Destroy> window_;
    std::unique_ptr<SDL_Renderer, Destroy> renderer_;
    std::unique_ptr<SDL_Texture, Destroy> texture_;
    bool squarePixels_ = false;
    double frameSeconds_ = 1.0 / 60.0;
};
