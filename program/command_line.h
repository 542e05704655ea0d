// What the command line asks for.
//
//   wave-simulator [--scale N] [--fullscreen | --windowed] [--square-pixels | --no-square-pixels]
//                  [--scaling sharp|nearest] [--screenshots DIR]      interactive window
//   wave-simulator --play SCRIPT [--shots DIR] [--clock-start SECONDS] headless, keys from SCRIPT
//   wave-simulator --help | --version
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct CommandLine {
    enum class Action { window, play, help, version };
    Action action = Action::window;
    std::string script;                 // a path, or - for standard input
    std::optional<std::string> shots;   // directory for <shot> pictures
    double clockStart = 43200;          // seconds after midnight: noon
    // Window settings: those left unset come from the settings file.
    std::optional<int> scale;
    std::optional<bool> fullscreen, squarePixels;
    std::optional<std::string> scaling;      // "sharp" or "nearest"
    std::optional<std::string> screenshots;  // directory for screenshots
};

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws UsageError with a one-line message.
[[nodiscard]] CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// settingsPath: where the window's settings are kept.
[[nodiscard]] std::string usageText(const std::string& settingsPath);
