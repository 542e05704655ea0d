#include "apps/examples.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <sstream>

#include "keyscript/key_script.h"

namespace {

namespace fs = std::filesystem;

// Bytes enough for the two header lines; a longer header is none.
constexpr std::size_t headerLimit = 4096;

// The text after "# field: " on line, if line is that field.
std::optional<std::string> headerField(const std::string& line, const std::string& field) {
    const std::string start = "# " + field + ": ";
    // A field with nothing after it counts as absent.
    if (line.rfind(start, 0) != 0 || line.size() == start.size()) return std::nullopt;
    return line.substr(start.size());
}

// The file's first bytes, if it is a regular file that a key script could be. It is opened without
// waiting, so that a FIFO cannot hold the program up, and looked at once open, so that what the
// name stands for cannot change in between.
std::optional<std::string> headerBytes(const fs::path& script) {
    const int descriptor = ::open(script.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return std::nullopt;
    std::optional<std::string> bytes;
    struct stat file {};
    if (::fstat(descriptor, &file) == 0 && S_ISREG(file.st_mode) &&
        static_cast<std::uintmax_t>(file.st_size) <= maxKeyScriptBytes) {
        std::string read(headerLimit, '\0');
        const ssize_t got = ::read(descriptor, read.data(), read.size());
        if (got >= 0) bytes = read.substr(0, static_cast<std::size_t>(got));
    }
    ::close(descriptor);
    return bytes;
}

std::optional<Example> readHeader(const fs::path& script) {
    const std::optional<std::string> bytes = headerBytes(script);
    if (!bytes) return std::nullopt;
    std::istringstream file(*bytes);
    std::string nameLine, showsLine;
    if (!std::getline(file, nameLine) || !std::getline(file, showsLine) || (file.eof() && bytes->size() == headerLimit))
        return std::nullopt;
    const std::optional<std::string> name = headerField(nameLine, "name"), shows = headerField(showsLine, "shows");
    if (!name || !shows || *name != script.stem().string()) return std::nullopt;
    Example example{*name, *shows, script, std::nullopt, false};
    // The rest of the header: comment lines up to the first key.
    for (std::string line; std::getline(file, line) && line.rfind("#", 0) == 0;) {
        if (const auto view = headerField(line, "view"); view == "moving" || view == "steady")
            example.view = *view == "moving" ? WaveLook::moving : WaveLook::steady;
        if (headerField(line, "sources") == "round") example.roundSources = true;
    }
    return example;
}

}  // namespace

fs::path examplesFolder(const fs::path& programFolder) {
    std::error_code error;
    fs::path beside = programFolder / "examples";
    if (fs::is_directory(beside, error)) return beside;
    return programFolder.parent_path() / "share" / "wave-simulator" / "examples";
}

std::vector<Example> readExamples(const fs::path& folder) {
    std::vector<Example> examples;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->path().extension() != ".keys") continue;
        if (std::optional<Example> example = readHeader(entry->path())) examples.push_back(std::move(*example));
    }
    std::sort(examples.begin(), examples.end(), [](const Example& a, const Example& b) { return a.name < b.name; });
    return examples;
}

std::string examplesListing(const std::vector<Example>& examples) {
    std::size_t width = 0;
    for (const Example& example : examples) width = std::max(width, example.name.size());
    std::string listing;
    for (const Example& example : examples) {
        // With names of 4 and 11 characters, width is 11: the shorter gets 9 spaces, the longer 2.
        listing += "  " + example.name + std::string(width - example.name.size() + 2, ' ') + example.shows + "\n";
    }
    return listing;
}
