#include "session/scripted_start_platform.h"

#include <gtest/gtest.h>

namespace {

// A backend whose clock stands still at `now`, which adds up the rests it is asked for.
class StillBackend final : public SessionSource {
public:
    explicit StillBackend(double now) : now_(now) {}
    void present(const Picture&) override {}
    double clockSeconds() override { return now_; }
    void rest(double seconds) override { rested += seconds; }
    SessionInput takeInput() override { throw BreakRequested{}; }
    void showSessionGuide(const ScreenGuide&, const std::vector<CommandKey>&) override {}
    double rested = 0;

private:
    double now_;
};

}  // namespace

// A record made in the evening and played in the morning, or across midnight: nothing is waited out,
// and the readings end where the backend's clock stands, then are the backend's.
TEST(ScriptedStart, FeedsTheScriptsClockShiftedToEndAtTheBackendsTime) {
    struct Case {
        const char* name;
        double backendNow;
        const char* script;
        double readAfterFirstKey;
    };
    const Case cases[] = {
        {"a 20 s pause, recorded at 20:00, played at 08:00", 28800, "<clock 72000> x <wait 20> y", 28780},
        {"the pause across the backend's midnight", 10, "<clock 72000> x <wait 20> y", 86390},
        {"no clock in the script", 28800, "x <wait 5>*2 y", 28790},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StillBackend backend(c.backendNow);
        bool played = false;
        ScriptedStartPlatform start(backend, parseKeyScript(c.script, false), {}, [&played] { played = true; });
        EXPECT_EQ(start.takeInput().key, "x");
        EXPECT_DOUBLE_EQ(start.clockSeconds(), c.readAfterFirstKey);
        start.rest(1);
        EXPECT_FALSE(played);
        EXPECT_EQ(start.takeInput().key, "y");
        EXPECT_TRUE(played);
        EXPECT_DOUBLE_EQ(start.clockSeconds(), c.backendNow);
        EXPECT_EQ(backend.rested, 0);
    }
}
