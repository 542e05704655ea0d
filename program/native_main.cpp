// wave-simulator: a keyboard-driven wave interference simulator on a 320 x 200 indexed-colour
// screen, in a window or headless from a key script.
#include <cerrno>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "program/command_line.h"
#include "program/run_program.h"
#include "program/window_loader.h"
#include "screen/headless/headless_platform.h"
#include "screen/headless/key_script.h"
#include "screen/headless/printable_text.h"
#include "screen/headless/read_key_script.h"
#include "screen/png/atomic_file.h"

namespace {

constexpr const char* version = "wave-simulator " WAVE_SIMULATOR_VERSION;
constexpr int usageFailure = 2, runFailure = 1, shotsNotTakenFailure = 3;
constexpr std::size_t shotsNamedAtMost = 10;  // of those not taken; the rest are counted

int runUntilBreak(Platform& platform) {
    try {
        runProgram(platform);
    } catch (const BreakRequested&) {
    }
    return 0;
}

int printToStandardOutput(std::string_view text) {
    std::cout << text << std::flush;
    if (std::cout) return 0;
    const int error = errno;
    std::cerr << "wave-simulator: cannot write to standard output: " << std::strerror(error) << "\n";
    return runFailure;
}

// A script that runs out early is fine; one whose shots the program ended before is not.
int reportShotsNotTaken(const std::vector<std::string_view>& names) {
    for (std::size_t i = 0; i < names.size() && i < shotsNamedAtMost; ++i) {
        std::cerr << "wave-simulator: the program ended before <shot " << names[i] << ">\n";
    }
    if (names.size() > shotsNamedAtMost) {
        std::cerr << "wave-simulator: and " << names.size() - shotsNamedAtMost << " more shots not taken\n";
    }
    return names.empty() ? 0 : shotsNotTakenFailure;
}

int play(const CommandLine& line) {
    KeyScript script;
    try {
        script = readKeyScript(line.script, line.shots.has_value());
    } catch (const ScriptReadError& error) {
        std::cerr << "wave-simulator: " << error.what() << "\n";
        return usageFailure;
    } catch (const ScriptError& error) {
        std::cerr << "wave-simulator: " << keyScriptName(line.script) << ": " << error.what() << "\n";
        return usageFailure;
    }
    if (line.shots) {
        std::error_code error;
        std::filesystem::create_directories(*line.shots, error);
        if (error) {
            std::cerr << "wave-simulator: cannot make the shots directory " << printableText(*line.shots) << ": "
                      << error.message() << "\n";
            return usageFailure;
        }
    }
    HeadlessPlatform platform(std::move(script), line.shots.value_or(""), line.clockStart);
    try {
        runUntilBreak(platform);
    } catch (const FileWriteError& error) {
        std::cerr << "wave-simulator: " << error.what() << "\n";
        return runFailure;
    }
    return reportShotsNotTaken(platform.shotsNotTaken());
}

int openAndRunWindow(const CommandLine& line) {
    std::unique_ptr<Platform> platform;
    try {
        platform = openWindowFromModule({line.scale, line.fullscreen, line.squarePixels});
    } catch (const NoDisplay& error) {
        std::cerr << error.what() << "\n";
        return runFailure;
    }
    return runUntilBreak(*platform);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const CommandLine line = parseCommandLine({argv + 1, argv + argc});
        switch (line.action) {
        case CommandLine::Action::help:
            return printToStandardOutput(usageText());
        case CommandLine::Action::version:
            return printToStandardOutput(std::string(version) + "\n");
        case CommandLine::Action::play:
            return play(line);
        case CommandLine::Action::window:
            return openAndRunWindow(line);
        }
    } catch (const UsageError& error) {
        std::cerr << "wave-simulator: " << error.what() << " (see --help)\n";
        return usageFailure;
    } catch (const std::exception& error) {
        std::cerr << "wave-simulator: " << error.what() << "\n";
        return runFailure;
    }
    return 0;
}
