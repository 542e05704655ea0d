// The window backend is a module that the program loads only when a window is asked for.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/program_runs.h"

namespace {

namespace fs = std::filesystem;

// The command's standard output and error, together, with nothing on its standard input.
CommandRun runCommand(const std::string& command, const fs::path& outputFile) {
    return runReading(command + " >" + outputFile.string() + " 2>&1 </dev/null", outputFile);
}

class WindowModuleTest : public ::testing::Test {
protected:
    // A copy of the program alone in a folder, with whatever module the test puts beside it.
    fs::path lonelyCopy() {
        const fs::path copy = directory_ / "wave-simulator";
        fs::copy_file(programBinary, copy);
        return copy;
    }

    const ScratchFolder scratch_;
    const fs::path& directory_ = scratch_.path();
};

TEST_F(WindowModuleTest, HeadlessRunsDoNotLoadSdl) {
    // The dynamic loader lists every library the program loads before main, and stops there.
    const CommandRun run = runCommand("env LD_TRACE_LOADED_OBJECTS=1 " + programBinary, directory_ / "libraries");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("libc.so"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("SDL"), std::string::npos) << run.output;
}

TEST_F(WindowModuleTest, WithoutItsModuleTheProgramSaysItHasNoWindowAndStillPlays) {
    const fs::path program = lonelyCopy();
    const CommandRun window = runCommand(program.string(), directory_ / "window");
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
    fs::copy_file(programBinary, directory_ / "bin" / "wave-simulator");
    fs::copy_file(fs::path(programBinary).parent_path() / "wave-simulator-window.so",
                  directory_ / "lib" / "wave-simulator" / "wave-simulator-window.so");
    // Loaded, the window gets as far as looking for a display.
    const CommandRun run = runCommand(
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
    fs::copy_file(fs::path(programBinary).parent_path() / "wave-simulator-window.so",
                  directory_ / "elsewhere" / "wave-simulator-window.so");
    const CommandRun elsewhere = runCommand("cd " + (directory_ / "elsewhere").string() + " && " + program.string(),
                                            directory_ / "elsewhere.txt");
    EXPECT_EQ(elsewhere.status, 1);
    EXPECT_NE(elsewhere.output.find("has no window"), std::string::npos) << elsewhere.output;

    std::ofstream(directory_ / "wave-simulator-window.so") << "not a shared object";
    const CommandRun broken = runCommand(program.string(), directory_ / "broken.txt");
    EXPECT_EQ(broken.status, 1);
    EXPECT_NE(broken.output.find("has no window"), std::string::npos) << broken.output;
    EXPECT_NE(broken.output.find((directory_ / "wave-simulator-window.so").string()), std::string::npos)
        << broken.output;
    EXPECT_EQ(std::count(broken.output.begin(), broken.output.end(), '\n'), 1) << broken.output;
}

}  // namespace
