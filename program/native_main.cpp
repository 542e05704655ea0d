// wave-simulator: a keyboard-driven wave interference simulator on a 320 x 200 indexed-colour
// screen, in a window or headless from a key script.
#include <array>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>

#include "program/command_line.h"
#include "program/run_program.h"
#include "program/window_loader.h"
#include "screen/gif/gif_recording_platform.h"
#include "screen/headless/headless_platform.h"
#include "screen/headless/key_script.h"
#include "screen/png/atomic_file.h"
#include "screen/png/picture_png.h"
#include "screen/session/headless_pace.h"
#include "screen/session/scripted_start_platform.h"
#include "screen/session/session_recording_platform.h"

namespace {

constexpr const char* version = "wave-simulator " WAVE_SIMULATOR_VERSION;
constexpr int usageFailure = 2, runFailure = 1;

std::string readScript(const std::string& path) {
    if (path == "-") return {std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    std::ifstream file(path, std::ios::binary);
    if (!file) throw UsageError("cannot read the key script " + path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

int runUntilBreak(Platform& platform) {
    try {
        runProgram(platform);
    } catch (const BreakRequested&) {
    }
    return 0;
}

// The script of --play or --keys, or a one-line message and false.
bool readKeyScript(const std::string& path, bool shotsAllowed, std::vector<ScriptStep>& script) {
    try {
        script = parseKeyScript(readScript(path), shotsAllowed);
        return true;
    } catch (const ScriptError& error) {
        std::cerr << "wave-simulator: " << path << ": " << error.what() << "\n";
        return false;
    }
}

// The GIF of --gif, made before the run starts so that a path that cannot be written is reported
// at once.
bool startGif(const CommandLine& line, std::optional<GifFile>& gif) {
    if (!line.gif) return true;
    try {
        gif.emplace(*line.gif, line.gifScale);
        return true;
    } catch (const FileWriteError& error) {
        std::cerr << "wave-simulator: --gif: " << error.what() << "\n";
        return false;
    }
}

int play(const CommandLine& line) {
    std::vector<ScriptStep> script;
    if (!readKeyScript(line.script, line.shots.has_value(), script)) return usageFailure;
    if (line.shots) {
        std::error_code error;
        std::filesystem::create_directories(*line.shots, error);
        if (error) {
            std::cerr << "wave-simulator: cannot make the shots directory " << *line.shots << ": " << error.message() << "\n";
            return usageFailure;
        }
    }
    std::optional<GifFile> gif;
    if (!startGif(line, gif)) return usageFailure;
    HeadlessPlatform platform(std::move(script), line.shots.value_or(""), line.clockStart);
    if (!gif) return runUntilBreak(platform);
    HeadlessPace pace(platform);
    GifRecordingPlatform recorded(pace, *gif, [&pace] { return pace.paceSeconds(); });
    const int status = runUntilBreak(recorded);
    recorded.finish();
    return status;
}

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string recordHeader() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 32> date{};
    std::strftime(date.data(), date.size(), "%Y-%m-%d %H:%M:%S", &local);
    return std::string(" ") + version + " session recorded " + date.data() + "; replay with --play";
}

int openAndRunWindow(const CommandLine& line) {
    std::vector<ScriptStep> keys;
    if (line.keys && !readKeyScript(*line.keys, true, keys)) return usageFailure;
    std::optional<KeyScriptRecorder> recorder;
    const auto saveRecord = [&line](const std::string& text) {
        writeFileAtomically(*line.record, [&text](std::FILE* file) { std::fputs(text.c_str(), file); });
    };
    if (line.record) {
        recorder.emplace(recordHeader(), steadySeconds());
        try {
            saveRecord(recorder->text());
        } catch (const FileWriteError& error) {
            std::cerr << "wave-simulator: --record: " << error.what() << "\n";
            return usageFailure;
        }
    }
    std::optional<GifFile> gif;
    if (!startGif(line, gif)) return usageFailure;

    std::optional<SessionRecordingPlatform> recording;
    const ScreenshotSaved screenshotSaved = [&recording](const std::string& name) {
        if (recording) recording->screenshotSaved(name);
    };
    std::unique_ptr<Platform> window;
    try {
        window = openWindowFromModule({line.scale, line.fullscreen, line.squarePixels}, screenshotSaved);
    } catch (const NoDisplay& error) {
        std::cerr << error.what() << "\n";
        return runFailure;
    }
    Platform* top = window.get();
    std::optional<ScriptedStartPlatform> scripted;
    if (line.keys) {
        scripted.emplace(*top, std::move(keys), [&screenshotSaved](const std::string& name, const Picture& shown) {
            writePicturePng(shown, name + ".png");
            screenshotSaved(name);
        });
        top = &*scripted;
    }
    if (recorder) top = &recording.emplace(*top, *recorder, saveRecord, steadySeconds);
    if (!gif) return runUntilBreak(*top);
    const double start = steadySeconds();
    GifRecordingPlatform recorded(*top, *gif, [start] { return steadySeconds() - start; });
    const int status = runUntilBreak(recorded);
    recorded.finish();
    return status;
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
        std::cerr << "wave-simulator: " << error.what() << " (see --help)\n";
        return usageFailure;
    } catch (const std::exception& error) {
        std::cerr << "wave-simulator: " << error.what() << "\n";
        return runFailure;
    }
    return 0;
}
