/*
 * Reads, edits and writes the window's settings file. Text is parsed line by line into
 * WindowOptions, and the first fault stops it with DamagedSettings. Saving does not write the file
 * afresh: withSettings parses the existing text, then changes only the values that differ, so that
 * the user's comments, spacing and order survive. KeptSettings sits on top: it loads once at the
 * start, reads the file again for each change, and stops writing for good after a failure.
 */
#include "platform/window/window_settings.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include <sys/stat.h>

#include "output/atomic_file.h"
#include "screen/printable_text.h"

namespace {

// The "1 to 16" in settingTexts spells this limit out and must change with it.
constexpr int largestScale = 16;
// The file holds a few short lines; more than this is not a settings file, and is not read in.
constexpr std::size_t largestSettingsFile = 8 * 1024;
constexpr std::size_t reportCharacters = 80;  // of a damaged line, quoted in a report
// Ends the walk in followedLinks when symlinks form a loop.
constexpr int mostLinks = 40;

// The carriage return is trimmed too, so that lines ending in CR LF read the same as others; text
// of blanks alone gives "".
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool parseYesNo(const std::string& value, bool& out) {
    if (value == "yes")
        out = true;
    else if (value == "no")
        out = false;
    else
        return false;
    return true;
}

bool parseScale(const std::string& value, int& out) {
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The whole value must be the number: "3x" stops before its end and is refused, as are "0" and
    // "17". The setting is only touched once the value has passed.
    if (error != std::errc{} || end != value.data() + value.size() || number < 1 || number > largestScale) return false;
    out = number;
    return true;
}

bool parseScaling(const std::string& value, Scaling& out) {
    if (value == "sharp")
        out = Scaling::sharp;
    else if (value == "nearest")
        out = Scaling::nearest;
    else
        return false;
    return true;
}

// One word sets two fields. "no" leaves viewLook as it was, since the look has no meaning in the
// file while the view is off.
bool parseView(const std::string& value, WindowOptions& out) {
    if (value == "no") {
        out.view = false;
        return true;
    }
    if (value != "moving" && value != "steady") return false;
    out.view = true;
    out.viewLook = value == "moving" ? WaveLook::moving : WaveLook::steady;
    return true;
}

bool parseSources(const std::string& value, bool& round) {
    if (value != "round" && value != "fans") return false;
    round = value == "round";
    return true;
}

// Returns what is wrong with the line, or "" when it is read into settings.
std::string readLine(const std::string& line, WindowOptions& settings) {
    // The comment is cut off before the '=' is looked for, so an '=' inside a comment does not
    // count; a line of only blanks or comment is no fault.
    const std::string content = trimmed(line.substr(0, line.find('#')));
    if (content.empty()) return {};
    const auto equals = content.find('=');
    if (equals == std::string::npos) return "no '=' in \"" + content + "\"";
    const std::string name = trimmed(content.substr(0, equals));
    const std::string value = trimmed(content.substr(equals + 1));
    bool good = false;
    if (name == "scale")
        good = parseScale(value, settings.scale);
    else if (name == "fullscreen")
        good = parseYesNo(value, settings.fullscreen);
    else if (name == "square-pixels")
        good = parseYesNo(value, settings.squarePixels);
    else if (name == "scaling")
        good = parseScaling(value, settings.scaling);
    else if (name == "guide")
        good = parseYesNo(value, settings.guide);
    else if (name == "view")
        good = parseView(value, settings);
    else if (name == "sources")
        good = parseSources(value, settings.roundSources);
    else
        return "unknown setting '" + name + "'";
    if (!good) return "'" + value + "' is not a value for " + name;
    return {};
}

const char* yesNo(bool value) {
    return value ? "yes" : "no";
}

// A still view is the command line's, never kept: it is kept as the moving view it holds.
const char* viewName(const WindowOptions& options) {
    if (!options.view) return "no";
    return options.viewLook == WaveLook::steady ? "steady" : "moving";
}

// Each setting's name, its value as the file spells it, and what a line added for it says of it.
struct SettingText {
    const char* name;
    std::string (*value)(const WindowOptions&);
    const char* values;
};
// withSettings compares and writes through these functions, so each must give a spelling that
// readLine accepts for the same name. A setting added here needs its branch there, and a line in
// formatSettings.
const SettingText settingTexts[] = {
    {"scale", [](const WindowOptions& o) { return std::to_string(o.scale); }, "1 to 16"},
    {"fullscreen", [](const WindowOptions& o) { return std::string(yesNo(o.fullscreen)); }, "yes or no"},
    {"square-pixels", [](const WindowOptions& o) { return std::string(yesNo(o.squarePixels)); }, "yes or no"},
    {"scaling", [](const WindowOptions& o) { return std::string(o.scaling == Scaling::sharp ? "sharp" : "nearest"); },
     "sharp or nearest"},
    {"guide", [](const WindowOptions& o) { return std::string(yesNo(o.guide)); },
     "yes or no: the strip under the picture"},
    {"view", [](const WindowOptions& o) { return std::string(viewName(o)); },
     "no, moving or steady: the wave view (Alt+V, Alt+S)"},
    {"sources", [](const WindowOptions& o) { return std::string(o.roundSources ? "round" : "fans"); },
     "fans or round: the wave view's (Alt+O)"},
};

constexpr const char* newFileHeader =
    "# wave-simulator window settings, one \"name = value\" a line; the window keeps what Alt+Enter,\n"
    "# Alt+G, Alt+V, Alt+S and Alt+O change.\n";

// The line with its value replaced; the spacing around it and a comment after it stay.
std::string withValue(const std::string& line, const std::string& value) {
    const std::size_t equals = line.find('=');
    const std::size_t valueEnd = std::min(line.find('#'), line.size());
    const std::size_t first = line.find_first_not_of(" \t", equals + 1);
    // Nothing stands between the '=' and the comment or the line's end, so the value goes straight
    // after the '='.
    if (first >= valueEnd) return line.substr(0, equals + 1) + " " + value + line.substr(equals + 1);
    const std::size_t last = line.find_last_not_of(" \t\r", valueEnd - 1);
    return line.substr(0, first) + value + line.substr(last + 1);
}

}  // namespace

