#include "program/reopening_keys.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "program/run_program.h"
#include "session/history_platform.h"
#include "tests/support/guide_history.h"
#include "tests/support/recording_platform.h"
#include "tests/support/run_to_the_end.h"
#include "tests/support/wave_sets.h"

namespace {

// Asks the program at every poll for the keys that reopen it, so that the last answer is the one
// for where the script left it; below the session's history too, which takes a command for no key.
class AskingAtEachPoll final : public SessionFilter {
public:
    AskingAtEachPoll(SessionSource& inner, const ReopenableProgram& program)
        : SessionFilter(inner), program_(program) {}
    SessionInput takeInput() override {
        keys = program_.keysReopening();
        return inner_.takeInput();
    }
    std::optional<std::string> keys;

private:
    const ReopenableProgram& program_;
};

struct Stand {
    std::optional<std::string> keys;  // those that reopen it
    StoredPicture picture;
    ScreenGuide guide;
};

// Where the script leaves a run, which ends at the poll after its last key.
Stand standAfter(const std::string& script) {
    RecordingPlatform recording(script);
    ReopenableProgram program;
    AskingAtEachPoll asking(recording, program);
    GuideHistory guides(asking);
    EXPECT_FALSE(untilBreak([&] { program.run(guides); }));
    EXPECT_FALSE(program.keysReopening().has_value()) << "the run is over";
    return {asking.keys, recording.shown, guides.latest()};
}

// The page packs a link's keys as raw deflate at zlib's level 9 (pako's deflateRaw, whose output
// is zlib's), in base64url without padding: this is that address's fragment's length.
std::size_t packedFragmentLength(const std::string& script) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::vector<unsigned char> packed(deflateBound(&stream, script.size()));
    stream.next_in = reinterpret_cast<unsigned char*>(const_cast<char*>(script.data()));
    stream.avail_in = static_cast<uInt>(script.size());
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    const std::size_t bytes = stream.total_out;
    deflateEnd(&stream);
    return std::string("#zkeys=").size() + (bytes * 4 + 2) / 3;
}

}  // namespace

TEST(ReopeningKeys, AFreshRunOnThemStandsWhereTheSessionStood) {
    struct Case {
        const char* name;
        std::string session;
    };
    std::string fullTest = "x";
    for (int wave = 1; wave < 25; ++wave) fullTest += " <space> y <right>*" + std::to_string(wave % 7 + 1) + " .";
    const std::string threeTests =
        "x <space> y <right>*7 m*3 <esc> a b n <left>*4 . <space> y <up>*9 v*3 z <esc> a b n <right>*2 <space> y "
        "<down>*30 ,*5 <space> y b*7 <left>*3 <right>*3 z*2";
    const Case cases[] = {
        {"the opening title", ""},
        {"the editor of a third test, waves taken back and forth", threeTests},
        {"its help", threeTests + " ?"},
        {"its question whether to add a wave", threeTests + " <space>"},
        {"the note that a test holds no more", fullTest + " <space>"},
        {"the pattern of a second test", "x <esc> a b n <space> y <right>*5 n*4 <esc>"},
        {"its colour key", "x <esc> a b n <space> y <right>*5 n*4 <esc> a"},
        {"the menu after it", "x <esc> a b n <space> y <right>*5 n*4 <esc> a b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Stand session = standAfter(c.session);
        ASSERT_TRUE(session.keys.has_value());
        const Stand reopened = standAfter(*session.keys);
        EXPECT_EQ(reopened.guide, session.guide) << *session.keys;
        EXPECT_EQ(reopened.picture.mode, session.picture.mode);
        EXPECT_EQ(reopened.picture.pixels, session.picture.pixels) << *session.keys;
        EXPECT_EQ(reopened.picture.palette, session.picture.palette);
        EXPECT_EQ(reopened.keys, session.keys);
    }
}

// A step back from the pattern starts the program again from the latest test's start, through the
// same watch, which sees it back in the editor.
TEST(ReopeningKeys, AfterAStepBackTheyStandWhereItLeftTheRun) {
    const std::string without = "x <esc> a b n <space> y <right>*5";
    RecordingPlatform recording(without + " <esc> <undo>");
    ReopenableProgram program;
    AskingAtEachPoll asking(recording, program);
    HistoryPlatform history(asking);
    untilBreak(
        [&] { history.run([&program](Platform& platform, const RunFromHere* rest) { program.run(platform, rest); }); });
    ASSERT_TRUE(asking.keys.has_value());
    EXPECT_EQ(asking.keys, standAfter(without).keys);
}

TEST(ReopeningKeys, NoneWhereOnlyTheWholeSessionLeads) {
    EXPECT_FALSE(standAfter("x <esc> a b 3 <left>").keys.has_value()) << "the 3D view";
    EXPECT_FALSE(standAfter("x <esc> a b q").keys.has_value()) << "the closing title";
    EXPECT_FALSE(keysReopening(makeWaves({{160.5F, 100, 90, 50, 5}}), ScreenKind::editor).has_value());
}

TEST(ReopeningKeys, AnySetUpOfTwentyFiveWavesFitsInALinkOfTwoKilobytes) {
    // Every wave far from the one before, from the default shape and from the screen, in runs of
    // six and seven digits that all differ, so that packing finds little to share: the next wave
    // starts where the last one is, and no run is longer than the editor's keys are replayed.
    WaveSet waves;
    waves.waveCount = maxWaves;
    waves.currentWave = 1;
    for (std::size_t slot = 1; slot <= maxWaves; ++slot) {
        const double apart = 499'999 - 3'919.0 * double(slot), sign = slot % 2 == 0 ? 1 : -1;
        waves.x[slot] = toSingle(160 + sign * 5 * (apart - 3));
        waves.y[slot] = toSingle(100 - sign * 5 * (apart - 7));
        waves.angle[slot] = toSingle(90 + sign * 5 * (apart - 11));
        waves.size[slot] = toSingle(50 + 5 * (apart - 13));
        waves.wavelength[slot] = toSingle(5 + 0.5 * (apart - 17));
    }
    const std::optional<std::string> keys = keysReopening(waves, ScreenKind::menu);
    ASSERT_TRUE(keys.has_value());
    // Room for the page's own address (http://..., up to 200 characters) before the fragment.
    const std::size_t fragment = packedFragmentLength(*keys);
    EXPECT_LE(fragment, 2048U - 200U);
    RecordProperty("packed_fragment_characters", static_cast<int>(fragment));
    RecordProperty("script_characters", static_cast<int>(keys->size()));
    std::cout << "worst case of 25 waves: script " << keys->size() << " characters, packed fragment " << fragment
              << "\n";
}
