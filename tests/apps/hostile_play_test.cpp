// Careless and hostile headless runs of the real binary: scripts that cannot be read, are too large
// or malformed, shots never reached, output that cannot be written. Each ends with its own status
// and a message naming the reason, and writes only the files it should.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/program_runs.h"

namespace {

namespace fs = std::filesystem;

// In a case's command: BIN the program, SCRIPT a file holding the case's script, DIR the scratch
// folder, SHOTS DIR/shots; the command's standard error is read as the message.
std::string expand(std::string command, const fs::path& scratch) {
    const std::pair<std::string, std::string> words[] = {
        {"BIN", programBinary},
        {"SCRIPT", (scratch / "script.keys").string()},
        {"SHOTS", (scratch / "shots").string()},
        {"DIR", scratch.string()},
    };
    for (const auto& [word, value] : words) {
        for (std::size_t at = command.find(word); at != std::string::npos; at = command.find(word, at + value.size())) {
            command.replace(at, word.size(), value);
        }
    }
    return command;
}

std::string untakenShots(int count) {
    std::string script = "x <break>";
    for (int i = 0; i < count; ++i) script += " <shot s" + std::to_string(i) + ">";
    return script;
}

}  // namespace

TEST(HostilePlay, EachFaultEndsWithItsStatusAndReasonAndOnlyTheFilesItShould) {
    struct Case {
        const char* name;
        std::string script;  // written to SCRIPT
        const char* command;
        int status;
        std::string message;             // a part of standard error
        int lines;                       // of standard error
        std::vector<std::string> shots;  // the files in SHOTS afterwards, if it exists
    };
    const std::string over16MiB(16 * 1024 * 1024 + 1, ' ');
    const Case cases[] = {
        {"a folder as the script", "", "BIN --play DIR", 2, "cannot read the key script DIR: Is a directory", 1, {}},
        {"a folder as standard input",
         "",
         "BIN --play - <DIR",
         2,
         "cannot read the key script standard input: Is a directory",
         1,
         {}},
        {"standard input closed",
         "",
         "BIN --play - <&-",
         2,
         "cannot read the key script standard input: Bad file descriptor",
         1,
         {}},
        {"no such script",
         "",
         "BIN --play DIR/none.keys",
         2,
         "cannot read the key script DIR/none.keys: No such file or directory",
         1,
         {}},
        {"endless NUL bytes",
         "",
         "BIN --play /dev/zero",
         2,
         "/dev/zero: line 1, column 1: control character in the script",
         1,
         {}},
        {"an endless pipe of keys",
         "",
         "yes x | BIN --play -",
         2,
         "standard input: line 8388609, column 1: the script goes on past 16777216 bytes (16 MiB)",
         1,
         {}},
        {"a script of 16 MiB and a byte",
         over16MiB,
         "BIN --play SCRIPT",
         2,
         "line 1, column 16777217: the script goes on past",
         1,
         {}},
        {"a million stars",
         "x" + std::string(1'000'000, '*'),
         "BIN --play SCRIPT",
         2,
         "line 1, column 2: bad repeat count",
         1,
         {}},
        {"a terminal escape in a token",
         "x <\x1b[2J\x1b]0;title\x07>",
         "BIN --play SCRIPT",
         2,
         "line 1, column 3: unknown key name <\\x1b[2J\\x1b]0;title\\x07>",
         1,
         {}},
        {"a 101-character shot name",
         "<shot " + std::string(101, 'n') + ">",
         "BIN --play SCRIPT --shots SHOTS",
         2,
         "bad shot name: at most 100 characters, not 101",
         1,
         {}},
        {"shots into a file",
         "x",
         "touch DIR/file && BIN --play SCRIPT --shots DIR/file",
         2,
         "cannot make the shots directory",
         1,
         {}},
        {"the program ends before a shot",
         "x <esc> x x q x <shot after>",
         "BIN --play SCRIPT --shots SHOTS",
         3,
         "the program ended before <shot after>",
         1,
         {}},
        {"a shot after a break",
         "x <shot before> <break> <shot after>",
         "BIN --play SCRIPT --shots SHOTS",
         3,
         "the program ended before <shot after>",
         1,
         {"before.png"}},
        {"many shots after a break",
         untakenShots(12),
         "BIN --play SCRIPT --shots SHOTS",
         3,
         "before <shot s9>\nwave-simulator: and 2 more shots not taken",
         11,
         {}},
        {"a script that ends early",
         "x <shot editor> <right>*3",
         "BIN --play SCRIPT --shots SHOTS",
         0,
         "",
         0,
         {"editor.png"}},
        {"a folder where a shot goes",
         "x <shot taken>",
         "mkdir -p SHOTS/taken.png && BIN --play SCRIPT --shots SHOTS",
         1,
         "cannot write SHOTS/taken.png: Is a directory",
         1,
         {"taken.png"}},
        {"help to a full device",
         "",
         "BIN --help >/dev/full",
         1,
         "cannot write to standard output: No space left on device",
         1,
         {}},
        {"version to a full device",
         "",
         "BIN --version >/dev/full",
         1,
         "cannot write to standard output: No space left on device",
         1,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchFolder scratch;
        const fs::path& dir = scratch.path();
        writeWholeFile(dir / "script.keys", c.script);
        const std::string command = expand(c.command, dir);
        EXPECT_EQ(runShell(command + " 2>" + (dir / "errors.txt").string()), c.status) << command;
        const std::string errors = readWholeFile(dir / "errors.txt");
        EXPECT_NE(errors.find(expand(c.message, dir)), std::string::npos) << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), c.lines) << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\x1b'), 0) << errors;
        if (fs::exists(dir / "shots")) {
            EXPECT_EQ(folderEntries(dir / "shots"), c.shots);
        } else {
            EXPECT_TRUE(c.shots.empty());
        }
    }
}
