#include "platform/window/quit_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>

namespace {

// A signal handler can reach only static storage; these belong to the one QuitSignals there is.
volatile std::sig_atomic_t signalled = 0;
int pipeEnds[2] = {-1, -1};
constexpr int quitSignals[] = {SIGINT, SIGTERM, SIGHUP};

extern "C" void noteQuitSignal(int) {
    const int savedErrno = errno;
    signalled = 1;
    const char byte = 1;
    // The pipe does not block: when it is full, the wait has plenty to wake it already.
    [[maybe_unused]] const auto written = write(pipeEnds[1], &byte, 1);
    errno = savedErrno;
}

void install(int number, struct sigaction& previous) {
    struct sigaction action {};
    action.sa_handler = noteQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(number, &action, &previous);
}

}  // namespace

QuitSignals::QuitSignals() {
    signalled = 0;
    if (pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) pipeEnds[0] = pipeEnds[1] = -1;
    for (std::size_t i = 0; i < std::size(quitSignals); ++i) install(quitSignals[i], previous_[i]);
}

QuitSignals::~QuitSignals() {
    for (std::size_t i = 0; i < std::size(quitSignals); ++i) sigaction(quitSignals[i], &previous_[i], nullptr);
    for (int& end : pipeEnds) {
        if (end >= 0) close(end);
        end = -1;
    }
}

bool QuitSignals::arrived() const {
    return signalled != 0;
}

int QuitSignals::descriptor() const {
    return pipeEnds[0];
}
