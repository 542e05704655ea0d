/*
 * Turns the program's arguments into a CommandLine and holds the usage text that --help prints.
 * One pass over the arguments stores each value and notes which kind of run it belongs to. Once
 * all are read, the combinations are checked, so the order of options does not matter to those
 * checks. Number, look and size helpers throw UsageError themselves, and main turns that into a
 * message and exit status 2. Nothing here opens a file or a window: paths and example names are
 * passed on as typed.
 */
#include "apps/command_line.h"

#include <array>
#include <charconv>
#include <cmath>

#include "output/gif_recording.h"
#include "screen/printable_text.h"

namespace {

// The shortest text that reads back as the number: 86399.99, not 86399.990000.
template <typename Number>
std::string shortest(Number value) {
    // 32 characters hold any int and the shortest form of any double, which needs at most 24, so
    // the error branch below is only a fallback to an empty string.
    std::array<char, 32> text{};
    const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), error == std::errc{} ? end : text.data());
}

// Callers name Number explicitly, as in parseNumber<double>(option, value(), 0, 86399.99). Left to
// deduction, the int 0 and the double 86399.99 would disagree and not compile.
template <typename Number>
Number parseNumber(const std::string& option, const std::string& text, Number low, Number high) {
    Number value{};
    // from_chars ignores the locale and skips no leading spaces, so " 3" and "+3" are errors, as
    // is empty text. A number too large for the type comes back as an error too, not as a wrapped
    // value.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing text: "3x" parses as 3 but stops one character early. The
    // range is written as a negated "inside" test because from_chars accepts "nan" for a double,
    // and every comparison with NaN is false; value < low || value > high would let it through.
    if (error != std::errc{} || end != text.data() + text.size() || !(value >= low && value <= high)) {
        // The limits in the message are the ones just tested, so the two cannot drift apart:
        // --scale 17 gives "--scale wants a number from 1 to 16, not '17'".
        throw UsageError(option + " wants a number from " + shortest(low) + " to " + shortest(high) + ", not '" +
                         printableText(text, 40) + "'");
    }
    return value;
}

// "moving", "steady" or "still".
WaveLook lookNamed(const std::string& name) {
    if (name == "moving") return WaveLook::moving;
    if (name == "steady") return WaveLook::steady;
    if (name == "still") return WaveLook::still;
    throw UsageError("--view wants moving, steady or still, not '" + printableText(name, 40) + "'");
}