// Settings the text does not name keep their defaults, and of a name given twice the later line
// wins. Lines are counted from 1, blank ones included, to match what an editor shows.
WindowOptions parseSettings(const std::string& text) {
    WindowOptions settings;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (const std::string fault = readLine(line, settings); !fault.empty()) {
            throw DamagedSettings("line " + std::to_string(number) + ": " + printableText(fault, reportCharacters));
        }
    }
    return settings;
}

std::string formatSettings(const WindowOptions& options) {
    std::ostringstream text;
    text << "# wave-simulator window settings, as the window last changed them (Alt+Enter, Alt+G, Alt+V, ...).\n"
         << "scale = " << options.scale << "            # 1 to " << largestScale << "\n"
         << "fullscreen = " << yesNo(options.fullscreen) << "      # yes or no\n"
         << "square-pixels = " << yesNo(options.squarePixels) << "   # yes or no\n"
         << "scaling = " << (options.scaling == Scaling::sharp ? "sharp" : "nearest") << "     # sharp or nearest\n"
         << "guide = " << yesNo(options.guide) << "           # yes or no: the strip under the picture\n"
         << "view = " << viewName(options) << "            # no, moving or steady: the wave view (Alt+V, Alt+S)\n"
         << "sources = " << (options.roundSources ? "round" : "fans") << "       # fans or round (Alt+O)\n";
    return text.str();
}

// Parsing first refuses a damaged text before any of it is edited, which also means that each line
// reached below is known to be readable.
std::string withSettings(const std::string& text, const WindowOptions& options) {
    (void)parseSettings(text);
    std::string result = text.empty() ? newFileHeader : "";
    std::vector<bool> present(std::size(settingTexts), false);
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t newline = std::min(text.find('\n', start), text.size());
        std::string line = text.substr(start, newline - start);
        const std::size_t equals = line.find('=');
        // False for a line without '=', as npos is less than nothing, and for "# scale = 3", where
        // the '#' comes first.
        if (equals < line.find('#')) {
            const std::string name = trimmed(line.substr(0, equals));
            for (std::size_t i = 0; i < std::size(settingTexts); ++i) {
                if (name != settingTexts[i].name) continue;
                // No break on the text's lines: a name given twice has both its lines brought to
                // the wanted value, so the later one cannot undo the change.
                present[i] = true;
                WindowOptions read;
                (void)readLine(line, read);
                const std::string wanted = settingTexts[i].value(options);
                // Values are compared as read, not as spelt: "scale = 03" stays as it is when 3 is
                // wanted.
                if (settingTexts[i].value(read) != wanted) line = withValue(line, wanted);
            }
        }
        result += line;
        // A last line without a newline is kept without one; start then passes the text's end and
        // the loop stops.
        if (newline < text.size()) result += '\n';
        start = newline + 1;
    }
    const WindowOptions defaults;
    for (std::size_t i = 0; i < std::size(settingTexts); ++i) {
        const std::string wanted = settingTexts[i].value(options);
        // A setting missing from the file is added only when it differs from the default, which is
        // what its absence already means.
        if (present[i] || wanted == settingTexts[i].value(defaults)) continue;
        // Without this, the added line would run on from an unfinished last line.
        if (!result.empty() && result.back() != '\n') result += '\n';
        result += std::string(settingTexts[i].name) + " = " + wanted + "   # " + settingTexts[i].values + "\n";
    }
    return result;
}

