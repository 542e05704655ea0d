/*
 * Checks which folders the settings, the compose cache and the screenshots get for a given set of
 * environment variables. The functions take the environment as a callable, so each case passes its
 * own table and the test sets no process variables. The screenshots cases also need a file on
 * disk, which is written to a scratch folder that XDG_CONFIG_HOME points to.
 */
#include "platform/window/user_folders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "tests/support/scratch_folder.h"

namespace {

// The lambda keeps its own copy of the map, so it outlives the argument. An absent name gives
// nullopt and a name set to "" gives an empty string, so unset and empty stay distinct cases.
Environment tableOf(std::map<std::string, std::string> variables) {
    return [variables](const std::string& name) -> std::optional<std::string> {
        const auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
}

// Only an absolute XDG_CONFIG_HOME counts: unset, empty and the relative "c" all end at
// /h/.config.
TEST(UserFolders, SettingsPath) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> variables;
        std::string expected;
    } const cases[] = {
        {"config home", {{"HOME", "/h"}, {"XDG_CONFIG_HOME", "/c"}}, "/c/wave-simulator/settings"},
        {"unset", {{"HOME", "/h"}}, "/h/.config/wave-simulator/settings"},
        {"empty", {{"HOME", "/h"}, {"XDG_CONFIG_HOME", ""}}, "/h/.config/wave-simulator/settings"},
        {"relative is ignored", {{"HOME", "/h"}, {"XDG_CONFIG_HOME", "c"}}, "/h/.config/wave-simulator/settings"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(settingsPath(tableOf(c.variables)).string(), c.expected);
    }
}

TEST(UserFolders, ComposeCacheFolder) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> variables;
        std::string expected;
    } const cases[] = {
        {"cache home", {{"HOME", "/h"}, {"XDG_CACHE_HOME", "/c"}}, "/c/wave-simulator/compose"},
        {"unset", {{"HOME", "/h"}}, "/h/.cache/wave-simulator/compose"},
        {"relative is ignored", {{"HOME", "/h"}, {"XDG_CACHE_HOME", "c"}}, "/h/.cache/wave-simulator/compose"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(composeCacheFolder(tableOf(c.variables)).string(), c.expected);
    }
}

// The order of precedence is the variable, then the line in user-dirs.dirs, then Pictures under
// HOME.
TEST(UserFolders, ScreenshotsFolder) {
    const ScratchFolder scratch;
    const std::filesystem::path& config = scratch.path();
    struct Case {
        const char* name;
        std::string userDirs;  // written to user-dirs.dirs when not empty
        std::map<std::string, std::string> variables;
        std::string expected;
    } const cases[] = {
        {"no setting", "", {{"HOME", "/h"}}, "/h/Pictures/wave-simulator"},
        {"variable", "", {{"HOME", "/h"}, {"XDG_PICTURES_DIR", "/p"}}, "/p/wave-simulator"},
        {"user-dirs under home",
         "XDG_DESKTOP_DIR=\"$HOME/Desk\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         {{"HOME", "/h"}},
         "/h/Bilder/wave-simulator"},
        {"user-dirs absolute", "XDG_PICTURES_DIR=\"/srv/pics\"\n", {{"HOME", "/h"}}, "/srv/pics/wave-simulator"},
        {"user-dirs home itself means unset",
         "XDG_PICTURES_DIR=\"$HOME/\"\n",
         {{"HOME", "/h"}},
         "/h/Pictures/wave-simulator"},
        {"the variable wins",
         "XDG_PICTURES_DIR=\"/srv/pics\"\n",
         {{"HOME", "/h"}, {"XDG_PICTURES_DIR", "/p"}},
         "/p/wave-simulator"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A file left by the previous case would decide the folder for a case that expects none.
        std::filesystem::remove(config / "user-dirs.dirs");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // screenshotsFolder reads it.
        if (!c.userDirs.empty()) std::ofstream(config / "user-dirs.dirs") << c.userDirs;
        auto variables = c.variables;
        variables["XDG_CONFIG_HOME"] = config.string();
        EXPECT_EQ(screenshotsFolder(tableOf(variables)).string(), c.expected);
    }
}

}  // namespace
