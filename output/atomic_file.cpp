#include "output/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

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

}  // namespace

FileWriteError::FileWriteError(const std::string& path, const std::string& reason)
    : std::runtime_error("cannot write " + path + ": " + reason) {}

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
    const std::size_t slash = path_.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path_.substr(0, slash + 1);
    const std::string name = path_.substr(folder.size());
    if (name.empty() || name == "." || name == "..") throw FileWriteError(path_, "not a file name");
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
    ::unlink(temporaryPath_.c_str());
    forgetTemporary(temporaryPath_.c_str());
}

void AtomicFile::commit() {
    if (!stream_) throw FileWriteError(path_, "already written");
    // fflush reports a failed buffered write; ferror one that an earlier, unchecked write hit.
    std::string failure;
    if (std::fflush(stream_) != 0) {
        failure = systemReason(errno);
    } else if (std::ferror(stream_)) {
        failure = "a write to the file failed";
    } else if (::fsync(::fileno(stream_)) != 0) {
        failure = systemReason(errno);
    }
    const int closed = std::fclose(stream_);
    stream_ = nullptr;
    if (failure.empty() && closed != 0) failure = systemReason(errno);
    if (failure.empty() && std::rename(temporaryPath_.c_str(), path_.c_str()) != 0) failure = systemReason(errno);
    if (!failure.empty()) ::unlink(temporaryPath_.c_str());
    forgetTemporary(temporaryPath_.c_str());
    if (!failure.empty()) throw FileWriteError(path_, failure);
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
