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
    // Each word is replaced in a pass of its own, in this order, wherever its letters stand, even
    // inside a longer word. A new case must therefore not use these capitals for anything else,
    // and a new word must not be part of another one.
    const std::pair<std::string, std::string> words[] = {
        {"BIN", programBinary},
        {"SCRIPT", (scratch / "script.keys").string()},
        {"SHOTS", (scratch / "shots").string()},
        {"DIR", scratch.string()},
    };
    for (const auto& [word, value] : words) {
        // The search goes on behind the inserted value, so a path that itself holds the word is
        // not replaced again without end. With /tmp/s as the scratch folder, "DIR/none.keys"
        // becomes "/tmp/s/none.keys".
        for (std::size_t at = command.find(word); at != std::string::npos; at = command.find(word, at + value.size())) {
            command.replace(at, word.size(), value);
        }
    }
    return command;
}

// Shots that come after the break and so cannot be taken: a count of 2 gives "x <break> <shot s0>
// <shot s1>".
std::string untakenShots(int count) {
    std::string script = "x <break>";
    for (int i = 0; i < count; ++i) script += " <shot s" + std::to_string(i) + ">";
    return script;
}

}  // namespace

// Runs each command through the shell in a scratch folder of its own, then compares the exit
// status, the text and number of lines of standard error, and the files left in SHOTS.
TEST(HostilePlay, EachFaultEndsWithItsStatusAndReasonAndOnlyTheFilesItShould) {
    struct Case {
        const char* name;
        // Not expanded, unlike the command and the message: the script reaches the program byte
        // for byte.
        std::string script;  // written to SCRIPT
        // A command that checks files after the program keeps the status in a variable and exits
        // with it once the checks hold. The reader that goes away needs a file for this, since a
        // pipeline gives the status of its last command, here head. The dummy video driver of SDL
        // lets the window cases run without a display.
        const char* command;
        // 0 is a run that did its work, 1 an output that failed or a window that could not open, 2
        // a script or option refused, and 3 a program that ended before a shot of its script.
        int status;
        // Expanded like the command, so that it can name real paths. An empty message is found in
        // any text; in those cases the count of 0 lines is what demands silence.
        std::string message;             // a part of standard error
        // An exact count, so a message too many fails as well. The twelve untaken shots give 11
        // lines: ten that name s0 to s9, and one for the 2 left over.
        int lines;                       // of standard error
        // In the order that folderEntries gives. Whatever stands in the folder counts, including
        // what the command itself put there, such as the folder taken.png or the redirected
        // out.gif.
        std::vector<std::string> shots;  // the files in SHOTS afterwards, if it exists
    };
    // 16 * 1024 * 1024 is 16777216 bytes, the most a script may hold; the one space more is the
    // byte at column 16777217 that the message points to.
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
        {"a GIF onto a folder, refused before the run",
         "x <shot never>",
         "mkdir -p SHOTS/run.gif && BIN --play SCRIPT --shots SHOTS --gif SHOTS/run.gif",
         2,
         "--gif: cannot write SHOTS/run.gif: Is a directory",
         1,
         {"run.gif"}},
        {"a GIF to standard output",
         "x <esc>",
         "mkdir SHOTS && BIN --play SCRIPT --gif - >SHOTS/out.gif && [ \"$(head -c 6 SHOTS/out.gif)\" = GIF89a ]",
         0,
         "",
         0,
         {"out.gif"}},
        {"a GIF into a FIFO, written in place and read whole",
         "x <esc>",
         "mkdir SHOTS && mkfifo DIR/fifo && { cat DIR/fifo >SHOTS/read.gif & BIN --play SCRIPT --gif DIR/fifo; s=$?; "
         "wait; [ -p DIR/fifo ] && [ \"$(tail -c 1 SHOTS/read.gif | od -An -tx1)\" = ' 3b' ] && exit $s; }",
         0,
         "",
         0,
         {"read.gif"}},
        {"a GIF onto a symlink to a folder, refused as that folder",
         "x <esc>",
         "mkdir DIR/folder && ln -s folder DIR/link && BIN --play SCRIPT --gif DIR/link; s=$?; [ -L DIR/link ] && "
         "[ -z \"$(ls -A DIR/folder)\" ] && exit $s",
         2,
         "--gif: cannot write DIR/link: Is a directory",
         1,
         {}},
        {"a window's record and GIF onto a symlink to a folder, refused as that folder",
         "x <break>",
         "mkdir DIR/folder && ln -s folder DIR/link && env SDL_VIDEODRIVER=dummy XDG_CONFIG_HOME=DIR BIN --keys SCRIPT "
         "--record DIR/link; r=$?; env SDL_VIDEODRIVER=dummy XDG_CONFIG_HOME=DIR BIN --keys SCRIPT --gif DIR/link; "
         "s=$?; [ -L DIR/link ] && [ -z \"$(ls -A DIR/folder)\" ] && [ $r = 2 ] && exit $s",
         2,
         "--record: cannot write DIR/link: Is a directory\nwave-simulator: --gif: cannot write DIR/link: Is a "
         "directory",
         2,
         {}},
        {"a GIF to a reader that goes away",
         "x <right>*20 <esc> x x 3 <idle>*200",
         "{ BIN --play SCRIPT --gif -; echo $? >DIR/status; } | head -c 100 >/dev/null; exit \"$(cat DIR/status)\"",
         1,
         "cannot write standard output: Broken pipe",
         1,
         {}},
        {"control bytes in an option's name",
         "",
         "BIN '--\x1b]0;title\x07'",
         2,
         "unknown option '--\\x1b]0;title\\x07' (see --help)",
         1,
         {}},
        {"control bytes in the scaling",
         "",
         "BIN --scaling '\x1b[2J'",
         2,
         "--scaling wants sharp or nearest, not '\\x1b[2J'",
         1,
         {}},
        {"control bytes in the GIF's path",
         "",
         "BIN --play SCRIPT --gif 'DIR/none/\x1b[2J.gif'",
         2,
         "--gif: cannot write DIR/none/\\x1b[2J.gif: No such file or directory",
         1,
         {}},
        {"a clock start past the day",
         "",
         "BIN --play SCRIPT --clock-start 86400",
         2,
         "--clock-start wants a number from 0 to 86399.99, not '86400'",
         1,
         {}},
        {"a lone < repeated",
         "x <shot before> <*3 <shot after>",
         "BIN --play SCRIPT --shots SHOTS",
         0,
         "",
         0,
         {"after.png", "before.png"}},
        {"a byte-order mark at the start",
         "\xEF\xBB\xBFx <shot marked>",
         "BIN --play SCRIPT --shots SHOTS",
         0,
         "",
         0,
         {"marked.png"}},
        {"half a byte-order mark",
         "\xEF\xBBx",
         "BIN --play SCRIPT",
         2,
         "line 1, column 1: only ASCII and the pound sign can be typed",
         1,
         {}},
        {"a record where no window can open leaves the earlier record",
         "",
         "echo '# old' >DIR/old.keys && env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME=DIR BIN --record "
         "DIR/old.keys; "
         "s=$?; [ \"$(cat DIR/old.keys)\" = '# old' ] && [ \"$(ls -A DIR | wc -l)\" = 3 ] && exit $s",
         1,
         "no display available",
         1,
         {}},
        {"a record of a burst faster than a replay's clock replays what the window showed",
         "x <right>*100 <left>*100 <shot fast> <break>",
         "env SDL_VIDEODRIVER=dummy XDG_CONFIG_HOME=DIR BIN --screenshots DIR/pictures --keys SCRIPT --record "
         "DIR/r.keys && BIN --play DIR/r.keys --shots SHOTS && cmp DIR/pictures/fast.png SHOTS/fast.png",
         0,
         "",
         0,
         {"fast.png"}},
        {"a record to standard output, and to a FIFO",
         "x <right>*3 <idle> <shot moved> <break>",
         "mkfifo DIR/fifo && { cat DIR/fifo >DIR/fifo.keys & env SDL_VIDEODRIVER=dummy XDG_CONFIG_HOME=DIR "
         "BIN --screenshots DIR/p --keys SCRIPT --record DIR/fifo; wait; } && env SDL_VIDEODRIVER=dummy "
         "XDG_CONFIG_HOME=DIR BIN --screenshots DIR/p --keys SCRIPT --record - >DIR/out.keys && [ -p DIR/fifo ] && "
         "BIN --play DIR/fifo.keys --shots SHOTS && BIN --play DIR/out.keys --shots SHOTS",
         0,
         "",
         0,
         {"moved.png"}},
        {"a --keys shot that cannot be written is told, and the session goes on",
         "x <shot lost> <right>*3 <idle> <shot kept> <break>",
         "touch DIR/file && env SDL_VIDEODRIVER=dummy XDG_CONFIG_HOME=DIR BIN --screenshots DIR/file/pictures --keys "
         "SCRIPT --record DIR/r.keys && grep -q '<break>' DIR/r.keys",
         0,
         "<shot lost> not saved: cannot write DIR/file/pictures: Not a directory",
         2,
         {}},
        {"a damaged settings file reported printably",
         "",
         "mkdir -p DIR/wave-simulator && printf 'scale = \\033]0;x\\007\\n' >DIR/wave-simulator/settings && "
         "env -u DISPLAY -u WAYLAND_DISPLAY XDG_CONFIG_HOME=DIR BIN",
         1,
         "ignored: line 1: '\\x1b]0;x\\x07' is not a value for scale",
         2,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New for each case, as several cases make the same names, such as DIR/link or DIR/fifo,
        // and count what the folder holds.
        const ScratchFolder scratch;
        const fs::path& dir = scratch.path();
        writeWholeFile(dir / "script.keys", c.script);
        const std::string command = expand(c.command, dir);
        // The braces make the redirection cover the whole command, with its pipes and checks, and
        // not just its last part. They open no subshell, so an exit inside them ends this shell
        // with that status.
        EXPECT_EQ(runShell("{ " + command + "; } 2>" + (dir / "errors.txt").string()), c.status) << command;
        const std::string errors = readWholeFile(dir / "errors.txt");
        EXPECT_NE(errors.find(expand(c.message, dir)), std::string::npos) << errors;
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), c.lines) << errors;
        // No raw escape byte may reach the terminal, even when the script, an option or the
        // settings hold one: it has to be printed as the four characters \x1b.
        EXPECT_EQ(std::count(errors.begin(), errors.end(), '\x1b'), 0) << errors;
        // Many cases never make the folder, and then no files may be expected of them. Without
        // this split, a case that expects pictures would not be told clearly that its folder is
        // missing.
        if (fs::exists(dir / "shots")) {
            EXPECT_EQ(folderEntries(dir / "shots"), c.shots);
        } else {
            EXPECT_TRUE(c.shots.empty());
        }
    }
}

