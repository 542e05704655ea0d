/*
 * Checks how window options become settings text and come back, first as plain strings and then as
 * files on disk. The first tests pass text between withSettings and parseSettings and lay a
 * WindowRequest over options taken from a file. The SettingsFile tests work in a scratch folder,
 * where loadSettings and saveSettings meet missing, oversized and linked files. KeptSettings sits
 * on top: it is built from a path, keep takes a function that alters the options, and the tests
 * then read the file back. A damaged file is a thrown DamagedSettings below that layer and a
 * message on stderr within it.
 */
#include "platform/window/window_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/scratch_folder.h"

namespace {

TEST(WindowSettings, ReadsWhatItWrites) {
    const WindowOptions cases[] = {
        {},
        {.scale = 16, .fullscreen = true, .squarePixels = true, .scaling = Scaling::nearest},
        {.scale = 1, .fullscreen = false, .squarePixels = true, .scaling = Scaling::sharp},
        {.guide = false},
        {.view = true, .viewLook = WaveLook::steady, .roundSources = true},
        {.view = true, .viewLook = WaveLook::moving},
    };
    // These values differ from the defaults where it matters: the empty case has to turn "guide =
    // no" back on, so leaving a default unwritten would fail here. There is no view or sources
    // line, so cases that set those must add them.
    const std::string everySetting = "scale = 2\nfullscreen = yes\nsquare-pixels = no\nscaling = nearest\nguide = no\n";
    for (const WindowOptions& options : cases) {
        SCOPED_TRACE(withSettings("", options));
        EXPECT_EQ(parseSettings(withSettings("", options)), options);
        EXPECT_EQ(parseSettings(withSettings(everySetting, options)), options);
    }
}

// One text mixes what a hand-edited file may hold: a comment line, a blank line, no spaces around
// '=', a comment after a value and a carriage return before the newline.
TEST(WindowSettings, LinesLeftOutKeepTheirDefaults) {
    const WindowOptions read = parseSettings("# mine\n\n  scaling=nearest   # plainer\r\nfullscreen = yes\nguide=no\n");
    EXPECT_EQ(read, (WindowOptions{.fullscreen = true, .scaling = Scaling::nearest, .guide = false}));
}

TEST(WindowSettings, DamageIsNamedWithItsLine) {
    struct Case {
        std::string text;
        std::string message;
    } const cases[] = {
        {"scale = 0\n", "line 1: '0' is not a value for scale"},
        {"scale = 17\n", "line 1: '17' is not a value for scale"},
        {"scale = 3x\n", "line 1: '3x' is not a value for scale"},
        {"\nfullscreen = true\n", "line 2: 'true' is not a value for fullscreen"},
        {"scaling = smooth\n", "line 1: 'smooth' is not a value for scaling"},
        {"guide = off\n", "line 1: 'off' is not a value for guide"},
        {"view = still\n", "line 1: 'still' is not a value for view"},
        {"sources = square\n", "line 1: 'square' is not a value for sources"},
        {"colour = blue\n", "line 1: unknown setting 'colour'"},
        {"scale 3\n", "line 1: no '=' in \"scale 3\""},
        {"\x01\x02\x03", "line 1: no '=' in \"\\x01\\x02\\x03\""},
        {"\x1b]0;title\x07 = 1\n", "line 1: unknown setting '\\x1b]0;title\\x07'"},
        {std::string(100'000, 'x'), "line 1: no '=' in \"" + std::string(69, 'x') + "..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            (void)parseSettings(c.text);
            // The message is checked in the catch alone, so without this a text that parses would
            // pass unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const DamagedSettings& damage) {
            EXPECT_EQ(damage.what(), c.message);
        }
    }
}

// An unset field in the request keeps the file's value, as squarePixels shows. A set one wins even
// when it is false, so unset and false must stay distinct. Setting view to a look turns the view
// on and picks the look; guide is missing from the expected value because true is its default.
TEST(WindowSettings, TheCommandLineWins) {
    const WindowOptions file{
        .scale = 2, .fullscreen = true, .squarePixels = true, .scaling = Scaling::nearest, .guide = false};
    EXPECT_EQ(applyRequest(file, {}), file);
    WindowRequest request;
    request.scale = 5;
    request.fullscreen = false;
    request.scaling = Scaling::sharp;
    request.guide = true;
    request.view = WaveLook::still;
    request.roundSources = true;
    EXPECT_EQ(applyRequest(file, request), (WindowOptions{.scale = 5,
                                                          .fullscreen = false,
                                                          .squarePixels = true,
                                                          .scaling = Scaling::sharp,
                                                          .view = true,
                                                          .viewLook = WaveLook::still,
                                                          .roundSources = true}));
}

class SettingsFile : public ::testing::Test {
protected:
    // Must stay above folder_, which is initialised from it: members are built in the order of
    // their declaration.
    const ScratchFolder scratch_;
    const std::filesystem::path& folder_ = scratch_.path();
};

TEST_F(SettingsFile, MissingIsTheDefaultsAndSavingMakesItsFolder) {
    const std::filesystem::path path = folder_ / "deep" / "settings";
    EXPECT_EQ(loadSettings(path), WindowOptions{});
    const WindowOptions options{.scale = 4, .fullscreen = true};
    saveSettings(path, options);
    EXPECT_EQ(loadSettings(path), options);
    // The empty braces make the end iterator, so this counts the folder's entries; 1 is the
    // settings file itself.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}), 1)
        << "a temporary file is left";
}

TEST_F(SettingsFile, AFolderInItsPlaceIsDamage) {
    std::filesystem::create_directories(folder_ / "settings");
    EXPECT_THROW((void)loadSettings(folder_ / "settings"), DamagedSettings);
}

// Settings kept among dotfiles elsewhere: the link stays, and its target gets the new file.
TEST_F(SettingsFile, SavingWritesThroughALinkToItsTarget) {
    std::filesystem::create_directories(folder_ / "dotfiles");
    std::ofstream(folder_ / "dotfiles" / "wave") << "scale = 3\n";
    // A relative link target is resolved from the link's own folder, not from the working
    // directory, so this reaches the file written above.
    std::filesystem::create_symlink("dotfiles/wave", folder_ / "settings");
    saveSettings(folder_ / "settings", {.scale = 2});
    EXPECT_TRUE(std::filesystem::is_symlink(folder_ / "settings"));
    EXPECT_EQ(loadSettings(folder_ / "dotfiles" / "wave").scale, 2);
    // One entry here is wave, and the two below are dotfiles and the link. A leftover from saving
    // in either folder would raise a count.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_ / "dotfiles"), {}), 1);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 2);
}

TEST_F(SettingsFile, ALargeFileIsDamageAndNotReadIn) {
    std::filesystem::create_directories(folder_);
    // The content is valid settings text, a scale and a long comment, so its size is the one
    // reason to refuse it: 10 + 8192 + 1 = 8203 bytes.
    std::ofstream(folder_ / "settings") << "scale = 2\n" << std::string(8 * 1024, '#') << "\n";
    try {
        (void)loadSettings(folder_ / "settings");
        ADD_FAILURE() << "accepted";
    } catch (const DamagedSettings& damage) {
        EXPECT_STREQ(damage.what(), "larger than 8192 bytes");
    }
}

TEST_F(SettingsFile, ADamagedFileIsLeftForTheUser) {
    std::filesystem::create_directories(folder_);
    const std::filesystem::path path = folder_ / "settings";
    std::ofstream(path) << "scale = huge\n";
    // Capture starts before KeptSettings is built, so a message from the constructor is caught as
    // well as one from keep. The exact comparison below also demands that it is said once.
    testing::internal::CaptureStderr();
    KeptSettings kept(path);
    kept.keep([](WindowOptions& options) { options.fullscreen = true; });
    const std::string said = testing::internal::GetCapturedStderr();
    // The change asked for is not taken into saved() either: with a damaged file it stays at the
    // defaults.
    EXPECT_EQ(kept.saved(), WindowOptions{});
    EXPECT_EQ(said,
              "wave-simulator: settings file " + path.string() + " ignored: line 1: 'huge' is not a value for scale\n");
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    EXPECT_EQ(line, "scale = huge");
}

TEST_F(SettingsFile, AChangeInTheWindowReplacesOnlyItsOwnSetting) {
    std::filesystem::create_directories(folder_);
    const std::filesystem::path path = folder_ / "settings";
    const auto read = [&] {
        std::ifstream file(path);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    saveSettings(path, {.scale = 6, .scaling = Scaling::nearest});
    const std::string before = read();
    KeptSettings kept(path);
    EXPECT_EQ(read(), before) << "reading it changes nothing";
    // The run's own options (--scale 2, --no-guide) never reach the file; another run meanwhile
    // chose square pixels, which this run's change keeps.
    saveSettings(path, {.scale = 6, .squarePixels = true, .scaling = Scaling::nearest});
    // kept was built before square pixels were saved, so keep has to start from the file as it is
    // now; writing back what it first read would undo the other run's choice.
    kept.keep([](WindowOptions& options) { options.fullscreen = true; });
    EXPECT_EQ(loadSettings(path),
              (WindowOptions{.scale = 6, .fullscreen = true, .squarePixels = true, .scaling = Scaling::nearest}));
    kept.keep([](WindowOptions& options) { options.guide = false; });
    EXPECT_EQ(loadSettings(path),
              (WindowOptions{
                  .scale = 6, .fullscreen = true, .squarePixels = true, .scaling = Scaling::nearest, .guide = false}));
}

// A file the user wrote: only the changed setting's value changes, and a setting it lacks is added
// only when the window changes it; the comments, the order, the spacing and the mode stay, on a
// link's target too.
TEST_F(SettingsFile, AChangeKeepsTheFileAsTheUserWroteIt) {
    std::filesystem::create_directories(folder_ / "dotfiles");
    const std::filesystem::path target = folder_ / "dotfiles" / "wave";
    // The last line has no newline on purpose: when the guide line is added later, one must go in
    // first or it would run into "scale = 4".
    const std::string written = "# my window\nscaling=nearest   # plainer\n\n  fullscreen = no # for now\nscale = 4";
    std::ofstream(target) << written;
    // Owner-only access makes a replaced file show: a new file created with the usual mode would
    // also let others read it.
    std::filesystem::permissions(target, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::filesystem::create_symlink("dotfiles/wave", folder_ / "settings");
    KeptSettings kept(folder_ / "settings");
    kept.keep([](WindowOptions& options) { options.fullscreen = true; });
    EXPECT_EQ(readWholeFile(target),
              "# my window\nscaling=nearest   # plainer\n\n  fullscreen = yes # for now\nscale = 4");
    kept.keep([](WindowOptions& options) { options.guide = true; });
    EXPECT_EQ(readWholeFile(target),
              "# my window\nscaling=nearest   # plainer\n\n  fullscreen = yes # for now\nscale = 4")
        << "the guide is on by default: nothing to add";
    kept.keep([](WindowOptions& options) { options.guide = false; });
    EXPECT_EQ(readWholeFile(target),
              "# my window\nscaling=nearest   # plainer\n\n  fullscreen = yes # for now\nscale = 4\n"
              "guide = no   # yes or no: the strip under the picture\n");
    // The mask leaves the read, write and execute bits, so special bits such as set-group-ID
    // cannot disturb the comparison.
    EXPECT_EQ(std::filesystem::status(target).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(std::filesystem::is_symlink(folder_ / "settings"));
    EXPECT_EQ(folderEntries(folder_ / "dotfiles"), std::vector<std::string>{"wave"});
}

TEST_F(SettingsFile, NoFileIsMadeUntilTheUserChangesSomething) {
    const std::filesystem::path path = folder_ / "settings";
    KeptSettings kept(path);
    // Setting an option to the value it already has is no change, so keep writes nothing; the next
    // call does change one and makes the file.
    kept.keep([](WindowOptions& options) { options.guide = true; });
    EXPECT_FALSE(std::filesystem::exists(path)) << "the default needs no file";
    kept.keep([](WindowOptions& options) { options.fullscreen = true; });
    EXPECT_EQ(loadSettings(path), (WindowOptions{.fullscreen = true}));
}

}  // namespace
