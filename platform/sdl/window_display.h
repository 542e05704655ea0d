// The SDL side of the window: video start-up and shut-down, the window, and the window's own
// pixels that the picture is scaled into.
#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/clock.h"
#include "platform/window/guide_strip.h"
#include "platform/window/ruler_drawing.h"
#include "platform/window/view_layer.h"
#include "platform/window/window_note.h"
#include "platform/window/window_options.h"
#include "pointer/picture_ruler.h"
#include "screen/screen_guide.h"
#include "screen/stored_picture.h"
#include "session/session_source.h"
#include "waveview/view_marks.h"

// The wave view as the window is to show it at the next drawing.
struct ViewShown {
    ViewLayer& layer;
    const GuideWaveSet& waves;
    WaveViewStyle style;
    double seconds;      // on the view's clock
    std::string legend;  // what its colours mean, for the guide
    std::vector<ViewMark> marks;
};

class WindowDisplay {
public:
    // Throws NoDisplay.
    explicit WindowDisplay(const WindowOptions& options);

    // The picture scaled into the window, the guide and the note beside it; where only some of the
    // picture's pixels or colours changed since the drawing before, only the tiles that hold them.
    // With the view, the picture's area is drawn again where the picture or the view changed, and not
    // at all where neither did.
    void show(const StoredPicture& picture, Scaling scaling, const NoteText& note,
              const std::optional<ViewShown>& view = std::nullopt);
    // Display frames from the last drawing to the next for this picture: more than one where it
    // differs from the one last drawn in its colours alone.
    [[nodiscard]] int framesBeforeShowing(const StoredPicture& picture) const;
    // After the window system may have lost the window's pixels.
    void drawWholeNext() { drawn_.reset(); }
    void toggleFullscreen();
    void setGuide(const ScreenGuide& guide, const std::vector<CommandKey>& commands);
    // The probe's line of the guide, "" for none.
    void setProbe(const std::string& probe) { content_.probe = probe; }
    // The ruler drawn over the picture and the view, none for none.
    void setRuler(const std::optional<RulerEnds>& ruler) { ruler_ = ruler; }
    [[nodiscard]] const std::string& probe() const { return content_.probe; }
    [[nodiscard]] const std::optional<RulerEnds>& ruler() const { return ruler_; }
    // The picture and the guide strip as last shown, in the window's own pixels.
    [[nodiscard]] const FittedGuide& shownLayout() const { return fitted_; }
    [[nodiscard]] const ScreenGuide& guide() const { return content_.guide; }
    // Beside the guide's keys, listed after them.
    [[nodiscard]] const std::vector<CommandKey>& commands() const { return commands_; }
    // A mouse's place in the window, in the window's own pixels.
    [[nodiscard]] SDL_Point toOutput(int x, int y) const;
    void toggleGuide() { content_.guideOn = !content_.guideOn; }
    [[nodiscard]] bool fullscreen() const;
    [[nodiscard]] SDL_Window* window() const { return window_.get(); }
    // The window with the frame a window manager adds must fit the display's usable area too; the
    // frame is known only some time after the window appears, so this is called on window events
    // until it is, and then acts once.
    void fitFrameOnDisplay();
    // The title with a note after it, or alone when the note is empty.
    void setTitleNote(const std::string& note);
    // One refresh of the display the window is on, in seconds.
    [[nodiscard]] double frameSeconds() const { return frameSeconds_; }
    void noteDisplayChanged();
    // The display has gone: nothing of the window or the video system is closed, as SDL would
    // wait for the display's answers, and the process ends soon after.
    void abandon() {
        static_cast<void>(window_.release());
        session_.abandoned = true;
    }

private:
    struct VideoSession {
        VideoSession();
        ~VideoSession();
        VideoSession(const VideoSession&) = delete;
        VideoSession& operator=(const VideoSession&) = delete;
        bool abandoned = false;
    };
    // What a drawing of the window depends on besides the picture.
    struct Drawn {
        SDL_Surface* surface;
        int width, height;
        Scaling scaling;
        bool guideOn;
        bool viewOn;
        std::optional<RulerEnds> ruler;
        GuideLayout layout;
        std::vector<std::vector<GuideRow>> rows;  // of each panel, the note's among them
        friend bool operator==(const Drawn&, const Drawn&) = default;
    };
    void drawChangedBoxes(const StoredPicture& picture, const ScaledTarget& target);
    void drawRulerOver(const ScaledTarget& target) const;

    struct Destroy {
        void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
    };

    // Declared in the order of creation, so that they are destroyed in reverse.
    VideoSession session_;
    std::unique_ptr<SDL_Window, Destroy> window_;
    std::vector<std::uint32_t> staging_;  // for windows whose pixels are not 0xXXRRGGBB words
    WindowOptions options_;
    SDL_Rect usable_{0, 0, 1 << 14, 1 << 14};  // the display's area less panels and docks
    bool frameFitted_ = false;
    // What goes beside the picture; the note is the one given to each show().
    GuideContent content_;
    std::vector<CommandKey> commands_;
    std::optional<RulerEnds> ruler_;
    FittedGuide fitted_;
    struct FittedFor {
        PixelSize size;
        GuideContent content;
    };
    std::optional<FittedFor> fittedFor_;  // what fitted_ was laid out for
    double frameSeconds_ = displayFrameSeconds;
    // The last drawing, when the window's pixels still hold it whole.
    std::optional<Drawn> drawn_;
    StoredPicture shown_;
    std::vector<ViewMark> marksShown_;
};
