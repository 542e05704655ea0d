// What the command line asks for.
//
//   wave-simulator [--scale N] [--fullscreen | --windowed] [--square-pixels | --no-square-pixels]
//                  [--scaling sharp|nearest] [--screenshots DIR] [--guide | --no-guide]  interactive window
//                  [--keys SCRIPT | --example NAME] [--record FILE]   ... started from a script, kept
//                  [--view moving|steady|still] [--round-sources]     ... with the wave view
//   wave-simulator --play SCRIPT [--shots DIR] [--clock-start SECONDS] headless, keys from SCRIPT
//                  [--view moving|steady|still [--view-time SECONDS] [--view-size WxH] [--round-sources]]
//   either of them with [--gif FILE [--gif-scale N]]                   an animated GIF of the run
//   wave-simulator --example                                          the examples, listed
//   wave-simulator --help | --version
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/clock.h"
#include "platform/headless/view_shots.h"

struct CommandLine {
    enum class Action { window, play, examples, help, version };
    Action action = Action::window;
    std::string script;                  // a path, or - for standard input
    std::optional<std::string> shots;    // directory for <shot> pictures
    double clockStart = noonSeconds;     // seconds after midnight
    std::optional<ViewShots> viewShots;  // --play: each shot's wave view beside it
    // Window settings: those left unset come from the settings file.
    std::optional<int> scale;
    std::optional<bool> fullscreen, squarePixels;
    std::optional<std::string> scaling;      // "sharp" or "nearest"
    std::optional<std::string> screenshots;  // window: the folder screenshots go to
    std::optional<bool> guide;               // the window's guide strip
    std::optional<WaveLook> windowView;      // window: the wave view for this run
    std::optional<bool> roundSources;        // window: the view's sources round for this run
    std::optional<std::string> keys;         // window: a key script typed first
    std::optional<std::string> example;      // window: the example whose script is typed first
    std::optional<std::string> record;       // window: every key taken, as a key script
    std::optional<std::string> gif;          // an animated GIF of the run
    int gifScale = 1;
};

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Throws UsageError with a one-line message.
[[nodiscard]] CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// settingsPath: where the window's settings are kept.
[[nodiscard]] std::string usageText(const std::string& settingsPath);
