#include "output/atomic_file.h"

#include "screen/printable_text.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

namespace {

// Temporary names differ by process and by file within it; O_EXCL settles any clash that is left
// (a file a killed run left behind) by moving on to the next number.
std::atomic<unsigned> temporaryCount{0};
constexpr int temporaryAttempts = 100;

std::string systemReason(int error) {
    return std::strerror(error);
}

constexpr int endingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The temporary files a signal handler removes: plain atomic pointers, which a handler may read.
std::array<std::atomic<const char*>, 16> openTemporaries{};

void remember(const char* path) {
    for (std::atomic<const char*>& slot : openTemporaries) {
        const char* empty = nullptr;
        if (slot.compare_exchange_strong(empty, path)) return;
    }
}

void forgetTemporary(const char* path) {
    for (std::atomic<const char*>& slot : openTemporaries) {
        const char* expected = path;
        if (slot.compare_exchange_strong(expected, nullptr)) return;
    }
}

// SA_RESETHAND has put the default action back, so the signal raised again ends the program once
// the handler returns.
extern "C" void removeTemporariesAndEnd(int signal) {
    for (const std::atomic<const char*>& slot : openTemporaries) {
        if (const char* path = slot.load()) ::unlink(path);
    }
    ::raise(signal);
}

// Blocks the signals that end a run from the terminal or a supervisor until it goes out of scope;
// one that came meanwhile is then delivered.
class SignalsHeldBack {
public:
    SignalsHeldBack() {
        sigset_t held;
        sigemptyset(&held);
        for (const int signal : endingSignals) sigaddset(&held, signal);
        pthread_sigmask(SIG_BLOCK, &held, &previous_);
    }
    SignalsHeldBack(const SignalsHeldBack&) = delete;
    SignalsHeldBack& operator=(const SignalsHeldBack&) = delete;
    ~SignalsHeldBack() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }

private:
    sigset_t previous_;
};

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// Whether the name, or a symlink it leads through, lies in a folder of /proc: a descriptor link
// such as /dev/stdout's /proc/self/fd/1, which is the program's own output, never a file to replace.
bool leadsIntoProc(std::string path) {
    constexpr int mostLinks = 40;
    for (int link = 0; link < mostLinks; ++link) {
        const std::string folder = folderOf(path);
        const std::unique_ptr<char, decltype(&std::free)> real(
            ::realpath(folder.empty() ? "." : folder.c_str(), nullptr), &std::free);
        if (real && std::string_view(real.get()).substr(0, 6) == "/proc/") return true;
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return false;
        std::string target(std::size_t(status.st_size > 0 ? status.st_size : 4096) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || std::size_t(length) >= target.size()) return false;
        target.resize(std::size_t(length));
        path = target.front() == '/' ? target : folder + target;
    }
    return false;
}

// Whether path is written in place rather than replaced; throws FileWriteError for a folder. A
// symlink at the name is replaced, unless it stands for a descriptor.
bool writtenInPlace(const std::string& path) {
    if (path == "-") return true;
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) return false;
    if (S_ISLNK(status.st_mode)) return leadsIntoProc(path);
    if (S_ISDIR(status.st_mode)) throw FileWriteError(path, systemReason(EISDIR));
    return !S_ISREG(status.st_mode);
}

int openInPlace(const std::string& path) {
    if (path == "-") return ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    return ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
}

}  // namespace

FileWriteError::FileWriteError(const std::string& path, const std::string& reason)
    : std::runtime_error("cannot write " + (path == "-" ? std::string("standard output") : printableText(path)) + ": " +
                         reason) {}

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
    const std::string folder = folderOf(path_);
    const std::string name = path_.substr(folder.size());
    if (name.empty() || name == "." || name == "..") throw FileWriteError(path_, "not a file name");
    if (writtenInPlace(path_)) {
        const int descriptor = openInPlace(path_);
        if (descriptor < 0) throw FileWriteError(path_, systemReason(errno));
        stream_ = ::fdopen(descriptor, "wb");
        if (!stream_) {
            const int error = errno;
            ::close(descriptor);
            throw FileWriteError(path_, systemReason(error));
        }
        return;
    }
    int descriptor = -1;
    for (int attempt = 0; descriptor < 0 && attempt < temporaryAttempts; ++attempt) {
        temporaryPath_ =
            folder + "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(temporaryCount++) + ".tmp";
        // 0666 less the umask: the file ends up with the permissions any new file would get.
        descriptor = ::open(temporaryPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno != EEXIST) break;
    }
    if (descriptor < 0) throw FileWriteError(path_, systemReason(errno));
    remember(temporaryPath_.c_str());
    stream_ = ::fdopen(descriptor, "wb");
    if (!stream_) {
        const int error = errno;
        ::close(descriptor);
        ::unlink(temporaryPath_.c_str());
        forgetTemporary(temporaryPath_.c_str());
        throw FileWriteError(path_, systemReason(error));
    }
}

AtomicFile::~AtomicFile() {
    discard();
}

void AtomicFile::discard() noexcept {
    if (!stream_) return;
    std::fclose(stream_);
    stream_ = nullptr;
    if (inPlace()) return;
    ::unlink(temporaryPath_.c_str());
    forgetTemporary(temporaryPath_.c_str());
}

void AtomicFile::commit() {
    int unused = -1;
    finish(false, unused);
}

int AtomicFile::commitKeepingOpen() {
    int kept = -1;
    finish(true, kept);
    return kept;
}

void AtomicFile::finish(bool keepOpen, int& kept) {
    if (!stream_) throw FileWriteError(path_, "already written");
    // fflush reports a failed buffered write; ferror one that an earlier, unchecked write hit. A
    // pipe or a device has nothing to sync.
    const int descriptor = ::fileno(stream_);
    struct stat status {};
    const bool syncs = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    std::string failure;
    if (std::fflush(stream_) != 0) {
        failure = systemReason(errno);
    } else if (std::ferror(stream_)) {
        failure = "a write to the file failed";
    } else if (syncs && ::fsync(descriptor) != 0) {
        failure = systemReason(errno);
    }
    if (failure.empty() && keepOpen && (kept = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0)) < 0)
        failure = systemReason(errno);
    const int closed = std::fclose(stream_);
    stream_ = nullptr;
    if (failure.empty() && closed != 0) failure = systemReason(errno);
    if (!inPlace()) {
        if (failure.empty() && std::rename(temporaryPath_.c_str(), path_.c_str()) != 0) failure = systemReason(errno);
        if (!failure.empty()) ::unlink(temporaryPath_.c_str());
        forgetTemporary(temporaryPath_.c_str());
    }
    if (!failure.empty()) {
        if (kept >= 0) ::close(kept);
        kept = -1;
        throw FileWriteError(path_, failure);
    }
}

void refuseFolder(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) throw FileWriteError(path, systemReason(EISDIR));
}

void removeTemporaryFilesOnEndingSignals() {
    struct sigaction removing {};
    removing.sa_handler = removeTemporariesAndEnd;
    removing.sa_flags = SA_RESETHAND;
    sigemptyset(&removing.sa_mask);
    for (const int signal : endingSignals) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) == 0 && current.sa_handler == SIG_DFL)
            ::sigaction(signal, &removing, nullptr);
    }
}

void writeFileAtomically(const std::string& path, const std::function<void(std::FILE*)>& write) {
    const SignalsHeldBack heldBack;
    AtomicFile file(path);
    write(file.stream());
    file.commit();
}
