// The recorder's scripts, read back by the key script parser and replayed headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "keyscript/key_script.h"
#include "platform/headless/headless_platform.h"
#include "program/run_program.h"
#include "screen/key_vocabulary.h"
#include "session/key_script_recorder.h"
#include "session/session_recording_platform.h"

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

TEST(KeyScriptRecorder, LongSessionsWrapIntoLines) {
    KeyScriptRecorder recorder("", 0);
    for (int i = 0; i < 200; ++i) recorder.key(i % 2 == 0 ? keys::left : keys::right, 0);
    const std::string text = body(recorder);
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        EXPECT_LE(end - start, 96u);
        start = end + 1;
    }
    EXPECT_EQ(keysOf(text).size(), 200u);
}

// Passes everything on and notes each picture that differs from the one before.
class PictureLog final : public Platform {
public:
    explicit PictureLog(Platform& inner) : inner_(inner) {}
    void present(const Picture& visible) override {
        inner_.present(visible);
        std::string bytes(reinterpret_cast<const char*>(visible.pixels.data()), visible.pixels.size());
        bytes.append(reinterpret_cast<const char*>(visible.palette.data()),
                     sizeof(Rgb6) * std::size_t(visible.paletteSize()));
        bytes += visible.mode == DisplayMode::Mode256 ? 'v' : 'e';
        const std::size_t hash = std::hash<std::string>{}(bytes);
        if (hashes.empty() || hashes.back() != hash) hashes.push_back(hash);
    }
    KeyText takeKey() override { return inner_.takeKey(); }
    double clockSeconds() override { return inner_.clockSeconds(); }
    void rest(double seconds) override { inner_.rest(seconds); }
    void showGuide(const ScreenGuide& guide) override { inner_.showGuide(guide); }

    std::vector<std::size_t> hashes;

private:
    Platform& inner_;
};

void runToTheEnd(Platform& platform) {
    try {
        runProgram(platform);
    } catch (const BreakRequested&) {}
}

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

}  // namespace
