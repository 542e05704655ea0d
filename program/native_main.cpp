// wave-simulator: a keyboard-driven wave interference simulator on a 320 x 200 indexed-colour
// screen, in a window or headless from a key script.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "program/command_line.h"
#include "program/run_program.h"
#include "program/window_loader.h"
#include "screen/headless/headless_platform.h"
#include "screen/headless/key_script.h"

namespace {

constexpr const char* version = "wave-simulator " WAVE_SIMULATOR_VERSION;
// Exit statuses: 2 when the command line, the script or the shots directory cannot be used, 1 when
// no display opens or the run fails. A run stopped by a break still counts as success, 0.
constexpr int usageFailure = 2, runFailure = 1;

std::string readScript(const std::string& path) {
    if (path == "-") return {std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    std::ifstream file(path, std::ios::binary);
    // A UsageError is not a ScriptError, so it passes through play() and main() reports it with
    // the hint to see --help.
    if (!file) throw UsageError("cannot read the key script " + path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// BreakRequested is an ordinary way to end, so it is swallowed here and gives the same 0 as a run
// that reaches its closing title. Other exceptions go on to main().
int runUntilBreak(Platform& platform) {
    try {
        runProgram(platform);
    } catch (const BreakRequested&) {
    }
    return 0;
}

int play(const CommandLine& line) {
    std::vector<ScriptStep> script;
    try {
        // Parsing comes before the directory is made, so a script with an error leaves no new
        // directory behind. The parser is also told whether --shots was given.
        script = parseKeyScript(readScript(line.script), line.shots.has_value());
    } catch (const ScriptError& error) {
        std::cerr << "wave-simulator: " << line.script << ": " << error.what() << "\n";
        return usageFailure;
    }
    if (line.shots) {
        std::error_code error;
        // The error_code overload reports failure without throwing, which lets the message name
        // the directory and the status be 2 instead of the 1 that main() gives other exceptions.
        std::filesystem::create_directories(*line.shots, error);
        if (error) {
            std::cerr << "wave-simulator: cannot make the shots directory " << *line.shots << ": " << error.message() << "\n";
            return usageFailure;
        }
    }
    HeadlessPlatform platform(std::move(script), line.shots.value_or(""), line.clockStart);
    return runUntilBreak(platform);
}

int openAndRunWindow(const CommandLine& line) {
    std::unique_ptr<Platform> platform;
    try {
        platform = openWindowFromModule({line.scale, line.fullscreen, line.squarePixels, line.guide});
    } catch (const NoDisplay& error) {
        // Having no display is caught here and not in main(), so its message is printed as it
        // stands, without the program name in front.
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
            std::cout << usageText();
            return 0;
        case CommandLine::Action::version:
            std::cout << version << "\n";
            return 0;
        case CommandLine::Action::play:
            return play(line);
        case CommandLine::Action::window:
            return openAndRunWindow(line);
        }
    } catch (const UsageError& error) {
        // This handler must stay ahead of the one for std::exception: UsageError derives from it,
        // and in the other order a mistyped option would end with 1 instead of 2.
        std::cerr << "wave-simulator: " << error.what() << " (see --help)\n";
        return usageFailure;
    } catch (const std::exception& error) {
        std::cerr << "wave-simulator: " << error.what() << "\n";
        return runFailure;
    }
    return 0;
}
