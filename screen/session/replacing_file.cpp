/*
 * Writes a file by way of a hidden temporary one that takes the target's name at commit(). The
 * first write error is remembered and later writes are skipped, so callers may ignore the results
 * of write() and learn of the failure from commit(). While file_ is set the temporary file is
 * still owned here, and the destructor closes and removes it.
 */
#include "screen/session/replacing_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

ReplacingFile::ReplacingFile(std::string path, std::string what) : path_(std::move(path)), what_(std::move(what)) {
    const std::filesystem::path target(path_);
    // Hidden beside the target, so that rename stays within one file system. Built up with append:
    // GCC 12 misreads a chain of + here as an overlapping copy.
    std::string hidden = ".";
    hidden.append(target.filename().string()).append(".XXXXXX");
    const std::string pattern = (target.parent_path() / hidden).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    // mkstemp fills in the Xs in place, so it needs a writable, terminated buffer.
    name.push_back('\0');
    const int descriptor = mkstemp(name.data());
    if (descriptor < 0) fail(errno);
    temporaryPath_ = name.data();
    // mkstemp makes the file private; the result gets the permissions of any file the user makes.
    const mode_t mask = umask(0);
    // The mask can be read only by setting it, so it is put back at once; a mask of 022 gives the
    // file mode 0644.
    umask(mask);
    fchmod(descriptor, 0666 & ~mask);
    file_ = fdopen(descriptor, "wb");
    if (!file_) {
        // Kept before the cleanup calls, which may change errno. The cleanup is done here because
        // a constructor that throws gets no destructor call.
        const int error = errno;
        close(descriptor);
        std::remove(temporaryPath_.c_str());
        fail(error);
    }
}

ReplacingFile::~ReplacingFile() {
    if (!file_) return;
    std::fclose(file_);
    std::remove(temporaryPath_.c_str());
}

bool ReplacingFile::write(std::span<const std::uint8_t> bytes) {
    if (writeError_ == 0 && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        // Zero means no error so far, so a failure that left errno at zero is recorded as EIO.
        writeError_ = errno != 0 ? errno : EIO;
    }
    return writeError_ == 0;
}

bool ReplacingFile::write(std::string_view text) {
    return write({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

void ReplacingFile::fail(int error) const {
    throw FileWriteError("cannot write " + what_ + " " + path_ + ": " + std::strerror(error));
}

void ReplacingFile::commit() {
    if (writeError_ != 0) fail(writeError_);
    // A throw here leaves file_ set, so the destructor still cleans up.
    if (std::fflush(file_) != 0) fail(errno);
    // Cleared before closing, since a stream must not be closed again by the destructor even when
    // fclose fails.
    std::FILE* file = std::exchange(file_, nullptr);
    const bool closed = std::fclose(file) == 0;
    if (!closed || std::rename(temporaryPath_.c_str(), path_.c_str()) != 0) {
        const int error = errno;
        std::remove(temporaryPath_.c_str());
        fail(error);
    }
}

void replaceFile(const std::string& path, const std::string& what, std::string_view text) {
    ReplacingFile file(path, what);
    file.write(text);
    file.commit();
}
