// --record, --keys and --gif as a user gives them: what is refused before anything runs, and a GIF
// that cannot be finished.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/program_runs.h"

namespace {

namespace fs = std::filesystem;

// What one run leaves to check: the exit status and the text of its standard error. Standard
// output is thrown away.
struct Outcome {
    int status;
    std::string errors;
};

class SessionOptionsTest : public ::testing::Test {
protected:
    // A skip here keeps the test body from running at all. Otherwise each test finds a tour.keys
    // in its own scratch folder and can name it without a path.
    void SetUp() override {
        if (programBinary.empty()) GTEST_SKIP() << "built without the program";
        std::ofstream(directory_ / "tour.keys")
            << "x <space> y <right>*3 <esc> <wait 1> x x 3 <right>*20 <esc> <idle>*30 x\n";
    }

    // The program with the arguments; no display, so that a window it tried to open would fail.
    Outcome run(const std::string& arguments, const std::string& before = "") {
        const fs::path errors = directory_ / "errors.txt";
        // The cd makes relative paths in the arguments land in the scratch folder. What is given
        // as before runs in the same shell ahead of the program, so a trap or a limit set there
        // holds for the program too.
        const std::string command = "cd " + directory_.string() + " && " + before +
                                    " env -u DISPLAY -u WAYLAND_DISPLAY " + programBinary + " " + arguments + " 2>" +
                                    errors.string() + " >/dev/null";
        // The whole command stands in single quotes, so neither the arguments nor before may
        // contain one.
        const CommandRun outcome = runReading("bash -c '" + command + "'", errors);
        return {outcome.status, outcome.output};
    }

    const ScratchFolder scratch_;
    // A reference into scratch_, which therefore has to be declared, and so initialised, first.
    const fs::path& directory_ = scratch_.path();
};

TEST_F(SessionOptionsTest, UnwritablePathsAreOneLineErrorsBeforeTheWindowOpens) {
    struct Case {
        const char* name;
        std::string arguments;
        // A piece to be found anywhere in the message, not the whole of it.
        const char* says;
    };
    const Case cases[] = {
        {"record in a missing folder", "--record missing/session.keys",
         "--record: cannot write missing/session.keys: No such file"},
        {"record onto a folder", "--record .", "--record: cannot write .: "},
        {"window GIF in a missing folder", "--gif missing/run.gif",
         "--gif: cannot write missing/run.gif: No such file"},
        {"headless GIF in a missing folder", "--play tour.keys --gif missing/run.gif",
         "--gif: cannot write missing/run.gif"},
        {"bad --keys script", "--keys bad.keys", "bad.keys: line 2, column 3"},
        {"missing --keys script", "--keys none.keys", "none.keys"},
    };
    std::ofstream(directory_ / "bad.keys") << "x\n  <nonsense>\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = run(c.arguments);
        EXPECT_EQ(outcome.status, 2);
        EXPECT_NE(outcome.errors.find(c.says), std::string::npos) << outcome.errors;
        // Exactly one newline: a second message or a usage text after the first would fail here.
        EXPECT_EQ(std::count(outcome.errors.begin(), outcome.errors.end(), '\n'), 1) << outcome.errors;
    }
    // A refused path must not have had its folder made for it either.
    EXPECT_FALSE(fs::exists(directory_ / "missing"));
}

// Five refusals, then the run that is accepted: a scale without a GIF, scales 9 and 0, and
// --record or --keys beside --play. The last run uses the same tour.keys with scale 2, so the
// refusals cannot come from the script.
TEST_F(SessionOptionsTest, GifScaleWantsAGifAndAWholeFactor) {
    EXPECT_EQ(run("--play tour.keys --gif-scale 2").status, 2);
    EXPECT_EQ(run("--play tour.keys --gif run.gif --gif-scale 9").status, 2);
    EXPECT_EQ(run("--play tour.keys --gif run.gif --gif-scale 0").status, 2);
    EXPECT_EQ(run("--play tour.keys --record run.keys").status, 2);
    EXPECT_EQ(run("--play tour.keys --keys tour.keys").status, 2);
    const Outcome made = run("--play tour.keys --gif run.gif --gif-scale 2");
    EXPECT_EQ(made.status, 0) << made.errors;
    EXPECT_TRUE(fs::exists(directory_ / "run.gif"));
}

// A full disk, as a file size limit makes one: the run ends with a message and a failure, and
// leaves no half GIF under the name, nor a temporary file beside it; a GIF already there survives.
TEST_F(SessionOptionsTest, ADiskThatFillsDuringAGifFailsTheRunAndKeepsTheOldFile) {
    std::ofstream(directory_ / "run.gif") << "the old file";
    // In bash, ulimit -f counts blocks of 1024 bytes, so no file may grow past 102,400. Going over
    // it normally kills the process with SIGXFSZ; the empty trap ignores the signal, which the
    // program inherits, and its write fails with EFBIG instead.
    const Outcome outcome = run("--play tour.keys --gif run.gif --gif-scale 4", "trap \"\" XFSZ; ulimit -f 100;");
    EXPECT_NE(outcome.status, 0);
    EXPECT_NE(outcome.errors.find("cannot write run.gif: File too large"), std::string::npos) << outcome.errors;
    EXPECT_EQ(readWholeFile(directory_ / "run.gif"), "the old file");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(directory_)) ++files;
    EXPECT_EQ(files, 3);  // tour.keys, run.gif, errors.txt
}

// The README's GIF, as docs/make_screens.sh makes it from the tour keys.
TEST_F(SessionOptionsTest, TheTourGifIsTwiceTheScreenAndAtMostTwoMegabytes) {
    // WAVE_SOURCE_DIR has to be absolute, as run changes into the scratch folder before the
    // program starts.
    const Outcome made =
        run(std::string("--play ") + WAVE_SOURCE_DIR + "/docs/tour.keys --shots shots --gif tour.gif --gif-scale 2");
    ASSERT_EQ(made.status, 0) << made.errors;
    std::ifstream gif(directory_ / "tour.gif", std::ios::binary);
    // The first ten bytes of a GIF: six of signature and version, then width and height in two
    // bytes each.
    std::string header(10, '\0');
    gif.read(header.data(), 10);
    EXPECT_EQ(header.substr(0, 6), "GIF89a");
    // The low byte comes first: 640 is stored as 0x80 0x02, and 128 + 2 * 256 gives it back.
    // Without the casts a signed char would make 0x80 negative.
    const auto width = static_cast<unsigned char>(header[6]) | static_cast<unsigned char>(header[7]) << 8;
    const auto height = static_cast<unsigned char>(header[8]) | static_cast<unsigned char>(header[9]) << 8;
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 400);
    EXPECT_LE(fs::file_size(directory_ / "tour.gif"), 2u * 1024 * 1024);
}

TEST_F(SessionOptionsTest, HelpNamesTheOptions) {
    const fs::path help = directory_ / "help.txt";
    // Not through run, which drops standard output, the stream the help is read from here.
    const CommandRun shown = runReading(programBinary + " --help >" + help.string(), help);
    ASSERT_EQ(shown.status, 0);
    for (const char* option : {"--record FILE", "--keys SCRIPT", "--gif FILE", "--gif-scale N", "Alt+R"}) {
        EXPECT_NE(shown.output.find(option), std::string::npos) << option;
    }
}

}  // namespace
