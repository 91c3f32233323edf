/*
 * Turns the arguments of a command line into an Options value, or into one line that says what is
 * wrong. Each argument is looked up by exact name in two constant tables: one for settings that
 * stand alone, one for settings that use up the argument after them through a reader function.
 * Reading stops at the first bad argument, and only a fully read line is checked for settings that
 * do not go together. optionsToPlay wraps this for a program's start: it prints refusals, usage
 * and version itself, so its caller goes on only when it gets options back.
 */
#include "host/Options.h"

#include <charconv>
#include <cstdio>

#include "engine/Log.h"
#include "engine/Printable.h"

namespace host {
namespace {

// Accepts the text only when from_chars uses up all of it, so an empty text, a leading space or
// plus sign, and "12x" are refused. A number too large for Int is refused too, and so is a minus
// sign when Int is unsigned. After a refusal `out` may already hold the leading digits, as with
// "12x", so callers must not use it.
template <class Int>
bool readInt(const std::string& text, Int& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

// Splits at the first x: "1024x768" gives 1024 and 768, while "800x600x2" leaves "600x2" as the
// height, which readInt refuses. The limits are tested last, once both numbers are known to be
// read.
bool readWindow(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) {
        return false;
    }
    return readInt(text.substr(0, x), width) && readInt(text.substr(x + 1), height) && width >= 64 && height >= 64 &&
           width <= 16384 && height <= 16384;
}

// The settings that take no value: the field each sets, and to what.
struct Flag {
    const char* name;
    // A pointer to member, so a table row can name the field before there is an Options object.
    bool Options::*field;
    bool value;
};

constexpr Flag kFlags[] = {
    {"--headless", &Options::headless, true},
    {"--fullscreen", &Options::fullscreen, true},
    {"--no-vsync", &Options::vsync, false},
    {"--help", &Options::help, true},
    {"-h", &Options::help, true},
    {"--version", &Options::version, true},
};

// Reads a setting's value into the options; false, with the reason in `error`, when it is bad.
using ReadValue = bool (*)(const std::string& value, Options& options, std::string& error);

// The field is a template argument so that each instance has the plain ReadValue signature and
// fits in kValueSettings. It takes whatever text it is given, even an empty one, and never fails.
template <std::string Options::*field>
bool readText(const std::string& value, Options& options, std::string&) {
    options.*field = value;
    return true;
}

// Assigning fills the optional, which is how later code tells that the setting was given; an empty
// value fills it as well.
template <std::optional<std::filesystem::path> Options::*field>
bool readPath(const std::string& value, Options& options, std::string&) {
    options.*field = value;
    return true;
}

bool readSeed(const std::string& value, Options& options, std::string& error) {
    if (!readInt(value, options.seed)) {
        error = engine::format("--seed needs a whole number from 0 to 4294967295, not \"%s\"",
                               engine::printable(value).c_str());
        return false;
    }
    // The seed alone cannot tell: --seed 1 leaves the same value as the default.
    options.seedGiven = true;
    return true;
}

bool readWindowSize(const std::string& value, Options& options, std::string& error) {
    if (!readWindow(value, options.windowWidth, options.windowHeight)) {
        error = engine::format("--window needs WIDTHxHEIGHT between 64 and 16384, not \"%s\"",
                               engine::printable(value).c_str());
        return false;
    }
    options.windowGiven = true;
    return true;
}

bool readDensity(const std::string& value, Options& options, std::string& error) {
    if (value != "1" && value != "2") {
        error = engine::format("--density needs 1 or 2, not \"%s\"", engine::printable(value).c_str());
        return false;
    }
    options.pictureDensity = value == "1" ? 1 : 2;
    return true;
}

// The settings that take the argument after them as their value: what they need, as a refusal
// names it, and how the value is read.
struct ValueSetting {
    const char* name;
    const char* needs;
    ReadValue read;
};

constexpr ValueSetting kValueSettings[] = {
    {"--rate-url", "an address", readText<&Options::rateUrl>},
    {"--more-apps-url", "an address", readText<&Options::moreAppsUrl>},
    {"--script", "a script file", readPath<&Options::script>},
    {"--frame-log", "a file", readPath<&Options::frameLog>},
    {"--record", "a file", readPath<&Options::record>},
    {"--data-dir", "a folder", readPath<&Options::dataFolder>},
    {"--assets", "a folder", readPath<&Options::assets>},
    {"--seed", "a number", readSeed},
    {"--window", "a size such as 1024x768", readWindowSize},
    {"--density", "1 or 2", readDensity},
};

const Flag* findFlag(const std::string& arg) {
    for (const Flag& flag : kFlags) {
        if (arg == flag.name) {
            return &flag;
        }
    }
    return nullptr;
}

// Compares whole names, so "--seed=5" matches nothing and ends as an unknown argument; the value
// must be an argument of its own.
const ValueSetting* findValueSetting(const std::string& arg) {
    for (const ValueSetting& setting : kValueSettings) {
        if (arg == setting.name) {
            return &setting;
        }
    }
    return nullptr;
}

// Reads args[i] into the options, and the value after it when it takes one (moving i on to
// it); false, with the reason in `error`, when it cannot.
bool readArgument(const std::vector<std::string>& args, std::size_t& i, Options& options, std::string& error) {
    const std::string& arg = args[i];
    if (const Flag* flag = findFlag(arg)) {
        options.*(flag->field) = flag->value;
        return true;
    }
    if (const ValueSetting* setting = findValueSetting(arg)) {
        // Must come before the ++i below, which would otherwise index past the end when the
        // setting is the last argument.
        if (i + 1 >= args.size()) {
            error = arg + " needs " + setting->needs;  // one of the names above: no outside text
            return false;
        }
        // Leaves i on the value, and the loop in parseOptions then steps past it: with "--seed",
        // "7", "--headless" i goes from 0 to 1 here and to 2 there. The value is taken whatever it
        // looks like, even when it starts with dashes.
        return setting->read(args[++i], options, error);
    }
    error = engine::format("unknown argument \"%s\" (try --help)", engine::printable(arg).c_str());
    return false;
}

// Whether the settings go together; false with the reason in `error` when they do not.
bool fitTogether(const Options& options, std::string& error) {
    if (options.headless && !options.script) {
        error = "--headless needs --script FILE";
        return false;
    }
    // Headless, nothing is drawn: a log of drawn frames would hold no line.
    if (options.headless && options.frameLog) {
        error = "--frame-log times drawn frames and needs the window: drop --headless";
        return false;
    }
    if (options.headless && options.record) {
        error = "--record records play in the window and needs it: drop --headless";
        return false;
    }
    return true;
}

}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!readArgument(args, i, options, error)) {
            return std::nullopt;
        }
    }
    // Checked after the loop so that the order of the settings does not matter: --headless may
    // stand before or after --script. A setting given twice keeps its last value.
    if (!fitTogether(options, error)) {
        return std::nullopt;
    }
    return options;
}

