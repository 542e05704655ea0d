/*
 * Works out where settings, the compose cache and screenshots belong, and shortens a folder for
 * display. Each lookup goes from the most specific source to a fallback: an absolute environment
 * variable, for pictures also the user-dirs.dirs entry, then a folder under the home folder. Paths
 * are only composed here: no folder is created or checked for existence.
 */
#include "platform/window/user_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <vector>

namespace {

constexpr const char* programFolder = "wave-simulator";

// An empty or relative value counts as unset, so callers go on to their fallback. The empty test
// must come before front(), which needs a character.
std::optional<std::filesystem::path> absoluteVariable(const Environment& environment, const std::string& name) {
    const std::optional<std::string> value = environment(name);
    if (!value || value->empty() || value->front() != '/') return std::nullopt;
    return std::filesystem::path(*value);
}

// $HOME, or the password database's entry when HOME is unset, as under some service managers.
std::filesystem::path homeFolder(const Environment& environment) {
    if (const auto home = absoluteVariable(environment, "HOME")) return *home;
    // The entry's strings point into this buffer, so it must live until pw_dir has been copied
    // into the returned path.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A return of 0 alone is not enough: for a user without an entry the call succeeds and leaves
    // found null.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
        return found->pw_dir;
    }
    return "/";
}

std::filesystem::path configFolder(const Environment& environment) {
    if (const auto config = absoluteVariable(environment, "XDG_CONFIG_HOME")) return *config;
    return homeFolder(environment) / ".config";
}

// user-dirs.dirs holds shell assignments whose values are "$HOME/..." or absolute; nothing else is
// expanded.
std::optional<std::filesystem::path> picturesFromUserDirs(const Environment& environment) {
    std::ifstream file(configFolder(environment) / "user-dirs.dirs");
    const std::string key = "XDG_PICTURES_DIR=\"";
    for (std::string line; std::getline(file, line);) {
        // rfind from position 0 tests for a prefix only. The key ends in the opening quote, so a
        // line that is just the key would pass the closing quote test with that same character;
        // the length test demands one more.
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
        const std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        const std::string homePrefix = "$HOME";
        if (value.rfind(homePrefix, 0) == 0) {
            const std::string rest = value.substr(homePrefix.size());
            if (rest.empty() || rest == "/") return std::nullopt;  // the home folder itself means "unset"
            // The slash is dropped because joining an absolute path would replace the home folder:
            // "$HOME/Images" leaves "/Images", and "Images" is joined.
            if (rest.front() == '/') return homeFolder(environment) / rest.substr(1);
        } else if (!value.empty() && value.front() == '/') {
            return std::filesystem::path(value);
        }
        // The first complete entry decides, even when its value is of neither form, such as a
        // relative path or "$HOMES"; later lines are not read.
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

Environment processEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* value = std::getenv(name.c_str());
        if (!value) return std::nullopt;
        // Copied at once, since a later change to the environment may invalidate getenv's pointer.
        // An empty variable stays distinct from an unset one.
        return std::string(value);
    };
}

std::filesystem::path settingsPath(const Environment& environment) {
    return configFolder(environment) / programFolder / "settings";
}

std::filesystem::path composeCacheFolder(const Environment& environment) {
    const auto cache = absoluteVariable(environment, "XDG_CACHE_HOME");
    return (cache ? *cache : homeFolder(environment) / ".cache") / programFolder / "compose";
}

std::filesystem::path screenshotsFolder(const Environment& environment) {
    std::filesystem::path pictures;
    if (const auto variable = absoluteVariable(environment, "XDG_PICTURES_DIR")) {
        pictures = *variable;
    } else if (const auto fromFile = picturesFromUserDirs(environment)) {
        pictures = *fromFile;
    } else {
        pictures = homeFolder(environment) / "Pictures";
    }
    return pictures / programFolder;
}

std::string shownFolder(const std::filesystem::path& folder, const Environment& environment) {
    const std::string text = folder.string();
    const std::optional<std::string> home = environment("HOME");
    // The slash keeps "/home/ab" from matching a home of "/home/a". A home of "/" gives "//",
    // which is left out below.
    const std::string prefix = home ? *home + "/" : std::string();
    if (!prefix.empty() && prefix != "//" && text.rfind(prefix, 0) == 0) return "~/" + text.substr(prefix.size());
    return text;
}
