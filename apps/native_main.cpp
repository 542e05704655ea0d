// wave-simulator: a keyboard-driven wave interference simulator on a 320 x 200 indexed-colour
// screen, in a window or headless from a key script.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string_view>

#include "apps/command_line.h"
#include "apps/examples.h"
#include "apps/program_folder.h"
#include "apps/window_loader.h"
#include "keyscript/key_script.h"
#include "keyscript/read_key_script.h"
#include "output/atomic_file.h"
#include "output/gif_recording_platform.h"
#include "output/growing_file.h"
#include "output/picture_png.h"
#include "platform/headless/headless_pace.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/view_gif.h"
#include "platform/window/user_folders.h"
#include "program/run_program.h"
#include "screen/printable_text.h"
#include "session/history_platform.h"
#include "session/scripted_start_platform.h"
#include "session/session_recording_platform.h"

namespace {

constexpr const char* version = "wave-simulator " WAVE_SIMULATOR_VERSION;
constexpr int usageFailure = 2, runFailure = 1, shotsNotTakenFailure = 3;
constexpr std::size_t shotsNamedAtMost = 10;  // of those not taken; the rest are counted

// A reader that goes away (--gif - | head) makes a write fail, told with its reason and status 1,
// rather than ending the program silently.
void failWritesToClosedPipes() {
    std::signal(SIGPIPE, SIG_IGN);
}

// The program through the session's history, so that the backend's undo keys can step it back; a
// run without a history control has no undo keys, and the program runs as fast and as small as if
// there were no history.
int runUntilBreak(Platform& platform, const HistoryControl* control, HistoryHooks hooks) {
    try {
        if (!control) {
            runProgram(platform);
            return 0;
        }
        // On the heap, as it keeps a picture: a run without it should not pay for that on its stack.
        const auto history = std::make_unique<HistoryPlatform>(platform, *control, std::move(hooks));
        history->run([](Platform& program) { runProgram(program); });
    } catch (const BreakRequested&) {}
    return 0;
}

// Whether a script types <undo>, <redo> or <edit-again>, and so needs a history to step in.
bool stepsBack(const KeyScript& script) {
    for (const ScriptStep& step : script.steps()) {
        if (step.kind != ScriptStep::Kind::keys) continue;
        for (std::string_view keys = script.bytes(step); !keys.empty();) {
            const KeyText key = frontKey(keys);
            if (keys::isHistoryKey(key)) return true;
            keys.remove_prefix(key.size());
        }
    }
    return false;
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

// The script of --play or --keys, or a one-line message and false.
bool readScriptOrSay(const std::string& path, bool shotsAllowed, KeyScript& script) {
    try {
        script = readKeyScript(path, shotsAllowed);
        return true;
    } catch (const ScriptReadError& error) {
        std::cerr << "wave-simulator: " << error.what() << "\n";
    } catch (const ScriptError& error) {
        std::cerr << "wave-simulator: " << keyScriptName(path) << ": " << error.what() << "\n";
    }
    return false;
}

// The GIF of --gif, made before the run starts so that a path that cannot be written is reported
// at once. On the heap, as it holds half a megabyte of frames: a run without one should not pay for
// that on its stack.
template <class File, class... Settings>
bool startGif(const std::string& path, std::unique_ptr<File>& gif, const Settings&... settings) {
    try {
        refuseFolder(path);
        gif = std::make_unique<File>(path, settings...);
        return true;
    } catch (const FileWriteError& error) {
        std::cerr << "wave-simulator: --gif: " << error.what() << "\n";
        return false;
    }
}

bool startGif(const CommandLine& line, std::unique_ptr<GifFile>& gif) {
    return !line.gif || startGif(*line.gif, gif, line.gifScale);
}

// Runs the program, recording a GIF if there is one; a file that cannot be written ends the run.
template <class Recording = GifRecordingPlatform, class File>
int runRecorded(Platform& platform, std::unique_ptr<File>& gif, const std::function<double()>& seconds,
                const HistoryControl* control, HistoryHooks hooks = {}) {
    try {
        if (!gif) return runUntilBreak(platform, control, std::move(hooks));
        Recording recorded(platform, *gif, seconds);
        runUntilBreak(recorded, control, std::move(hooks));
        recorded.finish();
        return 0;
    } catch (const FileWriteError& error) {
        std::cerr << "wave-simulator: " << error.what() << "\n";
        return runFailure;
    }
}

int play(const CommandLine& line) {
    KeyScript script;
    if (!readScriptOrSay(line.script, line.shots.has_value(), script)) return usageFailure;
    if (line.shots) {
        std::error_code error;
        std::filesystem::create_directories(*line.shots, error);
        if (error) {
            std::cerr << "wave-simulator: cannot make the shots directory " << printableText(*line.shots) << ": "
                      << error.message() << "\n";
            return usageFailure;
        }
    }
    // A signal ends the run at once; a shot being written is finished first, a GIF under way removed.
    removeTemporaryFilesOnEndingSignals();
    failWritesToClosedPipes();
    const HistoryControl history;
    const HistoryControl* const control = stepsBack(script) ? &history : nullptr;
    HeadlessPlatform platform(std::move(script), line.shots.value_or(""), line.clockStart, line.viewShots);
    HeadlessPace pace(platform);
    const std::function<double()> seconds = [&pace] { return pace.paceSeconds(); };
    int status = 0;
    if (line.gif && line.viewShots) {
        std::unique_ptr<ViewGifFile> gif;
        if (!startGif(*line.gif, gif, *line.viewShots)) return usageFailure;
        status = runRecorded<ViewGifPlatform>(pace, gif, seconds, control);
    } else {
        std::unique_ptr<GifFile> gif;
        if (!startGif(line, gif)) return usageFailure;
        status = runRecorded(pace, gif, seconds, control);
    }
    return status != 0 ? status : reportShotsNotTaken(platform.shotsNotTaken());
}

// The program's examples; none, said on standard error, when its examples folder holds none.
std::vector<Example> programExamples() {
    std::error_code error;
    const std::filesystem::path program = programFolder(error);
    if (error) {
        std::cerr << "wave-simulator: cannot find the program's own file, and so its examples: " << error.message()
                  << "\n";
        return {};
    }
    const std::filesystem::path folder = examplesFolder(program);
    std::vector<Example> examples = readExamples(folder);
    if (examples.empty()) std::cerr << "wave-simulator: no examples in " << printableText(folder.string()) << "\n";
    return examples;
}

int listExamples() {
    const std::vector<Example> examples = programExamples();
    if (examples.empty()) return runFailure;
    return printToStandardOutput("The examples, each opened with --example NAME:\n" + examplesListing(examples));
}

// The example named; none when there is no such example, and the list on standard error.
std::optional<Example> namedExample(const std::string& name) {
    const std::vector<Example> examples = programExamples();
    for (const Example& example : examples) {
        if (example.name == name) return example;
    }
    if (!examples.empty()) {
        std::cerr << "wave-simulator: no example '" << printableText(name) << "'; the examples are:\n"
                  << examplesListing(examples);
    }
    return std::nullopt;
}

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The record of --record: its file, checked before the window opens and touched only once the
// session has begun, and what it holds, saved once more however the session ends.
class Record {
public:
    explicit Record(const std::string& path) : file_(path), recorder_(recordFirstLine(version), steadySeconds()) {}

    [[nodiscard]] KeyScriptRecorder& recorder() { return recorder_; }
    void save() {
        if (recorder_.rewound() != rewound_) {
            rewound_ = recorder_.rewound();
            file_.rewriteWhole();
        }
        file_.save(recorder_.finalPart(), recorder_.tail());
    }
    // The run's status, made 1 by a record that cannot be written.
    int finish(int status) {
        try {
            file_.finish(recorder_.finalPart(), recorder_.tail());
        } catch (const FileWriteError& error) {
            std::cerr << "wave-simulator: " << error.what() << "\n";
            return runFailure;
        }
        return status;
    }

private:
    GrowingFile file_;
    KeyScriptRecorder recorder_;
    std::size_t rewound_ = 0;
};

// A window, typing the keys of --keys or --example first, keeping every key in --record, filming it
// into --gif. Everything those name is checked before the window opens.
int openAndRunWindow(const CommandLine& line) {
    failWritesToClosedPipes();
    std::optional<Example> example;
    if (line.example && !(example = namedExample(*line.example))) return usageFailure;
    const std::optional<std::string> keysPath = example ? example->script.string() : line.keys;
    KeyScript keys;
    if (keysPath && !readScriptOrSay(*keysPath, true, keys)) return usageFailure;
    std::optional<Record> record;
    if (line.record) {
        try {
            refuseFolder(*line.record);
            record.emplace(*line.record);
        } catch (const FileWriteError& error) {
            std::cerr << "wave-simulator: --record: " << error.what() << "\n";
            return usageFailure;
        }
    }
    std::unique_ptr<GifFile> gif;
    if (!startGif(line, gif)) return usageFailure;

    std::optional<SessionRecordingPlatform> recording;
    const ScreenshotSaved screenshotSaved = [&recording](const std::string& name) {
        if (recording) recording->screenshotSaved(name);
    };
    std::unique_ptr<Platform> window;
    HistoryControl history;
    // The display gone under the window ends the session as a close does, with status 1.
    bool displayLost = false;
    const auto toldIfLost = [&displayLost](int status) { return displayLost && status == 0 ? runFailure : status; };
    try {
        WindowRequest request;
        request.scale = line.scale;
        request.fullscreen = line.fullscreen;
        request.squarePixels = line.squarePixels;
        request.guide = line.guide;
        request.screenshots = line.screenshots;
        request.history = &history;
        request.displayLost = &displayLost;
        if (line.scaling) request.scaling = *line.scaling == "nearest" ? Scaling::nearest : Scaling::sharp;
        // The command line's view over the experiment's.
        request.view = line.windowView ? line.windowView : example ? example->view : std::nullopt;
        request.roundSources = line.roundSources;
        if (!request.roundSources && example && example->roundSources) request.roundSources = true;
        window = openWindowFromModule(request, screenshotSaved);
    } catch (const NoDisplay& error) {
        std::cerr << error.what() << "\n";
        return runFailure;
    }
    Platform* top = window.get();
    std::optional<ScriptedStartPlatform> scripted;
    if (keysPath) {
        // The script's shots go where the user's screenshots go, as the exact picture that a --play
        // shot of the same name holds. One that cannot be written is reported, as a failed
        // screenshot is, and the session goes on.
        const std::filesystem::path folder =
            line.screenshots ? std::filesystem::path(*line.screenshots) : screenshotsFolder(processEnvironment());
        scripted.emplace(
            *top, std::move(keys),
            [folder, &screenshotSaved](const std::string& name, const Picture& shown) {
                try {
                    std::error_code error;
                    std::filesystem::create_directories(folder, error);
                    if (error) throw FileWriteError(folder.string(), error.message());
                    writePicturePng(shown, (folder / (name + ".png")).string());
                    screenshotSaved(name);
                } catch (const FileWriteError& error) {
                    std::cerr << "wave-simulator: <shot " << name << "> not saved: " << error.what() << "\n";
                }
            },
            &history);
        top = &*scripted;
    }
    if (!record) {
        const double start = steadySeconds();
        return toldIfLost(runRecorded(
            *top, gif, [start] { return steadySeconds() - start; }, &history));
    }
    int status = runFailure;
    try {
        top = &recording.emplace(
            *top, record->recorder(), [&record] { record->save(); }, steadySeconds);
        const double start = steadySeconds();
        HistoryHooks followRecord{[&recording](std::size_t keysKept) { recording->steppedBack(keysKept); },
                                  [&recording] { recording->steppedForward(); }};
        status = runRecorded(
            *top, gif, [start] { return steadySeconds() - start; }, &history, std::move(followRecord));
    } catch (...) {
        record->finish(runFailure);
        throw;
    }
    return toldIfLost(record->finish(status));
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const CommandLine line = parseCommandLine({argv + 1, argv + argc});
        switch (line.action) {
            case CommandLine::Action::help:
                return printToStandardOutput(usageText(settingsPath(processEnvironment()).string()));
            case CommandLine::Action::examples:
                return listExamples();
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