namespace {

// The file's text, "" when there is none. Throws DamagedSettings.
std::string settingsText(const std::filesystem::path& path) {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // Folders, pipes and devices are turned away before the open, since opening a pipe could wait
    // for a writer.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        throw DamagedSettings("not a file");
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        // A missing file is the ordinary first run and reads as empty text; other failures must
        // not pass for that, or a save would start from nothing.
        if (errno == ENOENT) return {};
        throw DamagedSettings(std::string("cannot read it: ") + std::strerror(errno));
    }
    // One byte more than the limit is asked for, so that a file of 8192 bytes passes and a longer
    // one is noticed without being read whole.
    std::string text(largestSettingsFile + 1, '\0');
    file.read(text.data(), std::streamsize(text.size()));
    if (file.bad()) throw DamagedSettings("cannot read it");
    text.resize(std::size_t(file.gcount()));
    if (text.size() > largestSettingsFile)
        throw DamagedSettings("larger than " + std::to_string(largestSettingsFile) + " bytes");
    return text;
}

// Where the file at path really is: a symlink (dotfiles kept elsewhere) is followed to its target,
// so that a new file goes beside the target and the link stays.
std::filesystem::path followedLinks(std::filesystem::path path) {
    for (int link = 0; link < mostLinks; ++link) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) break;
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) break;
        // A relative target counts from the link's own folder: /a/b/s pointing to ../c/s becomes
        // /a/b/../c/s.
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return path;
}

}  // namespace

WindowOptions loadSettings(const std::filesystem::path& path) {
    return parseSettings(settingsText(path));
}

void saveSettings(const std::filesystem::path& linkOrFile, const WindowOptions& options) {
    // Links are resolved before anything else, so that the folder, the mode and the written file
    // all belong to the target.
    const std::filesystem::path path = followedLinks(linkOrFile);
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error)
        throw std::runtime_error("cannot make the folder " + printableText(path.parent_path().string()) + ": " +
                                 error.message());
    const std::string text = withSettings(settingsText(path), options);
    struct stat before {};
    // The mode is read before writing, while the path still names the old file.
    const bool existed = ::stat(path.c_str(), &before) == 0;
    writeFileAtomically(path.string(), [&](std::FILE* file) {
        // The new file is made with the default mode; a file the user kept private stays so.
        if (existed && ::fchmod(::fileno(file), before.st_mode & 07777) != 0)
            throw std::runtime_error("cannot keep the mode of " + printableText(path.string()) + ": " +
                                     std::strerror(errno));
        std::fputs(text.c_str(), file);
    });
}

// Only what the request sets replaces a kept setting. Asking for a look also turns the view on,
// even where the file says "no".
WindowOptions applyRequest(WindowOptions settings, const WindowRequest& request) {
    if (request.scale) settings.scale = *request.scale;
    if (request.fullscreen) settings.fullscreen = *request.fullscreen;
    if (request.squarePixels) settings.squarePixels = *request.squarePixels;
    if (request.scaling) settings.scaling = *request.scaling;
    if (request.guide) settings.guide = *request.guide;
    if (request.view) {
        settings.view = true;
        settings.viewLook = *request.view;
    }
    if (request.roundSources) settings.roundSources = *request.roundSources;
    return settings;
}

// A missing file leaves settings writable with the defaults. A damaged one is reported and from
// then on left untouched, so that the user can mend it.
KeptSettings::KeptSettings(std::filesystem::path path) : path_(std::move(path)) {
    try {
        saved_ = loadSettings(path_);
    } catch (const DamagedSettings& damage) {
        std::cerr << "wave-simulator: settings file " << printableText(path_.string()) << " ignored: " << damage.what()
                  << "\n";
        writable_ = false;
    }
}

// The change is made to what the file holds now, not to the options this run uses, so that command
// line choices do not slip into the file and edits made meanwhile are kept.
void KeptSettings::keep(const std::function<void(WindowOptions&)>& change) {
    if (!writable_) return;
    try {
        const WindowOptions inFile = loadSettings(path_);
        WindowOptions options = inFile;
        change(options);
        // A change that alters nothing leaves the file unwritten, and does not create one.
        if (options != inFile) saveSettings(path_, options);
        saved_ = options;
    } catch (const DamagedSettings& damage) {
        std::cerr << "wave-simulator: settings file " << path_.string() << " not changed: " << damage.what() << "\n";
        writable_ = false;
    } catch (const std::runtime_error& error) {
        std::cerr << "wave-simulator: settings not kept: " << error.what() << "\n";
        // After one failure later changes return at once, so the same message is not repeated at
        // each key.
        writable_ = false;
    }
}
