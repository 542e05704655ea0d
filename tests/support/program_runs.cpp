/*
 * Runs shell commands and reduces each wait status to a single number, on which the helpers that
 * read output, measure memory or produce reference shots build. Commands run to their end before a
 * helper returns, so their files can be read straight away.
 */
#include "tests/support/program_runs.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <cstdlib>

namespace fs = std::filesystem;

namespace {

int exitStatus(int status) {
    // A signal that ends the shell itself is folded into the same range: signal 9 gives 137.
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

}  // namespace

int runShell(const std::string& command) {
    return exitStatus(std::system(command.c_str()));
}

// Forks by hand because wait4 reports the resource use of this one child. The child leaves through
// _exit, which skips the exit handlers and buffered output copied from the test process. A failed
// fork or wait gives status -1.
MeasuredRun runShellMeasured(const std::string& command) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    rusage used{};
    if (child < 0) return {-1, 0};
    pid_t waited = -1;
    // A signal handled by the test process can interrupt the wait, which is then simply repeated.
    do {
        waited = ::wait4(child, &status, 0, &used);
    } while (waited < 0 && errno == EINTR);
    if (waited != child) return {-1, 0};
    return {exitStatus(status), used.ru_maxrss};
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
    EXPECT_EQ(runShell(command), 0) << command;
    return shots;
}

::testing::AssertionResult sameFiles(const fs::path& actual, const fs::path& expected) {
    const std::string actualBytes = readWholeFile(actual), expectedBytes = readWholeFile(expected);
    if (actualBytes == expectedBytes) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " (" << actualBytes.size() << " bytes) differs from " << expected
                                         << " (" << expectedBytes.size() << " bytes)";
}
