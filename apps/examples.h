// The ready-made experiments: key scripts in a folder of their own, each opening with a header that
// tools read, then free comments:
//   # name: two-sources
//   # shows: the one line that says what it shows
//   # waves: 2
//   # view: steady       (optional: moving or steady, the wave view the window opens it with)
//   # sources: round     (optional: the view's sources all round)
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "waveview/wave_view.h"

struct Example {
    std::string name, shows;
    std::filesystem::path script;
    std::optional<WaveLook> view;  // the wave view it opens with, for that run
    bool roundSources = false;
};

// Where the program's examples are: examples/ beside the program, where the build folder has a
// copy, else ../share/wave-simulator/examples from an installed program's folder. Like the window
// module, only places fixed relative to the program's file: never the working directory nor an
// environment variable.
[[nodiscard]] std::filesystem::path examplesFolder(const std::filesystem::path& programFolder);

// The examples in folder by name; a file whose first lines are not the header is not one.
[[nodiscard]] std::vector<Example> readExamples(const std::filesystem::path& folder);

// One line each: the name, padded to line up, and what it shows.
[[nodiscard]] std::string examplesListing(const std::vector<Example>& examples);
