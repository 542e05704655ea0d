// A file written whole or not at all: bytes go to a temporary file beside the target, and commit()
// renames it over the target. A write that fails, or a program that ends first, leaves whatever the
// target held before; a symbolic link at the target is replaced, not followed.
#pragma once

#include <cstdio>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

struct FileWriteError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ReplacingFile {
public:
    // Throws FileWriteError ("cannot write WHAT PATH: reason") when the temporary file cannot be made.
    ReplacingFile(std::string path, std::string what);
    ~ReplacingFile();  // uncommitted: the temporary file is removed
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // False once a write has failed; commit() then throws with the reason.
    bool write(std::span<const std::uint8_t> bytes);
    bool write(std::string_view text);
    // Flushes to the disk and renames; throws FileWriteError.
    void commit();

    [[noreturn]] void fail(int error) const;
    [[nodiscard]] int writeError() const { return writeError_; }

private:
    std::string path_, what_, temporaryPath_;
    std::FILE* file_ = nullptr;
    int writeError_ = 0;  // errno of the first failed write
};

// Replaces the file's contents with text in one step.
void replaceFile(const std::string& path, const std::string& what, std::string_view text);
