/*
 * Runs commands through the shell and turns their results into values that tests can compare: a
 * status, a file's contents or a folder of shots.
 */
#include "tests/support/program_runs.h"

#include <sys/wait.h>

#include <cstdlib>

namespace fs = std::filesystem;

int runShell(const std::string& command) {
    const int status = std::system(command.c_str());
    // system() returns an encoded wait status, not the exit code. An exit with 3 gives 3, an end
    // by signal 9 gives 137, and anything else, such as a shell that could not be started, gives
    // -1.
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

CommandRun runReading(const std::string& command, const fs::path& outputFile) {
    const int status = runShell(command);
    return {status, readWholeFile(outputFile)};
}

fs::path referenceShots(const fs::path& scratch, const std::string& name, const std::string& script) {
    const fs::path shots = scratch / name, keys = scratch / (name + ".keys");
    writeWholeFile(keys, script);
    const std::string command =
        programBinary + " --play " + keys.string() + " --shots " + shots.string() + " 2>/dev/null";
    // A failed run marks the test as failed but does not stop it, so the path is returned either
    // way.
    EXPECT_EQ(runShell(command), 0) << command;
    return shots;
}

::testing::AssertionResult sameFiles(const fs::path& actual, const fs::path& expected) {
    const std::string actualBytes = readWholeFile(actual), expectedBytes = readWholeFile(expected);
    if (actualBytes == expectedBytes) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " (" << actualBytes.size() << " bytes) differs from " << expected
                                         << " (" << expectedBytes.size() << " bytes)";
}
