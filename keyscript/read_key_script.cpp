/*
 * Joins a descriptor that closes itself to the script parser, so that a failed read or a fault in
 * the script leaves by exception with the file closed.
 */
#include "keyscript/read_key_script.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "screen/printable_text.h"

namespace {

constexpr std::size_t pieceBytes = 64 * 1024;

[[noreturn]] void failToRead(const std::string& path, int error) {
    throw ScriptReadError("cannot read the key script " + keyScriptName(path) + ": " + std::strerror(error));
}

class Descriptor {
public:
    explicit Descriptor(const std::string& path)
        : number_(path == "-" ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        // Throwing here skips the destructor, so a failed open closes nothing.
        if (number_ < 0) failToRead(path, errno);
        // Standard input is not this object's to close.
        owned_ = path != "-";
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (owned_) ::close(number_);
    }
    [[nodiscard]] int number() const { return number_; }

private:
    int number_;
    bool owned_ = false;
};

}  // namespace

std::string keyScriptName(const std::string& path) {
    return path == "-" ? "standard input" : printableText(path);
}

KeyScript readKeyScript(const std::string& path, bool shotsAllowed) {
    const Descriptor input(path);
    KeyScriptParser parser(shotsAllowed);
    std::array<char, pieceBytes> piece;
    for (;;) {
        const ssize_t got = ::read(input.number(), piece.data(), piece.size());
        if (got == 0) break;
        if (got < 0) {
            // A signal broke in before any byte came, so the read is tried again.
            if (errno == EINTR) continue;
            failToRead(path, errno);
        }
        // A read may return less than asked, as a pipe does, and may split a token; the parser
        // keeps its state from piece to piece.
        parser.feed({piece.data(), static_cast<std::size_t>(got)});
    }
    return parser.finish();
}