// Written by hand, not built from the tables: a new setting needs a row there and a line here, and
// the defaults quoted here (seed 1, 1024x768) must follow those in Options.
std::string usage() {
    return "usage: casebook [--headless] [--script FILE] [--record FILE] [--data-dir DIR] [--assets DIR]\n"
           "                [--seed N] [--window WxH] [--fullscreen] [--density N] [--no-vsync]\n"
           "                [--rate-url URL]\n"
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
           "  --density N      draw the pictures made for the design size (1) or those of twice its\n"
           "                   pixels (2); by default the window picks by its pixels, headless 1\n"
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

// `status` is set only when nothing is returned; a caller that gets options must not count on its
// value.
std::optional<Options> optionsToPlay(const std::vector<std::string>& args, const char* program, int& status) {
    std::string error;
    std::optional<Options> options = parseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "%s: %s\n", program, error.c_str());
        status = kBadUsage;
        return std::nullopt;
    }
    // Looked at only after the whole line was accepted, so a bad argument beside --help still
    // gives kBadUsage. With both settings given, the usage is printed.
    if (options->help || options->version) {
        std::fputs((options->help ? usage() : versionText()).c_str(), stdout);
        status = 0;
        return std::nullopt;
    }
    return options;
}

std::string versionName() { return std::string("casebook ") + CASEBOOK_VERSION; }

std::string versionText() { return versionName() + "\n"; }

std::string shareText(const std::string& rateUrl) {
    return "I am solving crimes in Casebook, a detective game of hidden clues and suspects: " + rateUrl;
}

}  // namespace host
