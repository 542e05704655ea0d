// The window backend is a module that the program loads only when a window is asked for.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int status;
    std::string output;
};

RunResult runCommand(const std::string& command, const fs::path& outputFile) {
    const int status = std::system((command + " >" + outputFile.string() + " 2>&1 </dev/null").c_str());
    std::ostringstream text;
    text << std::ifstream(outputFile).rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

class WindowModuleTest : public ::testing::Test {
protected:
    void SetUp() override {
        directory_ = fs::temp_directory_path() / ("wave-module-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(directory_);
        fs::create_directories(directory_);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(directory_);
    }

    // A copy of the program alone in a folder, with whatever module the test puts beside it.
    fs::path lonelyCopy() {
        const fs::path copy = directory_ / "wave-simulator";
        fs::copy_file(WAVE_SIMULATOR_BINARY, copy);
        return copy;
    }

    fs::path directory_;
};

TEST_F(WindowModuleTest, HeadlessRunsDoNotLoadSdl) {
    // The dynamic loader lists every library the program loads before main, and stops there.
    const RunResult run =
        runCommand("env LD_TRACE_LOADED_OBJECTS=1 " + std::string(WAVE_SIMULATOR_BINARY), directory_ / "libraries");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("libc.so"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("SDL"), std::string::npos) << run.output;
}

TEST_F(WindowModuleTest, WithoutItsModuleTheProgramSaysItHasNoWindowAndStillPlays) {
    const fs::path program = lonelyCopy();
    const RunResult window = runCommand(program.string(), directory_ / "window");
    EXPECT_EQ(window.status, 1);
    EXPECT_NE(window.output.find("has no window"), std::string::npos) << window.output;
    EXPECT_NE(window.output.find("--play"), std::string::npos) << window.output;
    EXPECT_EQ(std::count(window.output.begin(), window.output.end(), '\n'), 1) << window.output;

    std::ofstream(directory_ / "script") << "x <esc> x";
    EXPECT_EQ(runCommand(program.string() + " --play " + (directory_ / "script").string(), directory_ / "play").status,
              0);
}

TEST_F(WindowModuleTest, AnInstalledCopyFindsItsModuleInItsLibraryFolder) {
    if (!WAVE_WITH_WINDOW) GTEST_SKIP() << "this build has no window module";
    fs::create_directories(directory_ / "bin");
    fs::create_directories(directory_ / "lib" / "wave-simulator");
    fs::copy_file(WAVE_SIMULATOR_BINARY, directory_ / "bin" / "wave-simulator");
    fs::copy_file(fs::path(WAVE_SIMULATOR_BINARY).parent_path() / "wave-simulator-window.so",
                  directory_ / "lib" / "wave-simulator" / "wave-simulator-window.so");
    // Loaded, the window gets as far as looking for a display.
    const RunResult run = runCommand(
        "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + (directory_ / "bin" / "wave-simulator").string(),
        directory_ / "output");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("no display available"), std::string::npos) << run.output;
}

TEST_F(WindowModuleTest, AModuleThatCannotLoadIsReportedWithTheLoadersReason) {
    if (!WAVE_WITH_WINDOW) GTEST_SKIP() << "this build has no window module";
    const fs::path program = lonelyCopy();
    // The working directory is no place to look for it: only the folder of the program is.
    fs::create_directories(directory_ / "elsewhere");
    fs::copy_file(fs::path(WAVE_SIMULATOR_BINARY).parent_path() / "wave-simulator-window.so",
                  directory_ / "elsewhere" / "wave-simulator-window.so");
    const RunResult elsewhere = runCommand("cd " + (directory_ / "elsewhere").string() + " && " + program.string(),
                                           directory_ / "elsewhere.txt");
    EXPECT_EQ(elsewhere.status, 1);
    EXPECT_NE(elsewhere.output.find("has no window"), std::string::npos) << elsewhere.output;

    std::ofstream(directory_ / "wave-simulator-window.so") << "not a shared object";
    const RunResult broken = runCommand(program.string(), directory_ / "broken.txt");
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.output.find("has no window"), std::string::npos) << broken.output;
    EXPECT_NE(broken.output.find((directory_ / "wave-simulator-window.so").string()), std::string::npos)
        << broken.output;
    EXPECT_EQ(std::count(broken.output.begin(), broken.output.end(), '\n'), 1) << broken.output;
}

}  // namespace
