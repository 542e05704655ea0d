// The real binary, run by the hostile-input and shot-file tests: each test works in a scratch
// folder of its own, removed when the test passes.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class ScratchFolder {
public:
    ScratchFolder();  // named after the running test
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

[[nodiscard]] std::string readWholeFile(const std::filesystem::path& path);
void writeWholeFile(const std::filesystem::path& path, const std::string& bytes);

// The shell command's exit status, or 128 + the signal that ended it.
[[nodiscard]] int runShell(const std::string& command);

// Names of the folder's entries, sorted, hidden ones included.
[[nodiscard]] std::vector<std::string> folderEntries(const std::filesystem::path& folder);

// The folder scratch/name holding the shots of an undisturbed run of script.
[[nodiscard]] std::filesystem::path referenceShots(const std::filesystem::path& scratch, const std::string& name,
                                                   const std::string& script);

// Whether two files hold the same bytes; says their sizes when not, never the bytes.
[[nodiscard]] ::testing::AssertionResult sameFiles(const std::filesystem::path& actual,
                                                   const std::filesystem::path& expected);
