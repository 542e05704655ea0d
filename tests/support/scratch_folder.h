// A folder of a test's own under the system's temporary folder, named after the running test and
// the process, and removed when the test passes (kept to look at when it fails).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class ScratchFolder {
public:
    ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

[[nodiscard]] std::string readWholeFile(const std::filesystem::path& path);
void writeWholeFile(const std::filesystem::path& path, const std::string& bytes);

// Names of the folder's entries, sorted, hidden ones included.
[[nodiscard]] std::vector<std::string> folderEntries(const std::filesystem::path& folder);
