#include "session/session_stack.h"

#include <gtest/gtest.h>

#include <string>

#include "program/run_program.h"
#include "tests/support/recording_platform.h"
#include "tests/support/run_to_the_end.h"

namespace {

// A backend's own filter, which counts the pictures it is shown.
class PictureCounter final : public PlatformFilter {
public:
    using PlatformFilter::PlatformFilter;
    void present(const Picture& visible) override {
        ++shown;
        inner_.present(visible);
    }
    int shown = 0;
};

StoredPicture lastPicture(const std::string& script) {
    RecordingPlatform headless(script);
    SessionStack session(headless, {});
    untilBreak([&] { session.history().run(runProgramOrRest); });
    return headless.shown;
}

}  // namespace

// Every part in its place: the start script's keys come first and are where stepping back stops, the
// record follows the history's steps, and the backend's filter sees what is shown.
TEST(SessionStack, EachPartDoesItsJobInItsPlace) {
    RecordingPlatform headless("<right> <undo>*3 <left>");
    KeyScriptRecorder recorder("test", 0);
    double seconds = 0;
    std::optional<PictureCounter> counter;
    SessionStack session(
        headless, {.startScript = parseKeyScript("x", false),
                   .recorder = &recorder,
                   .save = [] {},
                   .seconds = [&seconds] { return seconds += 0.01; },
                   .backendFilter = [&counter](SessionSource& below) -> Platform& { return counter.emplace(below); }});
    EXPECT_THROW(session.history().run(runProgramOrRest), BreakRequested);
    EXPECT_TRUE(headless.shown.matches(lastPicture("x <left>").view()));
    const std::string record = recorder.text();
    EXPECT_EQ(record.find("<right>"), std::string::npos) << record;
    EXPECT_TRUE(lastPicture(record).matches(headless.shown.view())) << record;
    ASSERT_TRUE(counter.has_value());
    EXPECT_GT(counter->shown, 0);
}
