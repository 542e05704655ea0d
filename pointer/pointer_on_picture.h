// What a backend keeps of the pointer: the translation into keys, where the pointer was last, the
// picture it was last given, and the probe's line that follows from them. The window and the
// browser page hand it their events, already mapped onto the picture, and send the keys it gives.
//
// A gesture is one step for the session's history (KeyFacts in session/session_source.h): a press
// with its drag, or a burst of wheel notches, sends its later keys marked as going with the key
// before them.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "pointer/pointer_keys.h"
#include "screen/guide_waves.h"
#include "screen/picture.h"
#include "waveview/view_marks.h"
#include "waveview/wave_view.h"

// Seconds between two wheel events of one burst.
inline constexpr double wheelBurstGap = 0.5;

struct PointerSent {
    std::vector<KeyText> keys;
    bool firstContinues = false;  // the first key goes with the gesture's keys sent before it

    // Whether keys[i] belongs to the step of the key sent before it.
    [[nodiscard]] bool continues(std::size_t i) const { return i > 0 || firstContinues; }
};

// One event of the backend's, already mapped onto the picture.
// The wave view on show, that the probe reads instead of the picture while it shows. frame is the
// view as last drawn; loudest its loudestAmplitude in the steady look.
struct ProbedView {
    std::vector<GuideWave> waves;
    WaveViewStyle style;
    const WaveViewFrame* frame = nullptr;  // must stay where it is until the next view or none
    double loudest = 0;
};
// The view just drawn, as the probe reads it.
[[nodiscard]] ProbedView probedView(const std::vector<GuideWave>& waves, WaveViewStyle style,
                                    const WaveViewFrame& frame);

struct PointerEvent {
    enum class Kind { moved, pressed, released, wheel };
    Kind kind = Kind::moved;
    PicturePoint at{};
    bool buttonHeld = false;  // moved: a drag
    double up = 0, right = 0;
    double seconds = 0;            // when: a wheel's, a press's and a release's
    PointerModifiers modifiers{};  // wheel: its notches and modifiers, as wheel() takes them
};

class PointerOnPicture {
public:
    // Each returns the keys to send the program.
    [[nodiscard]] PointerSent moved(PicturePoint at, bool buttonHeld);
    // seconds: when, on any clock of the backend's, for telling a tap from a touch held.
    [[nodiscard]] PointerSent pressed(PicturePoint at, double seconds = 0);
    [[nodiscard]] PointerSent released(double seconds = 0);
    // seconds: when, on any clock of the backend's, for telling bursts apart.
    [[nodiscard]] PointerSent wheel(double up, double right, PointerModifiers modifiers, double seconds);
    // Any of the above.
    [[nodiscard]] PointerSent act(const PointerEvent& event);

    // Where the wave will stand is known only from the guide and our own keys. An event that comes
    // while other keys wait, or while the program is elsewhere than at the backend's poll (a
    // script typed first, the history taking the program back), is kept until the program has
    // acted on all that came before it. Kept events go in groups, each waiting behind the keys
    // not ours that came before it: startGroup when such keys have come since the last one kept.
    void hold(const PointerEvent& event, bool startGroup);
    // The first group kept, acted on now that everything before it has been: the keys to send, in
    // order, an event's at a time.
    [[nodiscard]] std::vector<PointerSent> actOnHeld();
    // The pointer has left: no place, no probe, no marks.
    void gone() { at_ = {-1, -1}; }
    // Where the pointer now is on the picture, when the picture moved under it: no gesture.
    void placed(PicturePoint at) { at_ = at; }

    void showGuide(const ScreenGuide& guide) { keys_.showGuide(guide); }
    // The picture on show; it must stay where it is until the next one.
    void picture(const Picture& shown) { picture_.emplace(shown); }
    // The view on show, or none.
    void view(std::optional<ProbedView> shown) { view_ = std::move(shown); }
    void polled() { keys_.polled(); }
    // The program takes a key, ours or another's, marked at sending as going with the key before
    // it or not: whether it does. A key of ours does only when it follows another of ours, so a key
    // typed amid a gesture keeps its own step and the rest of the gesture starts another.
    [[nodiscard]] bool took(bool ours, bool marked);

    [[nodiscard]] PointerShape shape() const { return keys_.shape(at_); }
    // The probe's line if it differs from the one last given ("" for none).
    [[nodiscard]] std::optional<std::string> newProbe();
    // The marks on a view of these waves while the pointer is on the picture (view_readings.h),
    // none while it is elsewhere or gone.
    [[nodiscard]] std::vector<ViewMark> viewMarks(const std::vector<GuideWave>& waves, bool roundSources) const;
    // On the view last given; none without one.
    [[nodiscard]] std::vector<ViewMark> viewMarks() const;

private:
    // Whether the move at the group's end is the first since its press to leave a tap's reach.
    [[nodiscard]] bool leavesTapReach(const std::vector<PointerEvent>& group) const;
    enum class Gesture { none, press, wheel };

    PointerSent inGesture(Gesture gesture, std::vector<KeyText> keys);

    PointerKeys keys_;
    std::deque<std::vector<PointerEvent>> held_;
    PicturePoint at_{-1, -1};
    std::optional<Picture> picture_;
    std::optional<ProbedView> view_;
    std::string probe_;
    Gesture gesture_ = Gesture::none;
    bool gestureSent_ = false;  // the gesture going on has sent a key
    double lastWheel_ = 0;
    bool lastTakenOurs_ = false;
};
