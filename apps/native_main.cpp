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
#include "session/session_stack.h"

namespace {

constexpr const char* version = "wave-simulator " WAVE_SIMULATOR_VERSION;
constexpr int usageFailure = 2, runFailure = 1, shotsNotTakenFailure = 3;
constexpr std::size_t shotsNamedAtMost = 10;  // of those not taken; the rest are counted

// A reader that goes away (--gif - | head) makes a write fail, told with its reason and status 1,
// rather than ending the program silently.
void failWritesToClosedPipes() {
    std::signal(SIGPIPE, SIG_IGN);
}

// Whether a script types <undo>, <redo> or <edit-again>, and so needs a history to step in.
bool stepsBack(const KeyScript& script) {
    for (const ScriptStep& step : script.steps()) {
        if (step.kind == ScriptStep::Kind::command) return true;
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

// The GIF of --gif, if there is one, as the backend's own filter in the session, made into `filmed`
// with what else its recording reads.
template <class File, class Recording, class... Sources>
std::function<Platform&(SessionSource&)> filmInto(std::unique_ptr<File>& gif, std::optional<Recording>& filmed,
                                                  std::function<double()> seconds, const Sources&... sources) {
    if (!gif) return {};
    return [&gif, &filmed, seconds = std::move(seconds), &sources...](SessionSource& below) -> Platform& {
        return filmed.emplace(below, *gif, seconds, sources...);
    };
}

// Runs the program through the session until it ends, then finishes its GIF; a file that cannot be
// written ends the run.
template <class... Recordings>
int runSession(SessionStack& session, std::optional<Recordings>&... filmed) {
    try {
        try {
            session.run(runProgramOrRest);
        } catch (const BreakRequested&) {}
        ((filmed ? filmed->finish() : void()), ...);
        return 0;
    } catch (const FileWriteError& error) {
        std::cerr << "wave-simulator: " << error.what() << "\n";
        return runFailure;
    }
}

int play(const CommandLine& line) {
    KeyScript script;
    // A GIF of a record made in the window plays past the window's screenshots, writing none.
    if (!readScriptOrSay(line.script, line.shots || line.gif, script)) return usageFailure;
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
    // With the view, the GIF is the view's (platform/headless/view_gif.h).
    std::unique_ptr<GifFile> gif;
    std::unique_ptr<ViewGifFile> viewGif;
    if (line.gif && line.viewShots) {
        const auto [width, height] = viewGifSize(line.viewShots->width, line.viewShots->height);
        if (!startGif(*line.gif, viewGif, width, height)) return usageFailure;
    } else if (!startGif(line, gif)) {
        return usageFailure;
    }
    const bool keepsHistory = stepsBack(script);
    HeadlessPlatform platform(std::move(script), line.shots.value_or(""), line.clockStart, line.viewShots);
    HeadlessPace pace(platform);
    const std::function<double()> seconds = [&pace] { return pace.paceSeconds(); };
    std::optional<GifRecordingPlatform> filmed;
    std::optional<ViewGifPlatform> filmedView;
    // A script that never steps back runs with no history, as fast and as small as if there were none.
    SessionStack session(pace,
                         {.backendFilter = viewGif ? filmInto(viewGif, filmedView, seconds, platform, *line.viewShots)
                                                   : filmInto(gif, filmed, seconds),
                          .keepsHistory = keepsHistory});
    const int status = runSession(session, filmed, filmedView);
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

// The shots of --keys go where the user's screenshots go, as the exact picture that a --play shot of
// the same name holds. One that cannot be written is reported, as a failed screenshot is, and the
// session goes on.
ScriptedStartPlatform::Shot scriptShots(const CommandLine& line, const ScreenshotSaved& screenshotSaved) {
    const std::filesystem::path folder =
        line.screenshots ? std::filesystem::path(*line.screenshots) : screenshotsFolder(processEnvironment());
    return [folder, &screenshotSaved](const std::string& name, const Picture& shown) {
        try {
            std::error_code error;
            std::filesystem::create_directories(folder, error);
            if (error) throw FileWriteError(folder.string(), error.message());
            writePicturePng(shown, (folder / (name + ".png")).string());
            screenshotSaved(name);
        } catch (const FileWriteError& error) {
            std::cerr << "wave-simulator: <shot " << name << "> not saved: " << error.what() << "\n";
        }
    };
}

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

    // The display gone under the window ends the session as a close does, with status 1.
    bool displayLost = false;
    const auto toldIfLost = [&displayLost](int status) { return displayLost && status == 0 ? runFailure : status; };
    // Declared in the order each needs the one before it.
    std::unique_ptr<SessionSource> window;
    std::optional<GifRecordingPlatform> filmed;
    std::optional<SessionStack> session;
    const ScreenshotSaved screenshotSaved = [&session](const std::string& name) {
        if (session) session->screenshotSaved(name);
    };
    try {
        WindowRequest request;
        request.scale = line.scale;
        request.fullscreen = line.fullscreen;
        request.squarePixels = line.squarePixels;
        request.guide = line.guide;
        request.screenshots = line.screenshots;
        request.displayLost = &displayLost;
        if (line.scaling) request.scaling = *line.scaling == "nearest" ? Scaling::nearest : Scaling::sharp;
        // The command line's view over the experiment's.
        request.view = line.windowView ? line.windowView : example ? example->view : std::nullopt;
        request.roundSources = line.roundSources;
        if (!request.roundSources && example && example->roundSources) request.roundSources = true;
        if (line.windowViewHidden) {
            request.view.reset();
            request.roundSources.reset();
            request.viewHidden = true;
        }
        window = openWindowFromModule(request, screenshotSaved);
    } catch (const NoDisplay& error) {
        std::cerr << error.what() << "\n";
        return runFailure;
    }
    SessionStack::Parts parts;
    if (keysPath) {
        parts.startScript = std::move(keys);
        parts.shot = scriptShots(line, screenshotSaved);
    }
    if (record) {
        parts.recorder = &record->recorder();
        parts.save = [&record] { record->save(); };
        parts.seconds = steadySeconds;
    }
    const double start = steadySeconds();
    parts.backendFilter = filmInto(gif, filmed, [start] { return steadySeconds() - start; });
    int status = runFailure;
    try {
        status = runSession(session.emplace(*window, std::move(parts)), filmed);
    } catch (...) {
        if (record) record->finish(runFailure);
        throw;
    }
    return toldIfLost(record ? record->finish(status) : status);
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