// WxH, each from 1 to the largest a view is drawn at.
void parseViewSize(const std::string& text, ViewShots& shots) {
    constexpr int largest = 4096;
    // Splits at the first lower-case x: "960x720" has it at index 3, giving "960" and "720". In
    // "960x720x2" the second part is "720x2", which parseNumber refuses for its trailing text.
    const std::size_t by = text.find('x');
    if (by == std::string::npos)
        throw UsageError("--view-size wants WxH, such as 960x720, not '" + printableText(text, 40) + "'");
    shots.width = parseNumber<int>("--view-size", text.substr(0, by), 1, largest);
    // With nothing after the x, by + 1 equals the length, for which substr returns an empty string
    // rather than throwing; parseNumber then reports it.
    shots.height = parseNumber<int>("--view-size", text.substr(by + 1), 1, largest);
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine line;
    // These remember that an option was typed, which the stored values cannot always show:
    // --gif-scale 1 leaves gifScale at its default, and --view moving has to be told from no
    // --view at all.
    bool windowOption = false, playOption = false, gifScaleOption = false, viewGiven = false, viewOption = false;
    // Gathered apart from line, since whether these settings are for --play or for the window is
    // known only after the last argument.
    ViewShots viewShots;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& option = arguments[i];
        // Takes the next argument and moves i onto it, so the loop does not read it as an option.
        // The reference named option stays on the option itself, and messages still name it. The
        // value may begin with a dash, which is how "--play -" reaches standard input.
        const auto value = [&]() -> const std::string& {
            if (i + 1 >= arguments.size()) throw UsageError(option + " needs a value");
            return arguments[++i];
        };
        // Ends the parse at once: later arguments are not looked at and the combination checks are
        // skipped. A mistake earlier on the line has already thrown.
        if (option == "--help" || option == "-h") {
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
            line.clockStart = parseNumber<double>(option, value(), 0, 86399.99);
            playOption = true;
        } else if (option == "--view") {
            // Sets neither windowOption nor playOption, because both kinds of run take --view; the
            // same goes for --round-sources and --gif.
            viewShots.style.look = lookNamed(value());
            viewGiven = true;
        } else if (option == "--view-time") {
            viewShots.seconds = parseNumber<double>(option, value(), 0, 1e6);
            // Marks two separate needs: viewOption asks for --view beside it, playOption for
            // --play.
            viewOption = playOption = true;
        } else if (option == "--view-size") {
            parseViewSize(value(), viewShots);
            viewOption = playOption = true;
        } else if (option == "--no-view") {
            line.windowViewHidden = true;
            windowOption = true;
        } else if (option == "--round-sources") {
            viewShots.style.roundSources = true;
        } else if (option == "--scale") {
            line.scale = parseNumber<int>(option, value(), 1, 16);
            windowOption = true;
        } else if (option == "--keys") {
            line.keys = value();
            windowOption = true;
        } else if (option == "--example") {
            // Without a name it lists them, as --help shows the usage.
            if (i + 1 >= arguments.size() || arguments[i + 1].rfind("-", 0) == 0) {
                // Reached when --example is last or followed by another option, so "--example
                // --scale 2" lists the examples and never reads --scale.
                line.action = CommandLine::Action::examples;
                return line;
            }
            line.example = value();
            windowOption = true;
        } else if (option == "--record") {
            line.record = value();
            windowOption = true;
        } else if (option == "--gif") {
            line.gif = value();
        } else if (option == "--gif-scale") {
            line.gifScale = parseNumber<int>(option, value(), 1, largestGifScale);
            gifScaleOption = true;
        } else if (option == "--fullscreen" || option == "--windowed") {
            // One branch serves both spellings, and the last one typed wins. Storing false for
            // --windowed differs from leaving the optional unset, which lets the settings file
            // decide.
            line.fullscreen = option == "--fullscreen";
            windowOption = true;
        } else if (option == "--square-pixels" || option == "--no-square-pixels") {
            line.squarePixels = option == "--square-pixels";
            windowOption = true;
        } else if (option == "--scaling") {
            line.scaling = value();
            // Checked after storing, which is harmless: the throw abandons line, so a caller never
            // sees another word here.
            if (*line.scaling != "sharp" && *line.scaling != "nearest") {
                throw UsageError("--scaling wants sharp or nearest, not '" + printableText(*line.scaling, 40) + "'");
            }
            windowOption = true;
        } else if (option == "--screenshots") {
            line.screenshots = value();
            windowOption = true;
        } else if (option == "--guide" || option == "--no-guide") {
            line.guide = option == "--guide";
            windowOption = true;
        } else {
            // Also catches a bare word that no option took as its value.
            throw UsageError("unknown option '" + printableText(option, 40) + "'");
        }
    }
    // From here on the action is either play or window, since help, version and examples have
    // returned.
    if (line.action == CommandLine::Action::play && windowOption)
        throw UsageError("window options do not go with --play");
    if (line.action != CommandLine::Action::play && playOption)
        throw UsageError("--shots, --clock-start and --view go with --play");
    const bool play = line.action == CommandLine::Action::play;
    // Only for --play: in the window --round-sources may stand alone, and --view-time or
    // --view-size without --play was refused just above.
    if (play && (viewOption || viewShots.style.roundSources) && !viewGiven)
        throw UsageError("--view-time, --view-size and --round-sources go with --view");
    // Left unset without --view, which is how play() knows to film the screen rather than the
    // view.
    if (play && viewGiven) line.viewShots = viewShots;
    // In the window, for this run alone.
    if (!play && viewGiven) line.windowView = viewShots.style.look;
    if (!play && viewShots.style.roundSources) line.roundSources = true;
    if (line.windowViewHidden && (viewGiven || viewShots.style.roundSources))
        throw UsageError("--no-view does not go with --view or --round-sources");
    // Both supply the one script typed at the start of the session, and there is room for only
    // one.
    if (line.keys && line.example) throw UsageError("--keys and --example do not go together");
    if (gifScaleOption && !line.gif) throw UsageError("--gif-scale goes with --gif");
    // viewShots is set only for --play with --view, so a window run may combine --view, --gif and
    // --gif-scale.
    if (gifScaleOption && line.viewShots)
        throw UsageError("--gif-scale goes without --view, whose GIF takes --view-size");
    return line;
}