// Devices and the program's own output as targets: written in place, never replaced, and a failed
// write there is status 1. Run in a private mount namespace with a /dev of its own, so that a
// writer that replaced them could harm nothing of the machine's (as root it would replace the
// machine's /dev/null); where none can be made, skipped with the reason.
TEST(HostilePlay, DevicesAndTheProgramsOwnOutputAreWrittenInPlaceNeverReplaced) {
    // Tries the namespace with a command that does nothing, so a failure here is about permission
    // and not about the program.
    if (runShell("unshare -m true 2>/dev/null") != 0)
        GTEST_SKIP() << "no private mount namespace: unshare -m needs root here";
    struct Case {
        const char* name;
        const char* command;
        // The program's own status is 0 or 1 in these cases; the script below uses 98 and 99 for
        // its own failures, so the three cannot be confused.
        int status;
        // When empty, standard error must be empty too.
        const char* message;  // a part of standard error
        // Run inside the same namespace, where the device can still be seen: -c holds for a
        // character device and -L for a symbolic link, so a plain file put in its place fails.
        const char* after;    // a shell test that holds afterwards
    };
    // WINDOW and SHOTKEYS shorten the commands and are filled in by the loop below. GIF89a is the
    // six-byte signature that opens a GIF. In the case of /dev/fd/1 the status is that of head,
    // the last in the pipe, so the bytes compared afterwards are what show that the picture
    // arrived.
    const Case cases[] = {
        {"a GIF to /dev/null", "BIN --play SCRIPT --gif /dev/null", 0, "", "[ -c /dev/null ]"},
        {"a GIF to /dev/full", "BIN --play SCRIPT --gif /dev/full", 1,
         "cannot write /dev/full: No space left on device", "[ -c /dev/full ]"},
        {"a GIF to /dev/stdout", "BIN --play SCRIPT --gif /dev/stdout >DIR/out.gif", 0, "",
         "[ -L /dev/stdout ] && [ \"$(head -c 6 DIR/out.gif)\" = GIF89a ]"},
        {"a GIF to /dev/fd/1", "BIN --play SCRIPT --gif /dev/fd/1 | head -c 6 >DIR/head", 0, "",
         "[ -L /dev/fd ] && [ \"$(cat DIR/head)\" = GIF89a ]"},
        {"a shot to /dev/null", "ln -s /dev/null SHOTS/x.png && BIN --play SHOTKEYS --shots SHOTS", 0, "",
         "[ -c /dev/null ] && [ -f SHOTS/x.png ]"},
        {"a record to /dev/null", "WINDOW --record /dev/null", 0, "", "[ -c /dev/null ]"},
        {"a record to /dev/full", "WINDOW --record /dev/full", 1, "cannot write /dev/full: No space left on device",
         "[ -c /dev/full ]"},
        {"a record to standard output", "WINDOW --record - >DIR/record.keys", 0, "",
         "[ \"$(BIN --play DIR/record.keys --shots DIR/replayed && ls DIR/replayed)\" = moved.png ]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchFolder scratch;
        const fs::path& dir = scratch.path();
        writeWholeFile(dir / "script.keys", "x <esc>");
        writeWholeFile(dir / "shot.keys", "x <idle> <shot x>");
        // The <break> at the end closes the window session, which has no user to do it.
        writeWholeFile(dir / "window.keys", "x <right>*3 <idle> <shot moved> <break>");
        // The case of a shot to /dev/null puts its link into this folder before the program
        // starts, so the folder must exist already.
        fs::create_directories(dir / "shots");
        std::string command = c.command;
        // These two go first because their values hold BIN and DIR, which expand fills in
        // afterwards; the other way round those words would reach the shell as they are.
        for (const auto& [word, value] :
             {std::pair<std::string, std::string>{"WINDOW",
                                                  "env SDL_VIDEODRIVER=dummy XDG_CONFIG_HOME=DIR "
                                                  "BIN --screenshots DIR/pictures --keys DIR/window.keys"},
              {"SHOTKEYS", "DIR/shot.keys"}}) {
            // Going on one character later is enough here, as neither value contains the word it
            // replaces.
            for (std::size_t at = command.find(word); at != std::string::npos; at = command.find(word, at + 1))
                command.replace(at, word.size(), value);
        }
        // The script covers /dev with an empty tmpfs and makes the needed entries anew: null is
        // character device 1 3 and full is 1 7, as Linux numbers them. If that fails it stops with
        // 99 before the program runs, so the machine's own devices are not the target. The status
        // is saved before the check in after, which would overwrite it, and a check that fails
        // ends with 98.
        writeWholeFile(dir / "inside.sh",
                       expand("mount -t tmpfs devices /dev && mknod -m 666 /dev/null c 1 3 && mknod -m 666 /dev/full c "
                              "1 7 && ln -s /proc/self/fd /dev/fd && ln -s /proc/self/fd/1 /dev/stdout || exit 99\n" +
                                  command + " 2>DIR/errors.txt\nstatus=$?\n" + c.after + " || exit 98\nexit $status\n",
                              dir));
        // unshare gives the shell a mount namespace of its own and ends with the shell's status,
        // so the mounts are not seen outside and need no undoing.
        EXPECT_EQ(runShell("unshare -m sh " + (dir / "inside.sh").string()), c.status) << command;
        const std::string errors = readWholeFile(dir / "errors.txt");
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        // Works both ways: a case without a message must be silent, and a case with one must not
        // be.
        EXPECT_EQ(errors.empty(), std::string(c.message).empty()) << errors;
    }
}
