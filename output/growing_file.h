// A text file saved again and again as it grows, such as a key record: a part that is final and
// only ever grows at its end, then a short tail that may still change (the count of a run of keys).
// Each save writes only what is new, so a long session costs about the file's own size in writes.
//
// A regular file is made as AtomicFile makes it, beside its name, and put in place at the first
// save; an earlier file under the name is untouched until then. Later saves write the new bytes in
// place, in one write, so that the name holds a whole text after each. A target written in place
// (standard output, a FIFO, a device) gets the whole text once, at the end: until then a step back
// may still take part of it back.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "output/atomic_file.h"

class GrowingFile {
public:
    // Throws FileWriteError when the file cannot be made.
    explicit GrowingFile(const std::string& path);
    GrowingFile(const GrowingFile&) = delete;
    GrowingFile& operator=(const GrowingFile&) = delete;
    ~GrowingFile();

    // final is the whole final part so far, which begins with every final part given before;
    // tail what follows it for now. Throws FileWriteError; once one is thrown, what follows does
    // nothing, as the failure has been told.
    void save(std::string_view final, std::string_view tail);
    // The last save, synced and closed. Throws FileWriteError.
    void finish(std::string_view final, std::string_view tail);
    // The final part has changed within what was saved (the session stepped back): the next save
    // writes it whole.
    void rewriteWhole() { finalWritten_ = 0; }

private:
    void write(std::string_view final, std::string_view tail);
    void writeAt(std::size_t offset, std::string_view bytes);
    [[noreturn]] void fail(int error) const;

    std::string path_;
    std::unique_ptr<AtomicFile> unsaved_;  // until the first save
    bool failed_ = false;
    bool streaming_ = false;
    int descriptor_ = -1;
    std::size_t finalWritten_ = 0;  // bytes of the final part in the file
    std::size_t end_ = 0;           // of what the file holds
};
