/*
 * Reads the arguments from left to right into a CommandLine, throwing UsageError at the first that
 * is unknown, lacks its value or has a number out of range. Flags note which groups of options
 * were seen, and the rules on what goes together are checked only after the last argument, so
 * options may come in any order. An option given twice keeps its last value.
 */
#include "program/command_line.h"

#include <charconv>
#include <cmath>

#include "screen/gif/gif_recording.h"

namespace {

template <typename Number>
Number parseNumber(const std::string& option, const std::string& text, Number low, Number high) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text such as "3x". The range is a negated test because
    // from_chars reads "nan" into a double: comparisons with NaN are false, so it is refused too.
    if (error != std::errc{} || end != text.data() + text.size() || !(value >= low && value <= high)) {
        throw UsageError(option + " wants a number from " + std::to_string(low) + " to " + std::to_string(high) + ", not '" + text + "'");
    }
    return value;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    bool windowOption = false, playOption = false, gifScaleOption = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Steps i on to the value, so that the loop does not read it as an option. option refers
        // to the element itself and still names the option in a report after i has moved. The next
        // argument is taken whatever it looks like: after "--gif --play" the file name is
        // "--play".
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) throw UsageError(option + " needs a value");
            return arguments[++i];
        };
        if (option == "--help" || option == "-h") {
            // Returns at once: later arguments are not looked at and the checks after the loop are
            // skipped, though a fault in an earlier argument has already thrown.
            line.action = CommandLine::Action::help;
            return line;
        } else if (option == "--version") {
            line.action = CommandLine::Action::version;
            return line;
        } else if (option == "--play") {
            line.action = CommandLine::Action::play;
            line.script = value();
        } else if (option == "--shots") {
            line.shots = value();
            playOption = true;
        } else if (option == "--clock-start") {
            // The upper bound stays just short of the 86400 seconds of a day.
            line.clockStart = parseNumber<double>(option, value(), 0, 86399.99);
            playOption = true;
        } else if (option == "--scale") {
            line.scale = parseNumber<int>(option, value(), 1, 16);
            windowOption = true;
        } else if (option == "--keys") {
            line.keys = value();
            windowOption = true;
        } else if (option == "--record") {
            line.record = value();
            windowOption = true;
        } else if (option == "--gif") {
            // Sets neither flag, as a GIF can be written both with and without --play.
            line.gif = value();
        } else if (option == "--gif-scale") {
            line.gifScale = parseNumber<int>(option, value(), 1, largestGifScale);
            gifScaleOption = true;
        } else if (option == "--fullscreen") {
            line.fullscreen = windowOption = true;
        } else if (option == "--square-pixels") {
            line.squarePixels = windowOption = true;
        } else if (option == "--no-guide") {
            line.guide = false;
            windowOption = true;
        } else {
            throw UsageError("unknown option '" + option + "'");
        }
    }
    // By now the action is final, so --shots given before --play passes.
    if (line.action == CommandLine::Action::play && windowOption) throw UsageError("window options do not go with --play");
    if (line.action != CommandLine::Action::play && playOption) throw UsageError("--shots and --clock-start go with --play");
    if (gifScaleOption && !line.gif) throw UsageError("--gif-scale goes with --gif");
    return line;
}

// One string literal with static lifetime: the caller may keep the pointer and must not free it.
const char* usageText() {
    return "usage: wave-simulator [--scale N] [--fullscreen] [--square-pixels] [--no-guide]\n"
           "                      [--keys SCRIPT] [--record FILE] [--gif FILE [--gif-scale N]]\n"
           "       wave-simulator --play SCRIPT [--shots DIR] [--clock-start SECONDS]\n"
           "                      [--gif FILE [--gif-scale N]]\n"
           "       wave-simulator --help | --version\n"
           "\n"
           "Without --play the simulator opens a window. Alt+Enter toggles fullscreen,\n"
           "Alt+G shows or hides the guide under the picture, PrintScreen saves the\n"
           "picture as a PNG file, Alt+R starts and stops an animated GIF beside it,\n"
           "Ctrl+Break ends the program.\n"
           "\n"
           "  --scale N            window of N x 320 by N x 240 pixels (1 to 16)\n"
           "  --fullscreen         start in fullscreen\n"
           "  --square-pixels      show exact N x N pixels, without the 4:3 picture\n"
           "  --no-guide           start without the guide strip under the picture (Alt+G)\n"
           "  --play SCRIPT        run headless, typing the keys of SCRIPT (- for standard input)\n"
           "  --shots DIR          where <shot NAME> writes NAME.png\n"
           "  --clock-start S      the virtual clock starts S seconds after midnight (default 43200)\n"
           "  --keys SCRIPT        window: type the keys of SCRIPT first, then read the keyboard\n"
           "  --record FILE        window: write every key taken to FILE as a key script, as it\n"
           "                       comes; --play FILE replays the session\n"
           "  --gif FILE           write what is shown to FILE as an animated GIF\n"
           "  --gif-scale N        enlarge the GIF N times (1 to 8, default 1)\n";
}
