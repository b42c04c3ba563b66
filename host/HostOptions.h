#pragma once

#include <string>
#include <vector>

namespace host {

// The command line of zarvelle.
struct HostOptions {
    bool headless = false;      // --headless: no window even when a display exists
    int width = 1363;           // --size WxH: the surface in pixels
    int height = 768;
    std::string scriptPath;     // --script FILE: a scripted run (headless runs play the default tour without it)
    std::string outDir = "out"; // --out DIR: where screenshots go
    bool showcase = false;      // --showcase: the engine showcase instead of the game
    std::string scene;          // --scene N|menu: start in scene N or the test menu, skipping the splash
    bool ignoreQuit = false;    // --ignore-quit: the game's quit request is logged and ignored (long random tours)
    double slowFrameMs = 1000.0; // --slow-frame-ms MS: frames over MS are logged with what they did; 0 logs none
    bool help = false;          // --help

    static const char* usage();  // the text printed for --help and after a bad option

    // Reads the arguments after the program name; false with `error` set on an unknown option,
    // a missing value or a bad size.
    static bool parse(const std::vector<std::string>& args, HostOptions& options, std::string& error);
};

}  // namespace host
