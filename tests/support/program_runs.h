// The real binary and other commands, run by the tests through the shell, each in a scratch folder
// of its own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/scratch_folder.h"

// The program under test.
inline const std::string programBinary = WAVE_SIMULATOR_BINARY;

// The shell command's exit status, or 128 + the signal that ended it.
[[nodiscard]] int runShell(const std::string& command);

// The status as runShell gives it, and the largest resident set of the shell or any process it
// waited for, in kilobytes.
struct MeasuredRun {
    int status;
    long peakKilobytes;
};
[[nodiscard]] MeasuredRun runShellMeasured(const std::string& command);

struct CommandRun {
    int status;          // as runShell gives it
    std::string output;  // what the command wrote to outputFile
};
// Runs the command, whose redirections send what is to be read to outputFile, then reads it.
[[nodiscard]] CommandRun runReading(const std::string& command, const std::filesystem::path& outputFile);

// The folder scratch/name holding the shots of an undisturbed run of script.
[[nodiscard]] std::filesystem::path referenceShots(const std::filesystem::path& scratch, const std::string& name,
                                                   const std::string& script);

// Whether two files hold the same bytes; says their sizes when not, never the bytes.
[[nodiscard]] ::testing::AssertionResult sameFiles(const std::filesystem::path& actual,
                                                   const std::filesystem::path& expected);
