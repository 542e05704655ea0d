// The ready-made experiments of examples/: their headers, what they leave in the editor, their
// patterns against the README's gallery, and --example as a user gives it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "keyscript/key_script.h"
#include "keyscript/read_key_script.h"
#include "platform/headless/headless_platform.h"
#include "program/run_program.h"
#include "tests/support/guide_history.h"
#include "tests/support/program_runs.h"

namespace {

namespace fs = std::filesystem;

// The root of the source tree, under which the examples, the gallery, the README and the man page
// are found.
const fs::path source = WAVE_SOURCE_DIR;

// After a failed parse waves is still 0, which the range of 1 to 25 in the first test refuses too.
struct Header {
    std::string name, shows;
    int waves = 0;
};

// The header's three lines, as tools read them; the test fails on a file without them.
Header headerOf(const fs::path& script) {
    std::ifstream file(script);
    std::string lines[3];
    // A file that is missing or has fewer than three lines leaves the remaining strings empty, and
    // the patterns below refuse an empty line.
    for (std::string& line : lines) std::getline(file, line);
    // regex_match wants the whole line, so even a space after the name or the count fails. The
    // shows text must begin with something other than white space.
    static const std::regex name("# name: ([a-z0-9-]+)"), shows("# shows: (\\S.*)"), waves("# waves: ([0-9]+)");
    std::smatch n, s, w;
    if (!std::regex_match(lines[0], n, name) || !std::regex_match(lines[1], s, shows) ||
        !std::regex_match(lines[2], w, waves)) {
        ADD_FAILURE() << script << " does not open with # name:, # shows: and # waves: lines";
        return {};
    }
    return {n[1], s[1], std::stoi(w[1])};
}

std::vector<fs::path> exampleScripts() {
    std::vector<fs::path> scripts;
    for (const fs::directory_entry& entry : fs::directory_iterator(source / "examples")) {
        if (entry.path().extension() == ".keys") scripts.push_back(entry.path());
    }
    // A directory is walked in no set order; sorting gives the same order on every run.
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

// Empty in a build without the program, which the tests that run it check first in order to skip.
std::string binary() {
    return WAVE_SIMULATOR_BINARY;
}

}  // namespace

// Plays each script inside the test's own process, so this check runs in a build without the
// program too.
TEST(ExamplesTest, EachOpensWithItsHeaderAndEndsInTheEditorWithTheWavesItPromises) {
    const std::vector<fs::path> scripts = exampleScripts();
    EXPECT_GE(scripts.size(), 8U);
    for (const fs::path& script : scripts) {
        SCOPED_TRACE(script.filename().string());
        const Header header = headerOf(script);
        EXPECT_EQ(header.name, script.stem().string());
        EXPECT_LE(header.shows.size(), 78U) << "a listing line, not a paragraph";
        EXPECT_TRUE(header.waves >= 1 && header.waves <= 25) << header.waves;

        HeadlessPlatform headless(readKeyScript(script.string(), false), "");
        GuideHistory platform(headless);
        // The run has to end by BreakRequested and not by the program returning, so the last guide
        // shown is that of the screen where the script left off.
        EXPECT_THROW(runProgram(platform), BreakRequested);
        EXPECT_EQ(platform.latest().screen, "editor");
        const std::string count = std::to_string(header.waves);
        // rfind from position 0 can match only at the start, so this is a test of the prefix. With
        // 3 waves the state must open with "wave 3 of 3 "; the closing space keeps "wave 1 of 1"
        // from matching "wave 1 of 12".
        EXPECT_EQ(platform.latest().state.rfind("wave " + count + " of " + count + " ", 0), 0U)
            << platform.latest().state;
    }
}

// The gallery shows what the scripts make today, the pattern and the view its header names: a
// script changed without docs/make_screens.sh fails here.
TEST(ExamplesTest, EachPlaysToItsPatternWhichIsTheGallerysPicture) {
    if (binary().empty()) GTEST_SKIP() << "built without the program";
    const ScratchFolder scratch;
    std::vector<std::string> expectedPictures;
    for (const fs::path& script : exampleScripts()) {
        const std::string name = script.stem().string();
        SCOPED_TRACE(name);
        expectedPictures.push_back(name + ".png");
        const fs::path played = scratch.path() / (name + ".keys");
        const std::string text = readWholeFile(script);
        // The keys are added to a copy in the scratch folder, so the example itself stays as it
        // is. The newline before them keeps them off the script's last line, which may be a
        // comment or lack its line end.
        writeWholeFile(played, text + "\n<esc> <shot pattern>\n");
        const fs::path shots = scratch.path() / name;
        std::smatch look;
        // The view must stand on a line of its own. "# view: moving" gives " --view moving", and a
        // line "# sources: round" adds " --round-sources"; without a view line the sources line is
        // not looked at.
        const bool viewed = std::regex_search(text, look, std::regex("\n# view: (moving|steady)\n"));
        const std::string view =
            !viewed ? ""
                    : " --view " + look[1].str() +
                          (text.find("\n# sources: round\n") != std::string::npos ? " --round-sources" : "");
        // A failed run ends the whole test here, as there would be no pictures to compare.
        ASSERT_EQ(runShell(binary() + " --play " + played.string() + " --shots " + shots.string() + view), 0);
        EXPECT_TRUE(sameFiles(shots / "pattern.png", source / "docs" / "examples" / (name + ".png")))
            << "run docs/make_screens.sh to make the gallery's pictures again";
        if (viewed) {
            expectedPictures.push_back(name + "-view.png");
            EXPECT_TRUE(sameFiles(shots / "pattern-view.png", source / "docs" / "examples" / (name + "-view.png")))
                << "run docs/make_screens.sh to make the gallery's view pictures again";
        }
    }
    // The pictures were collected script by script, which is not name order: "a-view.png" sorts
    // before "a.png", because '-' comes before '.' in ASCII. Comparing the whole folder also finds
    // a picture whose script is gone.
    std::sort(expectedPictures.begin(), expectedPictures.end());
    EXPECT_EQ(folderEntries(source / "docs" / "examples"), expectedPictures);
}

TEST(ExamplesTest, TheReadmeAndTheManPageShowEachWithItsLine) {
    const std::string readme = readWholeFile(source / "README.md");
    const std::string manPage = readWholeFile(source / "packaging" / "wave-simulator.1");
    for (const fs::path& script : exampleScripts()) {
        const Header header = headerOf(script);
        SCOPED_TRACE(header.name);
        EXPECT_NE(readme.find("](docs/examples/" + header.name + ".png)"), std::string::npos);
        EXPECT_NE(readme.find("`" + header.name + "`: " + header.shows), std::string::npos);
        // The man page writes a hyphen in a name as "\-", so two-sources is looked for as ".B
        // two\-sources", with the shows text at the start of the next line.
        EXPECT_NE(manPage.find(".B " + std::regex_replace(header.name, std::regex("-"), "\\-") + "\n" + header.shows),
                  std::string::npos);
    }
}

TEST(ExamplesTest, ExampleListsOpensAndRefusesAsTheUserGivesIt) {
    if (binary().empty()) GTEST_SKIP() << "built without the program";
    const ScratchFolder scratch;
    const fs::path out = scratch.path() / "out.txt", errors = scratch.path() / "errors.txt";
    // Without either display variable no window can open, whatever desktop the tests run on. Each
    // run overwrites both output files, so they are read before the next one.
    const auto run = [&](const std::string& arguments) {
        return runShell("env -u DISPLAY -u WAYLAND_DISPLAY " + binary() + " " + arguments + " >" + out.string() +
                        " 2>" + errors.string());
    };
    const auto listsEvery = [](const std::string& text) {
        for (const fs::path& script : exampleScripts()) {
            const Header header = headerOf(script);
            // An entry is two spaces, the name, at least one space of padding and the shows text.
            // The text goes into a pattern, so its dots, brackets and stars are escaped: "$&"
            // stands for the matched character, and "(a)" becomes "\(a\)".
            const std::regex line("  " + header.name + " +" +
                                  std::regex_replace(header.shows, std::regex("[.()*]"), "\\$&") + "\n");
            if (!std::regex_search(text, line)) return ::testing::AssertionFailure() << header.name << " is not listed";
        }
        return ::testing::AssertionSuccess();
    };

    EXPECT_EQ(run("--example"), 0);
    EXPECT_TRUE(listsEvery(readWholeFile(out)));
    EXPECT_EQ(readWholeFile(errors), "");

    // A refused name ends with status 2 and puts the list on standard error, leaving standard
    // output empty for a caller that reads it.
    EXPECT_EQ(run("--example no-such-thing"), 2);
    EXPECT_EQ(readWholeFile(out), "");
    EXPECT_NE(readWholeFile(errors).find("no example 'no-such-thing'"), std::string::npos);
    EXPECT_TRUE(listsEvery(readWholeFile(errors)));
    // A name is looked up among the examples, never taken as a path.
    EXPECT_EQ(run("--example ../examples/two-sources"), 2);

    // Found, it goes on to open the window, which has no display here.
    EXPECT_EQ(run("--example two-sources --scale 2 --record " + (scratch.path() / "r.keys").string()), 1);
    // Status 1 and a message that does not speak of examples show that the name was accepted and
    // that the failure came later.
    EXPECT_EQ(readWholeFile(errors).find("example"), std::string::npos) << readWholeFile(errors);

    struct Refused {
        const char* arguments;
        const char* says;
    };
    const Refused refused[] = {
        {"--play - --example two-sources", "window options do not go with --play"},
        {"--keys a.keys --example two-sources", "--keys and --example do not go together"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.arguments);
        EXPECT_EQ(run(r.arguments), 2);
        EXPECT_NE(readWholeFile(errors).find(r.says), std::string::npos) << readWholeFile(errors);
    }
}

// The examples folder of an installed program may hold anything: only regular files no larger
// than a key script may be are read, so that a FIFO cannot hang the listing nor a link to an
// endless device fill the memory.
TEST(ExamplesTest, OnlyRegularFilesOfAKeyScriptsSizeAreExamples) {
    if (binary().empty()) GTEST_SKIP() << "built without the program";
    const ScratchFolder scratch;
    const fs::path bin = scratch.path() / "bin", examples = scratch.path() / "share" / "wave-simulator" / "examples";
    fs::create_directories(bin);
    fs::create_directories(examples);
    // The copied binary and the folder share one parent, laid out as an installed program is, so
    // the copy lists the files made here and not those of the source tree.
    fs::copy_file(binary(), bin / "wave-simulator");
    fs::copy_file(source / "examples" / "two-sources.keys", examples / "two-sources.keys");
    // Opening a FIFO for reading waits until something opens it for writing, and nothing here
    // does.
    ASSERT_EQ(::mkfifo((examples / "fifo.keys").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", examples / "zero.keys");
    // The header is well formed and the file is then stretched to one byte over the limit, so its
    // size alone keeps it out of the listing.
    writeWholeFile(examples / "huge.keys", "# name: huge\n# shows: more than a key script may hold\n");
    fs::resize_file(examples / "huge.keys", maxKeyScriptBytes + 1);
    writeWholeFile(examples / "alias.txt", "# name: alias\n# shows: a link to a script\n");
    // A relative link is resolved from its own folder. The target ends in .txt, so alias can be
    // listed only through the link.
    fs::create_symlink("alias.txt", examples / "alias.keys");

    const fs::path out = scratch.path() / "out.txt", errors = scratch.path() / "errors.txt";
#if defined(__SANITIZE_ADDRESS__)
    const std::string memoryLimit;  // the sanitizer reserves more address space than any limit allows
#else
    const std::string memoryLimit = "ulimit -v 1000000; ";  // so that a fault cannot take the machine's memory
#endif
    const auto run = [&](const std::string& arguments) {
        // exec leaves no shell between the measurement and the command, and timeout turns a hang
        // into a failing status after 20 seconds. The limit set by ulimit -v counts in KiB, so it
        // is about 1 GB.
        return runShellMeasured(memoryLimit + "exec timeout 20 " + (bin / "wave-simulator").string() + " " + arguments +
                                " >" + out.string() + " 2>" + errors.string());
    };
    const MeasuredRun listed = run("--example");
    ASSERT_EQ(listed.status, 0) << readWholeFile(errors);
    EXPECT_LT(listed.peakKilobytes, 100'000) << "no device is read to its end";
    const std::string listing = readWholeFile(out);
    EXPECT_NE(listing.find("  two-sources "), std::string::npos) << listing;
    EXPECT_NE(listing.find("  alias "), std::string::npos) << "a link to a regular file is read: " << listing;
    // The spaces on both sides make this a search for a listed name, not for the same word inside
    // another entry's text.
    for (const char* name : {"fifo", "zero", "huge"}) {
        EXPECT_EQ(listing.find(std::string("  ") + name + " "), std::string::npos) << listing;
    }
    // A file left out of the listing cannot be opened by its name either: it is refused like a
    // name that does not exist.
    EXPECT_EQ(run("--example zero").status, 2);
    EXPECT_NE(readWholeFile(errors).find("no example 'zero'"), std::string::npos) << readWholeFile(errors);
}
