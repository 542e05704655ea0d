// atomic_file.h: the one way this program writes a file (shots, screenshots, GIF recordings, key
// records), so that a name only ever holds a whole file.
//
// The bytes go to a hidden temporary file beside the target (".NAME.PID-N.tmp", same folder, so
// same file system); commit() flushes, syncs and closes it, checking each step, and renames it over
// NAME. So a failed write (a full disk, say) leaves the old NAME as it was, and a symlink at NAME
// is replaced, never followed. An AtomicFile destroyed before commit() removes its temporary file.
// What is not a file to replace is written in place, as it comes: "-" (standard output), a device,
// a FIFO or a socket, and a name that leads through a symlink into /proc (/dev/stdout, /dev/fd/N),
// which stands for a descriptor the program was given. A folder is refused at once.
// POSIX only: the browser build writes no files.
//
//   writeFileAtomically(path, [&](std::FILE* file) { std::fputs(text, file); });   // whole files
//
//   AtomicFile gif(path);           // a file that grows over time, such as a recording
//   ... write to gif.stream() ...
//   gif.commit();
#pragma once

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>

// "cannot write PATH: REASON", REASON being the system's where it gave one, PATH made printable
// ("standard output" for "-").
struct FileWriteError : std::runtime_error {
    FileWriteError(const std::string& path, const std::string& reason);
};

class AtomicFile {
public:
    // Creates the temporary file; throws FileWriteError when it cannot.
    explicit AtomicFile(std::string path);
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile();

    [[nodiscard]] std::FILE* stream() const { return stream_; }
    [[nodiscard]] const std::string& path() const { return path_; }
    // Whether the bytes go straight to the target, which is never replaced.
    [[nodiscard]] bool inPlace() const { return temporaryPath_.empty(); }

    // Puts the file in place under its name; throws FileWriteError (and removes the temporary
    // file) when any write, the sync, the close or the rename failed.
    void commit();
    // The same, and a descriptor of the file put in place, open for writing, for a file that goes
    // on growing there (the caller closes it).
    [[nodiscard]] int commitKeepingOpen();

private:
    void discard() noexcept;
    void finish(bool keepOpen, int& kept);

    std::string path_, temporaryPath_;
    std::FILE* stream_ = nullptr;
};

// For a name the user gave: one that is a folder, or a symlink to one, means that folder, and
// throws FileWriteError rather than have the link replaced by a file.
void refuseFolder(const std::string& path);

// For a program that SIGINT, SIGTERM and SIGHUP end (those it has not been told to ignore): such
// a signal then removes the temporary files of the AtomicFiles still open, such as a recording
// under way, and ends the program as it would have. Without this those stay behind, hidden. At
// most 16 open files are looked after at once.
void removeTemporaryFilesOnEndingSignals();

// Writes path whole through write, which puts the bytes into the stream it is given (stream errors
// are found by the commit). SIGINT, SIGTERM and SIGHUP are held back in this thread meanwhile, so
// that a signal ends the program only once the file is in place, never halfway.
void writeFileAtomically(const std::string& path, const std::function<void(std::FILE*)>& write);
