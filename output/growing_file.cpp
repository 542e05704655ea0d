/*
 * Keeps a file in step with a text that the caller holds whole, storing only what follows the
 * final part already written. The first write goes through AtomicFile's stream and yields an open
 * descriptor, which later writes use until finish syncs and closes it. The first FileWriteError
 * sets failed_, and from then on save and finish return at once.
 */
#include "output/growing_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

GrowingFile::GrowingFile(const std::string& path) : path_(path), unsaved_(std::make_unique<AtomicFile>(path)) {}

GrowingFile::~GrowingFile() {
    if (descriptor_ >= 0) ::close(descriptor_);
}

void GrowingFile::save(std::string_view final, std::string_view tail) {
    if (failed_) return;
    try {
        write(final, tail);
    } catch (const FileWriteError&) {
        failed_ = true;
        throw;
    }
}

void GrowingFile::write(std::string_view final, std::string_view tail) {
    if (unsaved_) {
        // Moved out first, so that this branch runs only once, even when the commit throws.
        const std::unique_ptr<AtomicFile> first = std::move(unsaved_);
        streaming_ = first->inPlace();
        std::FILE* stream = first->stream();
        if (!streaming_) {
            std::fwrite(final.data(), 1, final.size(), stream);
            std::fwrite(tail.data(), 1, tail.size(), stream);
        }
        descriptor_ = first->commitKeepingOpen();
        finalWritten_ = streaming_ ? 0 : final.size();
        end_ = streaming_ ? 0 : final.size() + tail.size();
        return;
    }
    if (streaming_) return;
    // Begins over the old tail. With finalWritten_ 100 and end_ 110, a final part of 102 bytes and
    // a tail of 3 give 5 bytes and a new end of 105, so 5 blanks go in and are cut off again. A
    // final part shorter than finalWritten_ makes substr throw std::out_of_range, so rewriteWhole
    // comes before such a save.
    std::string bytes(final.substr(finalWritten_));
    bytes.append(tail);
    const std::size_t newEnd = finalWritten_ + bytes.size();
    // A shorter text is first padded with blanks after its last line, then cut: the file reads as
    // a whole script at every moment.
    const bool shorter = newEnd < end_;
    if (shorter) bytes.append(end_ - newEnd, ' ');
    writeAt(finalWritten_, bytes);
    if (shorter && ::ftruncate(descriptor_, static_cast<off_t>(newEnd)) != 0) fail(errno);
    finalWritten_ = final.size();
    end_ = newEnd;
}

void GrowingFile::finish(std::string_view final, std::string_view tail) {
    if (failed_) return;
    try {
        write(final, tail);
        // For a stream, write has put nothing out yet, so the whole text goes now.
        if (streaming_) {
            writeAt(end_, final);
            writeAt(end_ + final.size(), tail);
            end_ += final.size() + tail.size();
        }
        struct stat status {};
        if (::fstat(descriptor_, &status) == 0 && S_ISREG(status.st_mode) && ::fsync(descriptor_) != 0) fail(errno);
        // Cleared before closing, so that the destructor does not close the same number again when
        // close fails.
        const int descriptor = descriptor_;
        descriptor_ = -1;
        if (::close(descriptor) != 0) fail(errno);
    } catch (const FileWriteError&) {
        failed_ = true;
        throw;
    }
}

// A stream takes its bytes in order; a file at the offset, so that a run's count can be put right.
void GrowingFile::writeAt(std::size_t offset, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = streaming_
                                    ? ::write(descriptor_, bytes.data(), bytes.size())
                                    : ::pwrite(descriptor_, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (written < 0 && errno == EINTR) continue;
        // A write of 0 bytes sets no errno and could repeat without end, so it counts as an I/O
        // error.
        if (written <= 0) fail(written < 0 ? errno : EIO);
        bytes.remove_prefix(std::size_t(written));
        offset += std::size_t(written);
    }
}

void GrowingFile::fail(int error) const {
    throw FileWriteError(path_, std::strerror(error));
}
