// The folders a desktop user expects the window's files in, found the freedesktop.org way. Free of
// SDL, and reading only the environment it is given, so that it can be tested.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// A lookup of environment variables: getenv, or a table in tests.
using Environment = std::function<std::optional<std::string>(const std::string& name)>;

[[nodiscard]] Environment processEnvironment();

// $XDG_CONFIG_HOME/wave-simulator/settings, ~/.config when that is unset or not absolute.
[[nodiscard]] std::filesystem::path settingsPath(const Environment& environment);

// $XDG_CACHE_HOME/wave-simulator/compose, ~/.cache when that is unset or not absolute: where the X
// library may keep the compose table it has read, so that later starts need not read it again.
[[nodiscard]] std::filesystem::path composeCacheFolder(const Environment& environment);

// The user's pictures folder with a wave-simulator folder in it: $XDG_PICTURES_DIR, else the
// pictures entry of user-dirs.dirs in the config folder, else ~/Pictures.
[[nodiscard]] std::filesystem::path screenshotsFolder(const Environment& environment);

// A folder as the user would write it in a note: ~ for the home folder, as $HOME names it.
[[nodiscard]] std::string shownFolder(const std::filesystem::path& folder, const Environment& environment);
