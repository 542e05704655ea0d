// Shots as files on a hostile file system: a symlink planted under a shot's name, a full disk, and
// signals in the middle of a many-shot run that records a GIF. A name only ever holds a whole
// file, an earlier file stays as it was, and no temporary file is left behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

#include "tests/support/program_runs.h"

// posix_spawn takes the environment as an argument, and POSIX leaves it to the program to declare
// this variable.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// The paths go into the shell command unquoted, so they must hold no spaces or other characters
// that the shell treats specially.
std::string play(const fs::path& script, const fs::path& shots) {
    return programBinary + " --play " + script.string() + " --shots " + shots.string();
}

// A 64 KiB tmpfs, mounted in a mount namespace that a child process holds, and reached from here
// through that process's root. Needs root, or a kernel that lets users make their own namespaces.
class SmallDisk {
public:
    // Forks the holder and waits for its single answer: "+" once the disk is mounted, or else the
    // reason why not. Afterwards either path_ or whyNot_ is filled, and a caller has to look for
    // an empty path() before using the disk.
    SmallDisk(const fs::path& mountPoint) {
        fs::create_directories(mountPoint);
        // The holder answers through ready. Nothing is ever sent through release: closing its
        // write end is what tells the holder to end.
        std::array<int, 2> ready{}, release{};
        if (::pipe(ready.data()) != 0 || ::pipe(release.data()) != 0) {
            whyNot_ = std::strerror(errno);
            return;
        }
        const uid_t user = ::getuid();
        // If fork fails, holder_ is -1 and the parent closes the last write end of ready, so the
        // read below gets 0 bytes and whyNot_ is set.
        holder_ = ::fork();
        if (holder_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            // Never returns, so the child does not go on into the test. It has closed its own copy
            // of release[1] first; with that open it would never see the end of the pipe.
            hold(mountPoint, user, ready[1], release[0]);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        char answer[200] = {};
        // Blocks until the holder answers or dies. The parent's copy of the write end is closed by
        // now, or a holder that died silently would leave this read waiting for good.
        const ssize_t got = ::read(ready[0], answer, sizeof answer - 1);
        ::close(ready[0]);
        if (got == 1 && answer[0] == '+') {
            // /proc/PID/root shows the files as that process sees them, its private mounts
            // included. The leading slash has to go, since appending an absolute path would
            // replace all before it: /tmp/a/disk held by process 812 becomes
            // /proc/812/root/tmp/a/disk.
            path_ = fs::path("/proc") / std::to_string(holder_) / "root" / mountPoint.relative_path();
        } else {
            whyNot_ = got > 0 ? std::string(answer, static_cast<std::size_t>(got)) : "the namespace holder ended";
        }
    }
    // A copy would close the same descriptor and wait for the same child a second time.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk() {
        // Closing comes before waiting: the holder ends only when the pipe does, so the other
        // order would hang. The mount namespace goes with its last process, and the tmpfs with it.
        if (release_ >= 0) ::close(release_);
        if (holder_ > 0) ::waitpid(holder_, nullptr, 0);
    }

    [[nodiscard]] const fs::path& path() const { return path_; }
    [[nodiscard]] const std::string& whyNot() const { return whyNot_; }

private:
    [[noreturn]] static void hold(const fs::path& mountPoint, uid_t user, int ready, int release) {
        // Reports the failed step with the system's reason. _exit then skips the exit handlers and
        // the buffered output that the child copied from the test process.
        const auto refuse = [ready](const char* step) {
            const std::string reason = std::string("cannot ") + step + ": " + std::strerror(errno);
            (void)!::write(ready, reason.data(), reason.size());
            ::_exit(1);
        };
        // With enough privilege a mount namespace can be had directly. Otherwise a user namespace
        // made in the same call gives the child the rights to mount inside it.
        if (::unshare(CLONE_NEWNS) != 0) {
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) refuse("make a mount namespace");
            const int map = ::open("/proc/self/uid_map", O_WRONLY);
            // Maps root inside the namespace to the test's user outside, for one id: user 1000
            // gives "0 1000 1". The id was read before the fork because, until this map is
            // written, getuid in here does not return it.
            const std::string line = "0 " + std::to_string(user) + " 1";
            if (map < 0 || ::write(map, line.data(), line.size()) < 0) refuse("map the user");
            ::close(map);
        }
        // Without this, where mounts are shared, the tmpfs could spread to the namespace the test
        // itself runs in.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) refuse("make the mounts private");
        if (::mount("wave-small-disk", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0) refuse("mount a 64 KiB tmpfs");
        (void)!::write(ready, "+", 1);
        char ignored;
        // Returns 0 once the parent closes its end or dies, so the holder does not outlive the
        // test.
        while (::read(release, &ignored, 1) > 0) {}
        ::_exit(0);
    }

