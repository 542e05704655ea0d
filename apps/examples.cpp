#include "apps/examples.h"

#include <algorithm>
#include <fstream>
#include <optional>

namespace {

namespace fs = std::filesystem;

// The text after "# field: " on line, if line is that field.
std::optional<std::string> headerField(const std::string& line, const std::string& field) {
    const std::string start = "# " + field + ": ";
    if (line.rfind(start, 0) != 0 || line.size() == start.size()) return std::nullopt;
    return line.substr(start.size());
}

std::optional<Example> readHeader(const fs::path& script) {
    std::ifstream file(script);
    std::string nameLine, showsLine;
    if (!std::getline(file, nameLine) || !std::getline(file, showsLine)) return std::nullopt;
    const std::optional<std::string> name = headerField(nameLine, "name"), shows = headerField(showsLine, "shows");
    if (!name || !shows || *name != script.stem().string()) return std::nullopt;
    return Example{*name, *shows, script};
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
        listing += "  " + example.name + std::string(width - example.name.size() + 2, ' ') + example.shows + "\n";
    }
    return listing;
}
