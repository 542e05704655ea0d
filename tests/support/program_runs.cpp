#include "tests/support/program_runs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder()
    : path_(fs::temp_directory_path() / ("wave-hostile-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    fs::remove_all(path_);
    fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    if (!::testing::Test::HasFailure()) {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
}

std::string readWholeFile(const fs::path& path) {
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

void writeWholeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

int runShell(const std::string& command) {
    const int status = std::system(command.c_str());
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

std::vector<std::string> folderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

fs::path referenceShots(const fs::path& scratch, const std::string& name, const std::string& script) {
    const fs::path shots = scratch / name, keys = scratch / (name + ".keys");
    writeWholeFile(keys, script);
    const std::string command =
        std::string(WAVE_SIMULATOR_BINARY) + " --play " + keys.string() + " --shots " + shots.string() + " 2>/dev/null";
    EXPECT_EQ(runShell(command), 0) << command;
    return shots;
}

::testing::AssertionResult sameFiles(const fs::path& actual, const fs::path& expected) {
    const std::string actualBytes = readWholeFile(actual), expectedBytes = readWholeFile(expected);
    if (actualBytes == expectedBytes) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " (" << actualBytes.size() << " bytes) differs from " << expected
                                         << " (" << expectedBytes.size() << " bytes)";
}