    // Both stay -1 if the pipes could not be made, and the destructor then has nothing to close or
    // wait for.
    pid_t holder_ = -1;
    int release_ = -1;
    fs::path path_;
    std::string whyNot_;
};

// Fills the disk at path to the last page, then frees the given number of bytes.
void fillLeaving(const fs::path& filler, std::size_t bytesFree) {
    const int file = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(file, 0) << std::strerror(errno);
    const std::string page(4096, 'f');
    off_t size = 0;
    // A short write is counted for what it wrote; the loop ends at the first write that fails,
    // whose errno is checked next.
    for (ssize_t wrote; (wrote = ::write(file, page.data(), page.size())) > 0;) size += wrote;
    ASSERT_EQ(errno, ENOSPC);
    // Cutting the file's tail gives its pages back: 4096 frees one page, 0 frees none. The max
    // keeps the length from going below zero.
    ASSERT_EQ(::ftruncate(file, std::max<off_t>(0, size - static_cast<off_t>(bytesFree))), 0);
    ::close(file);
}

}  // namespace

TEST(ShotFiles, AShotReplacesASymlinkUnderItsNameAndNeverWritesWhereItPoints) {
    const ScratchFolder scratch;
    const fs::path& dir = scratch.path();
    // The first shot has a free name; the second meets the planted symlink.
    const std::string script = "x <shot one> <idle> <shot two>";
    const fs::path expected = referenceShots(dir, "expected", script);
    struct Case {
        const char* name;
        fs::path target;  // of the symlink planted as shots/two.png
    };
    // A relative target is resolved from the folder of the link, so "../victim" is the victim file
    // in dir and ".." is dir itself.
    const Case cases[] = {{"to a file outside", "../victim"}, {"to nowhere", "../never-made"}, {"to a folder", ".."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes a symlink left inside, not what it points to.
        fs::remove_all(dir / "shots");
        fs::create_directories(dir / "shots");
        writeWholeFile(dir / "victim", "victim's own bytes");
        fs::create_symlink(c.target, dir / "shots" / "two.png");
        writeWholeFile(dir / "script.keys", script);
        EXPECT_EQ(runShell(play(dir / "script.keys", dir / "shots")), 0);
        EXPECT_EQ(readWholeFile(dir / "victim"), "victim's own bytes");
        EXPECT_FALSE(fs::exists(dir / "never-made"));
        // Looks at the name itself, where exists would follow a link.
        EXPECT_FALSE(fs::is_symlink(dir / "shots" / "two.png"));
        EXPECT_TRUE(sameFiles(dir / "shots" / "two.png", expected / "two.png"));
        EXPECT_EQ(folderEntries(dir / "shots"), (std::vector<std::string>{"one.png", "two.png"}));
    }
}

TEST(ShotFiles, OnAFullDiskTheShotFailsWithTheReasonAndEveryEarlierFileStaysWhole) {
    const ScratchFolder scratch;
    const fs::path& dir = scratch.path();
    const SmallDisk disk(dir / "disk");
    if (disk.path().empty()) GTEST_SKIP() << "no 64 KiB disk to fill: " << disk.whyNot();
    // The title's shot and the pattern's take two 4 KiB pages each; the editor's one.
    const std::string script = "x <idle> <shot editor> <esc> <shot keep> x";
    // The pictures an unhindered run gives. The run proper also writes a keep.png, but of the
    // pattern, so the title's picture under that name shows that the old file was kept.
    const fs::path expected = referenceShots(dir, "expected", script);
    const fs::path title = referenceShots(dir, "title", "<shot keep>") / "keep.png";
    // title.keys is not written here; the run relies on the referenceShots call for "title" having
    // left it in dir.
    ASSERT_EQ(runShell(play(dir / "title.keys", disk.path())), 0);
    ASSERT_TRUE(sameFiles(disk.path() / "keep.png", title));
    writeWholeFile(dir / "script.keys", script);
    struct Case {
        const char* name;
        std::size_t bytesFree;
        const char* failed;              // the shot that could not be written, ending the run
        std::vector<std::string> files;  // on the disk afterwards, beside the filler
    };
    // With 4096 bytes free, the editor's one page fits and the pattern's two do not. With none
    // free, the editor's shot already fails and the run ends before the pattern's.
    const Case cases[] = {
        {"a page free: the editor's shot fits, the pattern's stops halfway",
         4096,
         "keep.png",
         {"editor.png", "filler", "keep.png"}},
        {"no room at all", 0, "editor.png", {"filler", "keep.png"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives back the page the previous case used. In the first case there is no such file,
        // which remove does not count as an error.
        fs::remove(disk.path() / "editor.png");
        fillLeaving(disk.path() / "filler", c.bytesFree);
        const fs::path errors = dir / "errors.txt";
        EXPECT_EQ(runShell(play(dir / "script.keys", disk.path()) + " 2>" + errors.string()), 1);
        const std::string message = readWholeFile(errors);
        EXPECT_NE(message.find(std::string(c.failed) + ": No space left on device"), std::string::npos) << message;
        EXPECT_TRUE(sameFiles(disk.path() / "keep.png", title));
        // Only the first case leaves an editor.png; the list of entries below checks that it is
        // there just then.
        if (fs::exists(disk.path() / "editor.png")) {
            EXPECT_TRUE(sameFiles(disk.path() / "editor.png", expected / "editor.png"));
        }
        EXPECT_EQ(folderEntries(disk.path()), c.files);
    }
}

TEST(ShotFiles, ASignalEndsAManyShotRunAsItsOwnAndLeavesOnlyWholeShots) {
    const ScratchFolder scratch;
    const fs::path& dir = scratch.path();
    // The signal is sent once 20 shots are seen; the other 380 give the run enough left to do to
    // be caught in the middle.
    constexpr int shots = 400, seenBeforeTheSignal = 20;
    std::string script = "x";
    for (int i = 0; i < shots; ++i) script += " <idle> <shot s" + std::to_string(i) + ">";
    const fs::path expected = referenceShots(dir, "expected", script);
    writeWholeFile(dir / "script.keys", script);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        // A folder for each signal, so that the count of shots starts from zero.
        const fs::path shotsFolder = dir / ("shots-" + std::to_string(signal));
        fs::create_directories(shotsFolder);
        // The run starts as a shell would start it: the ending signals with their default actions.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults, none;
        sigemptyset(&defaults);
        // An ignored signal stays ignored through exec, as SIGHUP does under nohup, and a blocked
        // one stays blocked. Either would keep the run from ending as the test expects.
        for (const int ending : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&defaults, ending);
        sigemptyset(&none);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setsigmask(&attributes, &none);
        // Without these flags posix_spawn disregards the two sets.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
        // Named strings, because the argument array keeps only pointers into them and they must
        // live until the spawn.
        const std::string binary = programBinary, scriptPath = (dir / "script.keys").string(),
                          folder = shotsFolder.string();
        const std::string gif = (shotsFolder / "run.gif").string();  // under way when the signal comes
        const char* arguments[] = {binary.c_str(), "--play", scriptPath.c_str(), "--shots",
                                   folder.c_str(), "--gif",  gif.c_str(),        nullptr};
        pid_t run = 0;
        ASSERT_EQ(posix_spawn(&run, binary.c_str(), nullptr, &attributes, const_cast<char* const*>(arguments), environ),
                  0);
        posix_spawnattr_destroy(&attributes);
        int status = 0;
        bool ended = false;
        const auto shotsWritten = [&shotsFolder] {
            const std::vector<std::string> names = folderEntries(shotsFolder);
            return std::count_if(names.begin(), names.end(),
                                 [](const std::string& name) { return name.ends_with(".png"); });
        };
        while (!ended && shotsWritten() < seenBeforeTheSignal) {
            // With WNOHANG waitpid returns 0 while the run goes on, so ended turns true only when
            // the run stops too early.
            ended = ::waitpid(run, &status, WNOHANG) == run;
            std::this_thread::yield();
        }
        // An ended run has been reaped already, and its process id must not be signalled any more.
        ASSERT_FALSE(ended) << "the run ended before the signal";
        ::kill(run, signal);
        ASSERT_EQ(::waitpid(run, &status, 0), run);
        // The run must die of the signal itself; a plain exit with a status such as 128 + signal
        // would fail here.
        ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
        EXPECT_EQ(WTERMSIG(status), signal);
        const std::vector<std::string> written = folderEntries(shotsFolder);
        EXPECT_GE(written.size(), seenBeforeTheSignal);
        EXPECT_LT(written.size(), shots);
        for (const std::string& name : written) {
            SCOPED_TRACE(name);
            // A run.gif would fail on its ending, a hidden file on its leading dot.
            ASSERT_TRUE(name.ends_with(".png") && name[0] != '.');  // no GIF half made, no temporary file
            EXPECT_TRUE(sameFiles(shotsFolder / name, expected / name));
        }
    }
}
