/*
 * Turns the command line into options, or into a message and an exit status. The arguments are
 * read once from left to right, an option with a value consuming the argument after it; the first
 * error stops the reading, and a repeated option keeps its last value. Rules between options are
 * checked after the loop, so their order on the line does not matter. The wrapper for programs
 * prints errors to standard error and help or version to standard output, and gives options only
 * when there is a game to play.
 */
#include "host/Options.h"

#include <charconv>
#include <cstdio>

#include "engine/Log.h"
#include "engine/Printable.h"

namespace host {
namespace {

// The whole text must be the number: `from_chars` takes no leading space or plus sign, and a rest
// such as the `px` of `64px` fails the second test. A minus is refused for unsigned types, and a
// value too big for `Int` gives an error. `out` may have been written even when this gives false,
// as it is with 64 here.
template <class Int>
bool readInt(const std::string& text, Int& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

// Splits at the first `x`: `1024x768` gives 1024 and 768, while `1024x768x2` fails because `768x2`
// is not a whole number. The sizes may be changed on failure too, so the caller must not use them
// then.
bool readWindow(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    return readInt(text.substr(0, x), width) && readInt(text.substr(x + 1), height) && width >= 64 && height >= 64 &&
           width <= 16384 && height <= 16384;
}

}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument as the value whatever it looks like, even one that starts with
        // dashes, and moves `i` past it so that the loop does not read it as an option. The
        // pointer is into `args`; null means that `error` is set.
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = arg + " needs " + what;  // one of the names above: no outside text
                return nullptr;
            }
            return &args[++i];
        };
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--no-vsync") {
            options.vsync = false;
        } else if (arg == "--rate-url" || arg == "--more-apps-url") {
            // Both options share this branch; the conditional below picks the field to assign.
            const std::string* address = value("an address");
            if (address == nullptr) {
                return std::nullopt;
            }
            (arg == "--rate-url" ? options.rateUrl : options.moreAppsUrl) = *address;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--script") {
            const std::string* file = value("a script file");
            if (file == nullptr) {
                return std::nullopt;
            }
            options.script = *file;
        } else if (arg == "--frame-log") {
            const std::string* file = value("a file");
            if (file == nullptr) {
                return std::nullopt;
            }
            options.frameLog = *file;
        } else if (arg == "--record") {
            const std::string* file = value("a file");
            if (file == nullptr) {
                return std::nullopt;
            }
            options.record = *file;
        } else if (arg == "--data-dir") {
            const std::string* folder = value("a folder");
            if (folder == nullptr) {
                return std::nullopt;
            }
            options.dataFolder = *folder;
        } else if (arg == "--assets") {
            const std::string* folder = value("a folder");
            if (folder == nullptr) {
                return std::nullopt;
            }
            options.assets = *folder;
        } else if (arg == "--seed") {
            const std::string* number = value("a number");
            if (number == nullptr) {
                return std::nullopt;
            }
            if (!readInt(*number, options.seed)) {
                error = engine::format("--seed needs a whole number from 0 to 4294967295, not \"%s\"",
                                       engine::printable(*number).c_str());
                return std::nullopt;
            }
            // Tells a seed of 1 typed by the user from the default of 1, which gives way to the
            // seed a recording names.
            options.seedGiven = true;
        } else if (arg == "--window") {
            const std::string* size = value("a size such as 1024x768");
            if (size == nullptr) {
                return std::nullopt;
            }
            if (!readWindow(*size, options.windowWidth, options.windowHeight)) {
                error = engine::format("--window needs WIDTHxHEIGHT between 64 and 16384, not \"%s\"",
                                       engine::printable(*size).c_str());
                return std::nullopt;
            }
            options.windowGiven = true;
        } else {
            // The argument is outside text, so it is escaped before it becomes part of the
            // message.
            error = engine::format("unknown argument \"%s\" (try --help)", engine::printable(arg).c_str());
            return std::nullopt;
        }
    }
    if (options.headless && !options.script) {
        error = "--headless needs --script FILE";
        return std::nullopt;
    }
    // Headless, nothing is drawn: a log of drawn frames would hold no line.
    if (options.headless && options.frameLog) {
        error = "--frame-log times drawn frames and needs the window: drop --headless";
        return std::nullopt;
    }
    if (options.headless && options.record) {
        error = "--record records play in the window and needs it: drop --headless";
        return std::nullopt;
    }
    return options;
}

// Kept by hand beside `parseOptions`: a new option must be added in both places, and the defaults
// named here must match those in `Options`.
std::string usage() {
    return "usage: casebook [--headless] [--script FILE] [--record FILE] [--data-dir DIR] [--assets DIR]\n"
           "                [--seed N] [--window WxH] [--fullscreen] [--no-vsync] [--rate-url URL]\n"
           "                [--more-apps-url URL] [--frame-log FILE] [--help] [--version]\n"
           "  --headless       run on the virtual clock without a window (needs --script)\n"
           "  --script FILE    play a script of commands (wait, tap, press, move, release, cancel,\n"
           "                   drag, back, background, foreground, screenshot, quit), or a recording\n"
           "  --record FILE    record the session played in the window as a script (window only;\n"
           "                   without it the data folder keeps it as last-session.script)\n"
           "  --data-dir DIR   where the save file lives (default: the XDG data folder)\n"
           "  --assets DIR     the asset pack (default: the assets folder beside the program)\n"
           "  --seed N         seed of the random source (default 1, or the one a recording names)\n"
           "  --window WxH     window size in pixels (default 1024x768)\n"
           "  --fullscreen     start in fullscreen (F11 switches at any time)\n"
           "  --no-vsync       present frames without waiting for the screen's refresh\n"
           "  --rate-url URL   the page the menu's rate button opens (http or https only)\n"
           "  --more-apps-url URL  the page the menu's more-games button opens (http or https only)\n"
           "  --frame-log FILE the times of every drawn frame, one line each (window only)\n"
           "  --version        print the version and exit\n"
           "Without --headless the game opens a window; with --script too, the script plays in it.\n"
           "Controls: the left mouse button (or one finger) taps and drags; Escape or Backspace goes\n"
           "back, and quits on the main menu; F11 switches fullscreen; F12 saves a screenshot in the\n"
           "folder Casebook of your pictures folder.\n";
}

// `status` is written only when no options are returned: kBadUsage after an error, 0 after help or
// version. The caller is to exit with it then.
std::optional<Options> optionsToPlay(const std::vector<std::string>& args, const char* program, int& status) {
    std::string error;
    std::optional<Options> options = parseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        status = kBadUsage;
        return std::nullopt;
    }
    if (options->help || options->version) {
        // Help wins when both were asked for. `fputs` adds no line break, so each text brings its
        // own, and the temporary string lives until the call is over.
        std::fputs((options->help ? usage() : versionText()).c_str(), stdout);
        status = 0;
        return std::nullopt;
    }
    return options;
}

std::string versionName() { return std::string("casebook ") + CASEBOOK_VERSION; }

std::string versionText() { return versionName() + "\n"; }

// The address comes last with nothing after it, so no full stop can be read as part of it.
std::string shareText(const std::string& rateUrl) {
    return "I am solving crimes in Casebook, a detective game of hidden clues and suspects: " + rateUrl;
}

}  // namespace host
