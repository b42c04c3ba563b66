/*
 * Turns the argument list into a HostOptions in one pass from left to right. A flag sets its bool
 * and the loop moves on; an option with a value also consumes the next argument, and sizes, scene
 * names and milliseconds go through a checker first. The number checkers take plain decimal
 * digits, so signs, spaces and fractions are refused. The first bad argument ends the pass with a
 * message, and whatever was read before it stays in the options.
 */
#include "host/HostOptions.h"

#include <cstdlib>

namespace host {

namespace {

constexpr long kMaxSide = 8192;

// Five digits at most keep strtol far from overflow and still allow a leading zero: "08192" passes
// as 8192, while "8193" and "0" fail the range check. `side` is written only on success.
bool parseSide(const std::string& text, int& side) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 5) return false;
    long value = std::strtol(text.c_str(), nullptr, 10);
    if (value < 1 || value > kMaxSide) return false;
    side = static_cast<int>(value);
    return true;
}

// A whole number of milliseconds, 0 or more.
bool parseMilliseconds(const std::string& text, double& milliseconds) {
    // Nine digits give at most 999999999, which fits a long even where it has 32 bits.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 9) return false;
    milliseconds = double(std::strtol(text.c_str(), nullptr, 10));
    return true;
}

// "menu", or a scene number of one to three digits.
bool isSceneName(const std::string& text) {
    if (text == "menu") return true;
    return !text.empty() && text.size() <= 3 && text.find_first_not_of("0123456789") == std::string::npos;
}

// Splits at the first 'x': "800x600" gives 800 and 600. A second 'x' ends up in the height text
// and fails the digit check there. The width is stored before the height is checked, so a bad
// height leaves the new width behind.
bool parseSize(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    return x != std::string::npos && parseSide(text.substr(0, x), width) && parseSide(text.substr(x + 1), height);
}

}  // namespace

const char* HostOptions::usage() {
    return "usage: zarvelle [--headless] [--size WxH] [--script FILE] [--out DIR] [--scene N|menu] [--showcase]\n"
           "                [--ignore-quit] [--slow-frame-ms MS]\n"
           "  --headless     draw off screen even when a display exists\n"
           "  --size WxH     surface size in pixels (default 1363x768)\n"
           "  --script FILE  play a script on the manual clock, then quit\n"
           "                 (headless runs without one play the default tour)\n"
           "  --out DIR      folder for screenshots (default out)\n"
           "  --scene N|menu start in scene N (1-13) or the test menu, without the splash\n"
           "  --showcase     the engine showcase instead of the game (also chosen by a\n"
           "                 script that opens a showcase page)\n"
           "  --ignore-quit  log the game's quit request and play on (long random tours,\n"
           "                 where a back key on the home screen would end the run)\n"
           "  --slow-frame-ms MS  log every frame over MS milliseconds with what it did and\n"
           "                 where its time went (default 1000; 0 logs none)\n";
}

// Fields that no argument names keep the value the caller passed in, and a repeated option
// overwrites the earlier one.
bool HostOptions::parse(const std::vector<std::string>& args, HostOptions& options, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--headless") {
            options.headless = true;
            continue;
        }
        if (arg == "--showcase") {
            options.showcase = true;
            continue;
        }
        if (arg == "--ignore-quit") {
            options.ignoreQuit = true;
            continue;
        }
        // The pass goes on after --help, so a bad option behind it still makes parse() fail.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        bool takesValue = arg == "--size" || arg == "--script" || arg == "--out" || arg == "--scene" ||
                          arg == "--slow-frame-ms";
        if (!takesValue) {
            error = "unknown option \"" + arg + "\"";
            return false;
        }
        if (i + 1 == args.size() || args[i + 1].empty()) {
            error = arg + " needs a value";
            return false;
        }
        // `arg` refers to the vector element, not to position i, so it still names the option
        // after i has stepped on to the value.
        const std::string& value = args[++i];
        if (arg == "--size" && !parseSize(value, options.width, options.height)) {
            error = "--size wants WIDTHxHEIGHT between 1 and " + std::to_string(kMaxSide) + ", not \"" + value + "\"";
            return false;
        }
        if (arg == "--scene" && !isSceneName(value)) {
            error = "--scene wants a scene number or \"menu\", not \"" + value + "\"";
            return false;
        }
        if (arg == "--slow-frame-ms" && !parseMilliseconds(value, options.slowFrameMs)) {
            error = "--slow-frame-ms wants a number of milliseconds, not \"" + value + "\"";
            return false;
        }
        // Size and milliseconds were already stored by their checkers in the conditions above;
        // only the text values are left.
        if (arg == "--scene") options.scene = value;
        if (arg == "--script") options.scriptPath = value;
        if (arg == "--out") options.outDir = value;
    }
    return true;
}

}  // namespace host
