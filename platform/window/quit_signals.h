// SIGINT, SIGTERM and SIGHUP (the terminal closed) as a request to end the program, seen at once by a waiting window:
// the handler only writes a byte to a pipe that every wait watches.
#pragma once

#include <csignal>

class QuitSignals {
public:
    // Installs the handlers; the destructor puts the earlier ones back. One at a time.
    QuitSignals();
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    [[nodiscard]] bool arrived() const;
    // Readable once a signal has come.
    [[nodiscard]] int descriptor() const;

private:
    struct sigaction previous_[3]{};
};
