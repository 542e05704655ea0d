// A limit on the size of any file the test's process writes, standing in for a full disk while it
// lasts: a write past it fails with "File too large" (SIGXFSZ is ignored meanwhile).
#pragma once

#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit();

private:
    rlimit before_{};
    void (*previousSignal_)(int) = nullptr;
};