// The literals on each side of settingsPath join at compile time, and the path goes on a line of
// its own between them. Limits and defaults are typed by hand, so a change to the parser's 16 for
// --scale or 4096 for --view-size has to be made here as well.
std::string usageText(const std::string& settingsPath) {
    return "usage: wave-simulator [--scale N] [--fullscreen | --windowed]\n"
           "                      [--square-pixels | --no-square-pixels] [--scaling sharp|nearest]\n"
           "                      [--screenshots DIR] [--guide | --no-guide]\n"
           "                      [--keys SCRIPT | --example NAME] [--record FILE]\n"
           "                      [--gif FILE [--gif-scale N]]\n"
           "                      [--view moving|steady|still] [--round-sources]\n"
           "       wave-simulator --play SCRIPT [--shots DIR] [--clock-start SECONDS]\n"
           "                      [--view moving|steady|still [--view-time SECONDS]\n"
           "                       [--view-size WxH] [--round-sources]]\n"
           "                      [--gif FILE [--gif-scale N]]\n"
           "       wave-simulator --example\n"
           "       wave-simulator --help | --version\n"
           "\n"
           "Without --play the simulator opens a window. Alt+Enter toggles fullscreen,\n"
           "Alt+G shows or hides the guide under the picture, PrintScreen or Ctrl+F5\n"
           "saves a screenshot, Alt+R starts and stops an animated GIF beside it,\n"
           "Ctrl+Break ends the program.\n"
           "\n"
           "  --scale N            window of N x 320 by N x 240 pixels (1 to 16; default 3),\n"
           "                       made smaller if the display has no room for it\n"
           "  --fullscreen         start in fullscreen; --windowed in a window\n"
           "  --square-pixels      show exact N x N pixels, without the 4:3 picture;\n"
           "                       --no-square-pixels the 4:3 picture\n"
           "  --scaling S          sharp (default): even rows and crisp edges at any size;\n"
           "                       nearest: plain nearest neighbour\n"
           "  --screenshots DIR    where screenshots and Alt+R's GIFs go (default: the\n"
           "                       wave-simulator folder in your pictures folder): NAME.png is\n"
           "                       the exact 320 x 200 picture, NAME-4x3.png a 1280 x 960 copy\n"
           "                       as the window shows it\n"
           "  --no-guide           start without the guide beside the picture (Alt+G shows\n"
           "                       and hides it); --guide with it\n"
           "  --play SCRIPT        run headless, typing the keys of SCRIPT (- for standard input)\n"
           "  --shots DIR          where <shot NAME> writes NAME.png\n"
           "  --clock-start S      the virtual clock starts S seconds after midnight (default 43200)\n"
           "  --view LOOK          window: show the wave view, for this run (Alt+V shows and\n"
           "                       hides it, Alt+S moving or steady, Alt+P pauses, Alt+O round)\n"
           "                       --play: with each shot in the editor or of the pattern, also write\n"
           "                       NAME-view.png, the waves as physics has them: moving (at\n"
           "                       --view-time), steady (how loud each point stays: bright\n"
           "                       loud, dark quiet) or still (the instant the pattern shows)\n"
           "  --no-view            window: no wave view for this run, whatever the settings or\n"
           "                       the experiment choose\n"
           "  --view-time S        the view's clock, in seconds (default 0)\n"
           "  --view-size WxH      the view's size (default 960x720, the window's 4:3 picture\n"
           "                       area; up to 4096x4096)\n"
           "  --round-sources      the view shows every wave all round its centre, not its fan\n"
           "  --keys SCRIPT        window: type the keys of SCRIPT first, then read the keyboard\n"
           "  --example NAME       window: open the ready-made experiment NAME as --keys does;\n"
           "                       without a name, list them\n"
           "  --record FILE        window: write every key taken to FILE as a key script, as it\n"
           "                       comes; --play FILE replays the session\n"
           "  --gif FILE           write what is shown to FILE as an animated GIF; with --view,\n"
           "                       the view where it shows, at its size within 640x480\n"
           "  --gif-scale N        enlarge the GIF N times (1 to 8, default 1)\n"
           "\n"
           "The window takes its scale, fullscreen, square pixels, scaling, guide and view from\n"
           "  " +
           settingsPath +
           "\n"
           "(plain text). Options given on the command line apply to that run only; what you\n"
           "change in the window (Alt+Enter, Alt+G, Alt+V, Alt+S, Alt+O) is kept there.\n"
           "Alt+K lists the window's keys.\n";
}
