/*
 * Gives a test a folder whose life follows the test's outcome, with helpers that move whole files
 * as raw bytes. Construct it only while a test is running, as the name comes from the current
 * test.
 */
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = fs::temp_directory_path() /
            ("wave-test-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "." + test->name());
    // Parameterised and typed tests name themselves with slashes.
    std::string name = path_.filename().string();
    std::replace(name.begin(), name.end(), '/', '-');
    path_.replace_filename(name);
    // A folder kept from an earlier run may have the same process number and test.
    fs::remove_all(path_);
    fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    if (!::testing::Test::HasFailure()) {
        // With an error code a failed removal does not throw, which in a destructor would end the
        // process.
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
}

std::string readWholeFile(const fs::path& path) {
    std::ostringstream bytes;
    // A missing file and an empty one both read as an empty string.
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

void writeWholeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> folderEntries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // The iterator's own order is unspecified.
    std::sort(names.begin(), names.end());
    return names;
}
