// The recorder's scripts, read back by the key script parser and replayed headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/clock.h"
#include "keyscript/key_script.h"
#include "platform/headless/headless_platform.h"
#include "screen/key_text.h"
#include "screen/key_vocabulary.h"
#include "session/key_script_recorder.h"
#include "session/session_recording_platform.h"
#include "tests/support/run_to_the_end.h"

namespace {

// Every key the script types, in order.
std::vector<KeyText> keysOf(const std::string& text) {
    const KeyScript script = parseKeyScript(text, false);
    std::vector<KeyText> keys;
    for (const ScriptStep& step : script.steps()) {
        EXPECT_EQ(step.kind, ScriptStep::Kind::keys);
        for (std::uint32_t i = 0; i < step.count; ++i) {
            for (std::string_view bytes = script.bytes(step); !bytes.empty();) {
                keys.push_back(frontKey(bytes));
                bytes.remove_prefix(keys.back().size());
            }
        }
    }
    return keys;
}

// The script without its first line.
std::string body(const KeyScriptRecorder& recorder) {
    const std::string text = recorder.text();
    return text.substr(text.find('\n') + 1);
}

TEST(KeyScriptRecorder, EveryKeyComesBackFromTheParserAsItWentAloneAndInRuns) {
    for (const int times : {1, 3}) {
        SCOPED_TRACE(times);
        std::vector<KeyText> typed;
        for (int code = 1; code < 256; ++code) typed.insert(typed.end(), times, characterKey(code));
        for (int scan = 1; scan < 256; ++scan) typed.insert(typed.end(), times, extendedKey(scan));
        KeyScriptRecorder recorder(" all keys", 0);
        for (const KeyText& key : typed) recorder.key(key, 0);
        EXPECT_EQ(keysOf(recorder.text()), typed);
    }
}

TEST(KeyScriptRecorder, TokensAreNamesWhereTheVocabularyHasThem) {
    struct Case {
        const char* name;
        KeyText key;
        const char* token;
    };
    const Case cases[] = {
        {"letter", "x", "x"},
        {"escape", keys::esc, "<esc>"},
        {"space", " ", "<space>"},
        {"arrow", keys::left, "<left>"},
        {"pound sign", keys::pound, "\xC2\xA3"},
        {"hash, which would begin a comment", "#", "<char 35>"},
        {"star, which would begin a repeat", "*", "<char 42>"},
        {"angle bracket, which would begin a name before a repeat", "<", "<char 60>"},
        {"closing angle bracket", ">", ">"},
        {"a character of the upper half", characterKey(130), "<char 130>"},
        {"control character", characterKey(1), "<char 1>"},
        {"extended key without a name", extendedKey(30), "<ext 30>"},
        {"extended key that no command shares", extendedKey(240), "<ext 240>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(scriptTokenForKey(c.key), c.token);
    }
}

TEST(KeyScriptRecorder, RunsPausesShotsAndBreak) {
    KeyScriptRecorder recorder(" a test", 100);
    recorder.key("x", 101.5);
    recorder.key(keys::right, 101.55);
    recorder.key(keys::right, 101.6);
    recorder.key(keys::right, 101.65);
    recorder.shot("first", 102.004);
    recorder.key(".", 102.05);
    recorder.breakKey(105);
    EXPECT_EQ(recorder.text(), "# a test\n<wait 1.5> x <right>*3 <wait 0.5> <shot first> . <wait 3> <break>\n");
}

TEST(KeyScriptRecorder, ShortGapsAreCarriedIntoTheNextPause) {
    KeyScriptRecorder recorder("", 0);
    for (int i = 1; i <= 5; ++i) recorder.key("b", 0.06 * i);
    recorder.key("c", 0.5);
    EXPECT_EQ(body(recorder), "b*5 <wait 0.5> c\n");
}

TEST(KeyScriptRecorder, EmptyPollsCountAsOneDisplayFrameEach) {
    KeyScriptRecorder recorder("", 0);
    for (int i = 1; i <= 120; ++i) recorder.emptyPoll(i / 60.0);
    recorder.key("x", 2.0);
    EXPECT_EQ(body(recorder), "<idle>*120 x\n");
}

// At every key, as a save would see it: lines of at most 96 columns, the pending run's too, and a
// final part that only grows.
TEST(KeyScriptRecorder, LongSessionsWrapIntoLines) {
    KeyScriptRecorder recorder("", 0);
    std::string final = recorder.finalPart();
    for (int i = 0; i < 200; ++i) {
        recorder.key(i % 3 == 0 ? keys::left : keys::right, 0);
        const std::string text = body(recorder);
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = text.find('\n', start);
            EXPECT_LE(end - start, 96u) << text;
            start = end + 1;
        }
        EXPECT_EQ(keysOf(text).size(), std::size_t(i + 1));
        EXPECT_EQ(recorder.finalPart().substr(0, final.size()), final);
        final = recorder.finalPart();
        EXPECT_EQ(recorder.text(), final + recorder.tail());
    }
}

// The first reading after each poll, where a replay would read another time: a replay's clock
// holds between polls once set, and moves on by 0.01 s at the first reading after a rest.
TEST(KeyScriptRecorder, TheClockIsSetWhereAReplayWouldReadAnotherTime) {
    struct Reading {
        bool restFirst;
        double clock;
    };
    struct Poll {
        KeyText key;
        std::vector<Reading> readings;
    };
    struct Case {
        const char* name;
        std::vector<Poll> polls;
        const char* body;
    };
    const Case cases[] = {
        {"keys faster than the clock",
         {{"x", {{false, 100}, {false, 100}}}, {"x", {{false, 100}}}, {"x", {}}},
         "<clock 100> x*3\n"},
        {"the clock moved between keys",
         {{"x", {{false, 100}}}, {"y", {{false, 100.02}}}, {"y", {{false, 100.02}}}},
         "<clock 100> x <clock 100.02> y*2\n"},
        {"a rest before the first reading", {{"x", {{true, 100}}}, {"y", {{true, 100.01}}}}, "<clock 99.99> x y\n"},
        {"readings that a replay meets otherwise",
         {{"x", {{false, 100}, {false, 100.5}}}, {"y", {{false, 101}}}},
         "<clock 100> x <clock 101> y\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyScriptRecorder recorder("", 0);
        for (const Poll& poll : c.polls) {
            recorder.key(poll.key, 0);
            for (const Reading& reading : poll.readings) {
                if (reading.restFirst) recorder.rested();
                recorder.clockRead(reading.clock);
            }
        }
        EXPECT_EQ(body(recorder), c.body);
    }
}

// The clock a <clock> sets holds between polls, moves by waits, and by 0.01 s at the first reading
// after a rest; before any <clock>, each reading moves it on, as ever.
TEST(HeadlessClock, ASetClockHoldsUntilAWaitOrARest) {
    HeadlessPlatform platform(parseKeyScript("x <clock 100> x <wait 1> x <clock 86399.99> x", false), "", 43200);
    std::vector<double> read;
    const auto take = [&](int readings, bool rest) {
        (void)platform.takeKey();
        for (int i = 0; i < readings; ++i) {
            if (rest) platform.rest(0.01);
            read.push_back(platform.clockSeconds());
        }
    };
    take(2, false);
    take(2, false);
    take(1, false);
    take(2, true);
    // The last two each come after a rest, the first of them past midnight.
    const std::vector<double> expected{43200, 43200.01, 100, 100, 101, 0, 0.01};
    ASSERT_EQ(read.size(), expected.size());
    for (std::size_t i = 0; i < read.size(); ++i) EXPECT_NEAR(read[i], expected[i], 1e-9) << i;
}

// Passes everything on and notes each picture that differs from the one before.
class PictureLog final : public PlatformFilter {
public:
    explicit PictureLog(Platform& inner) : PlatformFilter(inner) {}
    void present(const Picture& visible) override {
        inner_.present(visible);
        std::string bytes(reinterpret_cast<const char*>(visible.pixels.data()), visible.pixels.size());
        bytes.append(reinterpret_cast<const char*>(visible.palette.data()),
                     sizeof(Rgb6) * std::size_t(visible.paletteSize()));
        bytes += visible.mode == DisplayMode::Mode256 ? 'v' : 'e';
        const std::size_t hash = std::hash<std::string>{}(bytes);
        if (hashes.empty() || hashes.back() != hash) hashes.push_back(hash);
    }

    std::vector<std::size_t> hashes;
};

// The recorder between the program and a run: the replay of its record shows the same pictures in
// the same order, though it leaves out the polls after which nothing changed. The 3D view and the
// closing title move on at every poll, and the editor shows each pass one poll late.
TEST(SessionRecordingPlatform, TheReplayOfItsRecordShowsTheSamePictures) {
    const std::string session =
        "x <idle>*4 <space> y <right>*3 <idle>*3 . <idle>*2 <esc> <idle> x x <idle>*3 3 <idle>*7 <right> <idle>*5 "
        "<esc> <idle>*9 x";
    HeadlessPlatform typed(parseKeyScript(session, false), "", 43200);
    KeyScriptRecorder recorder(" test", 0);
    std::vector<std::string> saves;
    double now = 0;
    SessionRecordingPlatform recording(
        typed, recorder, [&] { saves.push_back(recorder.text()); }, [&now] { return now += 0.001; });
    PictureLog original(recording);
    runToTheEnd(original);
    const std::string saved = recorder.text();
    // Saved when the session began, then at most four times a second of its clock.
    ASSERT_FALSE(saves.empty());
    EXPECT_LE(saves.size(), std::size_t(now * 4) + 1);
    const auto idles = [](const std::string& text) {
        std::uint64_t count = 0;
        const KeyScript script = parseKeyScript(text, false);
        for (const ScriptStep& step : script.steps())
            if (step.kind == ScriptStep::Kind::idle) count += step.count;
        return count;
    };
    EXPECT_LT(idles(saved), idles(session)) << saved;

    HeadlessPlatform again(parseKeyScript(saved, false), "", 43200);
    PictureLog replayed(again);
    runToTheEnd(replayed);
    EXPECT_EQ(replayed.hashes, original.hashes) << saved;
}

// A key that comes soon after a save is saved once a quarter of a second has passed since it,
// whatever the program does next: polls that find nothing, pictures or rests, never another key.
TEST(SessionRecordingPlatform, AKeySoonAfterASaveIsSavedWithinAQuarterOfASecondWithNoKeyAfterIt) {
    class TwoKeys final : public SessionSource {
    public:
        void present(const Picture&) override {}
        SessionInput takeInput() override {
            if (typed_ == 2) return {};
            return {typed_++ == 0 ? characterKey('x') : keys::right, {}, std::nullopt};
        }
        double clockSeconds() override { return noonSeconds; }
        void rest(double) override {}
        void showSessionGuide(const ScreenGuide&, const std::vector<CommandKey>&) override {}

    private:
        int typed_ = 0;
    };
    const PixelPage pixels{};
    const Picture picture{DisplayMode::Mode16Paged, pixels, Palette{}};
    const std::pair<const char*, std::function<void(Platform&)>> afterwards[] = {
        {"polls", [](Platform& p) { (void)p.takeKey(); }},
        {"pictures", [&picture](Platform& p) { p.present(picture); }},
        {"rests", [](Platform& p) { p.rest(0.01); }},
    };
    for (const auto& [name, next] : afterwards) {
        SCOPED_TRACE(name);
        TwoKeys typed;
        KeyScriptRecorder recorder(" test", 0);
        std::string saved;
        double now = 1;
        SessionRecordingPlatform recording(
            typed, recorder, [&] { saved = recorder.text(); }, [&now] { return now; });
        now = 2;
        EXPECT_EQ(recording.takeKey(), characterKey('x'));
        now = 2.05;
        EXPECT_EQ(recording.takeKey(), keys::right);
        EXPECT_EQ(saved.find("<right>"), std::string::npos) << "saved at once, not a quarter of a second after x";
        for (int step = 1; step <= 25; ++step) {
            now = 2.05 + 0.01 * step;
            next(recording);
        }
        EXPECT_NE(saved.find("<right>"), std::string::npos) << saved;
    }
}

}  // namespace
