#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>
#include <sys/resource.h>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Image.h"
#include "tests/support/SanitizerOptions.h"

// Runs the built zarvelle headless, the way scripts/run and the tours do, and looks at what it wrote.

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

const std::string kBinary = std::string(ZARVELLE_BINARY_DIR) + "/host/zarvelle";

RunResult runCommand(const std::string& command) {
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> chunk;
    size_t read = 0;
    while ((read = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) result.output.append(chunk.data(), read);
    int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// `environment`: extra NAME=VALUE words for the program's environment.
RunResult runZarvelle(const std::string& arguments, const std::string& workingFolder = ".",
                      const std::string& environment = "") {
    return runCommand("cd '" + workingFolder + "' && env -u DISPLAY -u WAYLAND_DISPLAY " + environment + " '" +
                      kBinary + "' " + arguments + " 2>&1");
}

// One folder per process: the test programs of several build trees may run at once.
fs::path folderOf(const std::string& name) {
    return fs::path(::testing::TempDir()) / (name + "_" + std::to_string(getpid()));
}

fs::path freshFolder(const std::string& name) {
    fs::path folder = folderOf(name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

fs::path writeScript(const fs::path& folder, const std::string& text) {
    fs::path path = folder / "run.tour";
    std::ofstream(path) << text;
    return path;
}

size_t distinctColours(const eng::Image& image) {
    std::set<uint32_t> colours;
    const uint8_t* pixel = image.getData();
    for (size_t i = 0; i + 3 < image.getDataLen(); i += 4) {
        colours.insert(uint32_t(pixel[i]) << 24 | uint32_t(pixel[i + 1]) << 16 | uint32_t(pixel[i + 2]) << 8 | pixel[i + 3]);
    }
    return colours.size();
}

// The screenshot exists, has the surface size and shows more than a cleared screen.
void expectScreenshot(const fs::path& path, int width, int height) {
    SCOPED_TRACE(path.string());
    ASSERT_TRUE(fs::is_regular_file(path));
    eng::RefPtr<eng::Image> image(eng::Image::create());
    ASSERT_TRUE(image->initWithImageFile(path.string()));
    EXPECT_EQ(image->getWidth(), width);
    EXPECT_EQ(image->getHeight(), height);
    EXPECT_GT(distinctColours(*image), 1u);
}

// Runs host/tours/<name>.tour at 320 x 180 with preferences of its own, as after installation
// (the first press of play is spent once): it ends well (no crash, no sanitizer report), every
// shot is drawn and not blank, and nothing logs a missing picture or file on the way.
fs::path tourFolder(const std::string& name) { return folderOf("zarvelle_run_" + name); }

// `output`, when given, receives what the run printed.
void expectCleanTour(const std::string& name, std::initializer_list<const char*> shots,
                     std::string* output = nullptr) {
    fs::path folder = freshFolder("zarvelle_run_" + name);
    fs::create_directories(folder / "data");
    RunResult run = runZarvelle("--headless --size 320x180 --script '" + std::string(ZARVELLE_SOURCE_DIR) +
                                    "/host/tours/" + name + ".tour' --out '" + folder.string() + "'",
                                ".", "XDG_DATA_HOME='" + (folder / "data").string() + "'");
    if (output) *output = run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* shot : shots) expectScreenshot(folder / (std::string(shot) + ".png"), 320, 180);
    for (const char* fault :
         {"cannot", "missing", "could not", "no file named", "ERROR", "runtime error", "no scene is registered"}) {
        EXPECT_EQ(run.output.find(fault), std::string::npos) << fault << "\n" << run.output;
    }
}

// Each line appears in the output, after the one before it.
template <size_t N>
void expectInOrder(const std::string& output, const char* const (&lines)[N]) {
    size_t from = 0;
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        size_t at = output.find(line, from);
        ASSERT_NE(at, std::string::npos) << output;
        from = at;
    }
}

TEST(ZarvelleRunTest, ScriptedRunWritesScreenshotsOfTheSurface) {
    fs::path folder = freshFolder("zarvelle_run_shots");
    fs::path script = writeScript(folder,
                                  "# a short run\n"
                                  "wait 0.5\n"
                                  "shot first\n"
                                  "tap 681 384\n"
                                  "drag 300 300 500 300 0.2\n"
                                  "pinch 681 384 100 200 0.2\n"
                                  "key menu\n"
                                  "background 0.5\n"
                                  "answer yes\n"
                                  "log done\n"
                                  "shot second.png\n");
    fs::path out = folder / "shots";
    RunResult run = runZarvelle("--headless --size 640x360 --script '" + script.string() + "' --out '" + out.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("D/eng: script: done"), std::string::npos) << run.output;
    for (const char* name : {"first.png", "second.png"}) {
        expectScreenshot(out / name, 640, 360);
        EXPECT_NE(run.output.find((out / name).string()), std::string::npos) << "the path is printed\n" << run.output;
    }
}

// The largest resident set of any child this process has waited for, in megabytes.
long peakChildMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss / 1024;
}

// Frames drawn off screen must reach the driver every frame, as a window's swap does, or its
// queue grows with play time (some 18 MB per second of play at the default size).
TEST(ZarvelleRunTest, HeadlessMemoryStaysFlatOverALongRun) {
    fs::path folder = freshFolder("zarvelle_run_memory");
    auto peakAfterWaiting = [&](const char* seconds) {
        fs::path script = writeScript(folder, std::string("wait ") + seconds + "\n");
        // Freed memory goes straight back, so the resident set shows what is really held.
        RunResult run = runZarvelle("--headless --script '" + script.string() + "' --out '" + folder.string() + "'",
                                    ".", "ASAN_OPTIONS=" ZARVELLE_ASAN_TLS_OPTION ":quarantine_size_mb=0");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        return peakChildMegabytes();
    };
    long shortRun = peakAfterWaiting("2");
    long longRun = peakAfterWaiting("20");
    EXPECT_LT(longRun - shortRun, 64) << "peak " << shortRun << " MB after 2 s of play, " << longRun << " MB after 20 s";
}

TEST(ZarvelleRunTest, BadScriptsAndOptionsStopWithAMessage) {
    fs::path folder = freshFolder("zarvelle_run_errors");
    struct Case {
        std::string arguments;
        std::string message;
        int exitCode;
    };
    fs::path badLine = writeScript(folder, "wait 0.1\n\nfly 1 2\n");
    fs::path quitsEarly = folder / "quits.tour";
    std::ofstream(quitsEarly) << "wait 0.1\nkey back\nwait 1\nshot never\n";
    const Case cases[] = {
        {"--headless --script '" + badLine.string() + "'", "zarvelle: script:3: unknown command \"fly\"", 1},
        {"--showcase --headless --script '" + quitsEarly.string() + "'",
         "zarvelle: script:3: not run: the program ended at line 2", 1},
        {"--headless --script '" + (folder / "missing.tour").string() + "'", "zarvelle: script: cannot read", 1},
        {"--size 0x0", "zarvelle: --size wants WIDTHxHEIGHT", 2},
        {"--frobnicate", "zarvelle: unknown option \"--frobnicate\"", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        RunResult run = runZarvelle(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        // Once: not also as a log line of its own.
        const std::string withoutName = c.message.substr(std::string("zarvelle: ").size());
        EXPECT_EQ(run.output.find(withoutName), run.output.rfind(withoutName)) << run.output;
    }
}

// A DISPLAY with no server behind it gives SDL only its invisible off-screen driver: that is no
// display, and the run goes headless with its tour and shots instead of an unseen window.
TEST(ZarvelleRunTest, AStaleDisplayCountsAsNoDisplay) {
    fs::path folder = freshFolder("zarvelle_run_stale_display");
    RunResult run = runZarvelle("--size 320x180", folder.string(), "DISPLAY=:12345");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("zarvelle: no screen behind the display"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::is_empty(folder / "out")) << run.output;
}

// A program a test starts reads its sanitizer settings from the environment alone: without the
// thread-local setting its exit leak check may crash on the GL driver's blocks, without the
// suppressions it reports the driver's leaks. They must reach it however the test program is run.
TEST(ZarvelleRunTest, ProgramsTheTestsStartGetTheirSanitizerSettings) {
    const struct {
        const char* variable;
        const char* setting;
    } cases[] = {
        {"ASAN_OPTIONS", ZARVELLE_ASAN_TLS_OPTION},
        {"LSAN_OPTIONS", "suppressions=" ZARVELLE_SOURCE_DIR "/tests/lsan.supp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable);
        RunResult run = runCommand(std::string("printenv ") + c.variable);
        EXPECT_NE(run.output.find(c.setting), std::string::npos) << run.output;
    }
}

// The program frees what it holds at exit, so a leak check finds nothing even without the
// suppressions the tests carry for the system's libraries.
TEST(ZarvelleRunTest, AHeadlessRunEndsWithNothingLeftToFree) {
    fs::path folder = freshFolder("zarvelle_run_clean_exit");
    fs::path script = writeScript(folder, "wait 0.2\nshot end\n");
    RunResult run = runZarvelle("--headless --script '" + script.string() + "' --out '" + folder.string() + "'", ".",
                                "LSAN_OPTIONS=print_suppressions=0");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("LeakSanitizer"), std::string::npos) << run.output;
}

TEST(ZarvelleRunTest, WithoutDisplayOrScriptItPlaysTheDefaultTourIntoOut) {
    fs::path folder = freshFolder("zarvelle_run_tour");
    RunResult run = runZarvelle("--size 640x360", folder.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::set<fs::path> shots;
    for (const auto& entry : fs::directory_iterator(folder / "out")) {
        if (!entry.is_directory()) shots.insert(entry.path());  // "tmp": the game's temporary folder
    }
    ASSERT_FALSE(shots.empty());
    for (const fs::path& shot : shots) {
        EXPECT_EQ(shot.extension(), ".png");
        EXPECT_NE(run.output.find("out/" + shot.filename().string()), std::string::npos) << run.output;
        expectScreenshot(shot, 640, 360);
    }
}

// The game's tour: the splash, the home scene, a change of scene
// with the back key pressed during it, a new session after half a minute away, the frame line.
TEST(ZarvelleRunTest, TheGameTourGoesFromTheSplashThroughTheLoadingScreen) {
    fs::path folder = freshFolder("zarvelle_run_game");
    RunResult run = runZarvelle("--headless --size 320x180 --script '" + std::string(ZARVELLE_SOURCE_DIR) +
                                "/host/tours/default.tour' --out '" + folder.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const char* expected[] = {
        "D/GXUtils: applicationDidFinishLaunching: -- APP TARGET Google --",
        "D/eng: host: action 14: the home scene is shown",
        "D/eng: lifecycle: entering the background",
        "D/eng: lifecycle: back in the foreground",
        "D/eng: rating: ",  // the new session asks about rating again
        "zarvelle: saved",
        "frames drawn, worst ",
    };
    expectInOrder(run.output, expected);
    EXPECT_EQ(run.output.find("Splash: the home scene could not be built"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("less than: 30000"), std::string::npos) << run.output;
}

// The front door's tour: the home screen's intro, a press of play, the mode selection and back
// home, every screen drawn, no picture or file missing on the way.
TEST(ZarvelleRunTest, TheHomeTourGoesFromTheTitleToTheModeSelectionAndBack) {
    expectCleanTour("home", {"home-01-title-flying-in", "home-02-title-in", "home-03-play-waiting",
                             "home-04-play-pressed", "home-05-after-the-first-press", "home-06-mode-selection",
                             "home-07-corner-did-nothing", "home-08-home-again"});
}

// The dress-up tour: a dress, shoes and a tiara put on, the tiara taken off, a shelf scrolled.
TEST(ZarvelleRunTest, TheDressUpTourPutsOnADressShoesAndATiaraAndTakesTheTiaraOff) {
    expectCleanTour("dressup", {"dressup-01-entered", "dressup-02-dress", "dressup-03-shoe-shelf", "dressup-04-shoes",
                                "dressup-05-tiara", "dressup-06-tiara-off", "dressup-07-dress-shelf-scrolled"});
}

// The make-up tour: four kinds of make-up painted, an eye colour and a hair style chosen, next;
// the painting's stretch measured apart, and the made-up face saved in the temporary folder.
TEST(ZarvelleRunTest, TheMakeUpTourPaintsTheFaceAndSavesIt) {
    std::string output;
    expectCleanTour("makeup", {"makeup-01-entered", "makeup-02-shadow-picker", "makeup-03-shadow-painted",
                               "makeup-04-liner-painted", "makeup-05-blusher-painted", "makeup-06-lipstick-painted",
                               "makeup-07-eyes-and-hair", "makeup-08-picker-tucked-away", "makeup-09-after-next"},
                    &output);
    const char* expected[] = {"frames drawn", "so far", "frames drawn", "so far", "frames drawn"};
    expectInOrder(output, expected);
    eng::RefPtr<eng::Image> face(eng::Image::create());
    EXPECT_TRUE(face->initWithImageFile((tourFolder("makeup") / "tmp" / "ZarvelleModel001Makeup.png").string()));
}

// The spa's tour: the whole facial from the soap to the cream and next.
TEST(ZarvelleRunTest, TheSpaTourPlaysTheWholeFacial) {
    expectCleanTour("spa", {"spa-01-dirty-face", "spa-02-foam", "spa-03-rinsed", "spa-04-towel", "spa-05-cucumbers",
                            "spa-06-green-mask", "spa-07-rinsed-again", "spa-08-cream", "spa-09-finished-face",
                            "spa-10-dress-up"});
}

// The story hub's tour: home, the first press to the story, the map, a story switch through its
// dialog, home again and the story through the mode selection.
TEST(ZarvelleRunTest, TheStoryTourGoesFromHomeThroughTheStoryAndTheMapAndBackAgain) {
    expectCleanTour("story", {"story-01-home", "story-02-school-story", "story-03-switch-asked",
                              "story-04-switch-refused", "story-05-map", "story-06-party-story", "story-07-party-map",
                              "story-08-window-tapped", "story-09-home-again", "story-10-mode-selection",
                              "story-11-story-again"});
}

// The story chain: from the school map through the spa, the make-up and dress-up, back to the map.
TEST(ZarvelleRunTest, TheStoryChainTourGoesFromTheMapThroughThreeMiniGamesBackToTheMap) {
    expectCleanTour("story_chain",
                    {"chain-01-home", "chain-02-map", "chain-03-makeup-from-the-map", "chain-04-spa-foam",
                     "chain-05-spa-rinsed", "chain-06-makeup-painted", "chain-07-makeup-eyes-and-hair",
                     "chain-08-dressup-made-up", "chain-09-dressup-tiara", "chain-10-dressup-dressed",
                     "chain-11-map-new-look"});
}

// The showcase still runs its own tour, and a start scene skips the splash.
TEST(ZarvelleRunTest, TheShowcaseAndAStartSceneAreReachableFromTheCommandLine) {
    struct Case {
        std::string arguments;
        const char* expected;
        const char* absent;
    };
    fs::path folder = freshFolder("zarvelle_run_start");
    fs::path script = writeScript(folder, "wait 2\n");
    const std::string source = ZARVELLE_SOURCE_DIR;
    const Case cases[] = {
        {"--showcase --script '" + source + "/host/tours/showcase.tour'", "zarvelle: saved", "APP TARGET"},
        {"--scene menu --script '" + script.string() + "'", "frames drawn", "Splash:"},
        {"--scene 12 --script '" + script.string() + "'", "gotoScene: no scene is registered as P012FreeMode 12",
         "Splash:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        RunResult run = runZarvelle("--headless --size 320x180 --out '" + (folder / "out").string() + "' " + c.arguments);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find(c.absent), std::string::npos) << run.output;
    }
}

// The sound tour plays keys from the sound table; the log shows each key and what the mute
// switches did to it.
TEST(ZarvelleRunTest, SoundTourLogsTheKeysPlayedAndHonoursTheMuteSwitches) {
    fs::path folder = freshFolder("zarvelle_run_sound");
    RunResult run = runZarvelle("--headless --size 320x180 --script '" + std::string(ZARVELLE_SOURCE_DIR) +
                                "/host/tours/sound.tour' --out '" + folder.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const char* expected[] = {
        "D/GXUtils: music: BGM:spa sound/",
        "D/GXUtils: sound: Common:button id",
        "D/GXUtils: mute: effects on",
        "volume 0.00 (effects muted)",
        "D/GXUtils: mute: music on, music id 0 volume 0.00",
        "D/GXUtils: mute: music off, music id 0 volume 1.00",
        "D/GXUtils: music: BGM:sandwich sound/",
    };
    expectInOrder(run.output, expected);  // in the order the tour plays them
}

// The paint page: a drag across the paper leaves a pink stroke that the screenshot shows, as
// unbroken for a fast swipe as for a slow drag.
TEST(ZarvelleRunTest, ADragOnThePaintPageShowsItsStrokeInTheScreenshot) {
    fs::path folder = freshFolder("zarvelle_run_paint");
    fs::path script = writeScript(folder,
                                  "showcase paint\n"
                                  "wait 0.2\n"
                                  "drag 120 560 900 560 1.0\n"
                                  "drag 120 300 900 300 0.1\n"
                                  "wait 0.1\n"
                                  "shot paint\n");
    RunResult run = runZarvelle("--headless --size 1363x768 --script '" + script.string() + "' --out '" +
                                folder.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    eng::RefPtr<eng::Image> shot(eng::Image::create());
    ASSERT_TRUE(shot->initWithImageFile((folder / "paint.png").string()));
    auto at = [&](int x, int yUp) {
        const uint8_t* p = shot->getData() + (size_t(768 - 1 - yUp) * 1363 + size_t(x)) * 4;
        return eng::Color3B(p[0], p[1], p[2]);
    };
    for (int y : {560, 300}) {
        SCOPED_TRACE(y);
        for (int x = 130; x <= 890; x += 5) ASSERT_EQ(at(x, y), eng::Color3B(236, 64, 122)) << "a gap at x " << x;
        EXPECT_EQ(at(500, y + 40), eng::Color3B::WHITE) << "the paper beside the stroke";
    }
}

// The bytes of a base64 text; characters outside the alphabet (line breaks) are skipped.
std::string decodeBase64(const std::string& text) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string bytes;
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        const size_t value = alphabet.find(c);
        if (value == std::string::npos) continue;
        bits = (bits << 6) | uint32_t(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes += char((bits >> count) & 0xff);
        }
    }
    return bytes;
}

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The photo tour on the stand-in scene: the album gets the photo, and the same photo is mailed
// as an .eml with the picture attached.
TEST(ZarvelleRunTest, ThePhotoTourSavesToTheAlbumAndMailsTheSamePhoto) {
    fs::path folder = freshFolder("zarvelle_run_photo");
    const std::string tour = std::string(ZARVELLE_SOURCE_DIR) + "/host/tours/photo.tour";
    RunResult run = runZarvelle("--headless --size 1363x768 --script '" + tour + "' --out '" + folder.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* shot :
         {"photo-01-scene", "photo-02-flash", "photo-03-dialog", "photo-05-closed", "photo-06-info"}) {
        expectScreenshot(folder / (std::string(shot) + ".png"), 1363, 768);
    }

    std::vector<fs::path> album;
    for (const auto& entry : fs::directory_iterator(folder / "album" / "Zarvelle")) album.push_back(entry.path());
    ASSERT_EQ(album.size(), 1u);
    EXPECT_EQ(album[0].filename().string().rfind("Zarvelle", 0), 0u) << album[0];
    eng::RefPtr<eng::Image> saved(eng::Image::create());
    ASSERT_TRUE(saved->initWithImageFile(album[0].string()));
    EXPECT_EQ(saved->getWidth(), 1363);
    EXPECT_EQ(saved->getHeight(), 768);

    const std::string mail = readAll(folder / "outbox" / "mail-001.eml");
    const size_t part = mail.find("Content-Type: image/png");
    ASSERT_NE(part, std::string::npos) << mail.substr(0, 800);
    const size_t body = mail.find("\n\r\n", part);  // the blank line after the part's headers
    const size_t end = mail.find("--=_zarvelle_part", part);
    ASSERT_NE(body, std::string::npos);
    const std::string attached = decodeBase64(mail.substr(body, end - body));
    EXPECT_EQ(attached, readAll(folder / "tmp" / "screenshot.png"));
    EXPECT_EQ(attached, readAll(album[0])) << "the mailed photo is the one in the album";
}

// The home screen's back key (and the menu key anywhere) asks the host to end the game; a long
// random tour tells the host to ignore that and plays on.
TEST(ZarvelleRunTest, IgnoringQuitRequestsPlaysTheScriptPastTheHomeScreensBackKey) {
    fs::path folder = freshFolder("zarvelle_run_ignore_quit");
    fs::path script = writeScript(folder, "wait 4\nkey back\nwait 0.5\nkey menu\nwait 0.5\nshot after\n");
    struct Case {
        const char* option;
        int exitCode;
        const char* message;
        size_t ignored;
    };
    const Case cases[] = {
        {"--ignore-quit", 0, "zarvelle: saved", 2},
        {"", 1, "zarvelle: script:3: not run: the program ended at line 2", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        RunResult run = runZarvelle(std::string("--headless --size 320x180 ") + c.option + " --script '" +
                                    script.string() + "' --out '" + folder.string() + "'");
        EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        size_t ignored = 0;
        for (size_t at = run.output.find("quit: ignored"); at != std::string::npos; at = run.output.find("quit: ignored", at + 1)) {
            ++ignored;
        }
        EXPECT_EQ(ignored, c.ignored) << run.output;
    }
}

// A run in a window on a virtual X server with no session bus: SDL's video system must not leave
// anything for the leak check (libdbus failing to start a bus of its own used to).
TEST(ZarvelleRunTest, AWindowedRunEndsWithNothingLeftToFree) {
    ASSERT_EQ(std::system("command -v Xvfb >/dev/null"), 0) << "scripts/setup installs xvfb";
    fs::path folder = freshFolder("zarvelle_run_window");
    fs::path script = writeScript(folder, "wait 0.2\nshot window\n");
    // Xvfb picks a free display itself and names it on its output, so parallel runs cannot collide.
    const std::string command =
        "cd '" + folder.string() + "' && env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR -u WAYLAND_DISPLAY "
        "LSAN_OPTIONS=print_suppressions=0 bash -c '"
        "coproc XVFB { exec Xvfb -displayfd 1 -nolisten tcp -screen 0 640x360x24 2>/dev/null; }; "
        "read -r number <&\"${XVFB[0]}\" || exit 90; "
        "DISPLAY=:$number \"$0\" --size 320x180 --script run.tour --out out; status=$?; "
        "kill $XVFB_PID; exit $status' '" + kBinary + "' 2>&1";
    RunResult run = runCommand(command);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("LeakSanitizer"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("running headless"), std::string::npos) << "drawn in the window\n" << run.output;
    expectScreenshot(folder / "out" / "window.png", 320, 180);
}

}  // namespace
