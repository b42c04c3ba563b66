/*
 * Starts the program, runs it in a window or from a script, and takes it down again. run creates
 * the application first, then the drawing surface, since whether there is a window decides whether
 * the run is scripted. Files, director and host channel follow, and only then is the application
 * launched. A scripted run advances a manual clock frame by frame; a window run follows real time
 * in WindowLoop. Either way the frame summary is printed, and the destructor releases everything
 * in a fixed order.
 */
#include "host/HostApp.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <SDL2/SDL.h>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/nodes/FontAtlas.h"
#include "engine/platform/EglHeadlessContext.h"
#include "engine/platform/SdlAudioDevice.h"
#include "engine/platform/SdlGLContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Clock.h"
#include "engine/scene/Director.h"
#include "game/app/GameApplication.h"
#include "host/AppLifecycle.h"
#include "host/DesktopHostChannel.h"
#include "host/EngineScriptTarget.h"
#include "host/LaunchScreen.h"
#include "host/GameScriptCommands.h"
#include "host/RepoLocator.h"
#include "host/Screenshot.h"
#include "host/ScriptRunner.h"
#include "host/ShowcaseApp.h"
#include "host/ShowcasePageCommands.h"
#include "host/WindowLoop.h"

namespace host {

namespace {

constexpr float kDesignWidth = 1363.0f;
constexpr float kDesignHeight = 768.0f;
constexpr const char* kDefaultTour = "host/tours/default.tour";

// A variable that is set but empty counts as no display.
bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

std::vector<std::string> repoStartFolders() {
    return {RepoLocator::executableFolder(), RepoLocator::workingFolder()};
}

// A file that cannot be opened gives an empty text, not an error.
std::string readText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

GameNumber startScene(const std::string& scene) {
    if (scene.empty()) return kGameNone;
    if (scene == "menu") return kGameTestMenu;
    return static_cast<GameNumber>(std::atoi(scene.c_str()));
}

}  // namespace

HostApp::HostApp() = default;

HostApp::~HostApp() { shutDown(); }

int HostApp::run(int argc, char** argv) {
    // Skips the program name; with argc at 0 there is none, and the list is simply empty.
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    HostOptions options;
    std::string error;
    if (!HostOptions::parse(args, options, error)) {
        std::fprintf(stderr, "zarvelle: %s\n%s", error.c_str(), HostOptions::usage());
        // 2 stands for bad arguments; a failed start or script gives 1.
        return 2;
    }
    if (options.help) {
        std::fputs(HostOptions::usage(), stdout);
        return 0;
    }
    return run(options);
}

int HostApp::run(const HostOptions& options) {
    m_options = options;
    m_slowFrames = SlowFrameLog(m_options.slowFrameMs);
    m_app = createApplication();
    // Has to come before openSurface, which reads these attributes back when it creates the
    // context.
    m_app->initGLContextAttrs();
    if (!openSurface()) return 1;
    // Without a window there is no input to wait for, so the run is scripted even if no script was
    // given; scriptToRun then falls back on the default tour.
    bool scripted = !m_window || !m_options.scriptPath.empty();
    std::string script = scripted ? scriptToRun() : "";
    if (scripted && script.empty()) return 1;

    setUpFiles();
    // Needs the open surface, because the frame size comes from m_context.
    setUpDirector(scripted);
    // A window plays real sound; scripted runs keep the null device, clocked by the frames.
    if (m_window && !scripted) eng::AudioEngine::setDeviceFactory([] { return std::make_unique<eng::SdlAudioDevice>(); });

    m_channel = installDesktopHostChannel(m_options.outDir, m_window != nullptr);
    m_channel->setIgnoresQuit(m_options.ignoreQuit);
    // Needs the channel made above, and comes before the launch so that the picture is already in
    // place when the game starts.
    showLaunchScreen();

    m_lifecycle = std::make_unique<AppLifecycle>(*m_app);
    if (!m_lifecycle->launch()) {
        std::fprintf(stderr, "zarvelle: the application did not launch\n");
        return 1;
    }
    int exitCode = 0;
    if (scripted) {
        exitCode = runScript(script);
    } else {
        WindowLoop(*m_window, m_input, *m_lifecycle, Screenshot::save, m_options.outDir, m_frameTimes,
                   m_slowFrames)
            .run();
    }
    // Covers the frames since the last "frames" step, if the script had one, since that step
    // starts the count again.
    std::printf("%s\n", m_frameTimes.summary().c_str());
    return exitCode;
}

std::unique_ptr<eng::Application> HostApp::createApplication() const {
    // The application must be chosen before the script runs, so the script's text is read once
    // here just to see whether it wants the showcase.
    bool showcase = m_options.showcase ||
                    (!m_options.scriptPath.empty() && ShowcaseApp::isWantedBy(readText(m_options.scriptPath)));
    if (showcase) return std::make_unique<ShowcaseApp>();
    auto game = std::make_unique<GameApplication>();
    game->setStartScene(startScene(m_options.scene));
    return game;
}

void HostApp::showLaunchScreen() {
    // Only the game's splash sends the home-shown action that takes the picture away.
    if (!dynamic_cast<GameApplication*>(m_app.get()) || !m_options.scene.empty()) return;
    eng::Director::getInstance()->setNotificationNode(LaunchScreen::create());
    m_channel->setOnHomeShown([] { eng::Director::getInstance()->setNotificationNode(nullptr); });
}

bool HostApp::openSurface() {
    if (!m_options.headless && hasDisplay()) {
        auto window = eng::SdlGLContext::create("Zarvelle", m_options.width, m_options.height,
                                                eng::Application::getGLContextAttrs());
        if (window && window->isOnScreen()) {
            // A plain pointer to the window that m_context owns from the next line on. It stays
            // null when drawing off screen, which is what the rest of the class tests.
            m_window = window.get();
            m_context = std::move(window);
            return true;
        }
        if (window) {
            std::fprintf(stderr, "zarvelle: no screen behind the display (video driver \"%s\"); running headless\n",
                         SDL_GetCurrentVideoDriver());
        } else {
            eng::engineLog("host", "no window could be opened; drawing off screen");
        }
    }
    // A window that was turned down is already destroyed here, as its owner ended with the block
    // above.
    m_context = eng::EglHeadlessContext::create(m_options.width, m_options.height, eng::Application::getGLContextAttrs());
    if (!m_context) {
        std::fprintf(stderr, "zarvelle: no GL ES 2 context, neither in a window nor off screen\n");
        return false;
    }
    return true;
}

void HostApp::setUpDirector(bool scripted) {
    eng::Director* director = eng::Director::getInstance();
    if (scripted) {
        auto clock = std::make_unique<eng::ManualClock>();
        // Kept for runScript before the director takes the clock over. In a window run without a
        // script it stays null, so runScript must only follow a scripted set-up.
        m_manualClock = clock.get();
        director->setClock(std::move(clock));
    } else {
        director->setClock(std::make_unique<eng::RealClock>());
    }
    director->setAnimationInterval(1.0 / 60.0);
    director->setFrameSize(m_context->getSize());
    director->setDesignResolutionSize(kDesignWidth, kDesignHeight, eng::ResolutionPolicy::NoBorder);
    m_renderer = std::make_unique<eng::Renderer>();
    // The director gets a plain pointer, so m_renderer must live until the director is destroyed;
    // shutDown keeps to that order.
    director->setRenderer(m_renderer.get());
}

void HostApp::setUpFiles() {
    std::string assets = RepoLocator::find("assets", repoStartFolders());
    // Not fatal: the run goes on with the file lookup as it was.
    if (assets.empty()) {
        eng::engineLog("host", "no assets folder found near the executable or the working directory");
        return;
    }
    // The root, not just a search path: relative search paths the game adds (a language folder
    // such as "zh-cn/") are then looked up inside assets/ too.
    eng::FileUtils::getInstance()->setDefaultResourceRootPath(assets);
}

// A path from the options is used as given; only the default tour is searched for, from the
// folders of the executable and of the working directory.
std::string HostApp::scriptToRun() const {
    if (!m_options.scriptPath.empty()) return m_options.scriptPath;
    std::string tour = RepoLocator::find(kDefaultTour, repoStartFolders());
    if (tour.empty()) std::fprintf(stderr, "zarvelle: cannot find %s\n", kDefaultTour);
    return tour;
}

int HostApp::runScript(const std::string& path) {
    EngineScriptTarget::Hooks hooks;
    // Every frame is presented, off screen too: that is where its GL work gets done.
    hooks.afterFrame = [this] {
        m_context->swapBuffers();
        // No WindowLoop runs during a script, so the window's events are drained here after each
        // frame. Ending the director makes the target's hasEnded true.
        if (m_window && !WindowLoop::drainEvents()) eng::Director::getInstance()->end();
    };
    hooks.saveScreenshot = Screenshot::save;
    hooks.pushAnswer = [this](const std::string& answer) { m_channel->pushScriptedAnswer(answer); };
    hooks.frameTimes = &m_frameTimes;
    hooks.slowFrames = &m_slowFrames;
    // The hooks are needed to build the target, and the target to build the runner, so the hook
    // looks through this pointer, which is filled in once the runner exists. Until then it gives
    // an empty name.
    const ScriptRunner* running = nullptr;
    hooks.where = [&running] { return running ? "script line " + std::to_string(running->currentLine()) : ""; };
    EngineScriptTarget target(*m_manualClock, m_input, *m_lifecycle, hooks);
    ScriptRunner runner(target);
    running = &runner;
    addGameScriptCommands(runner);
    addShowcasePageCommands(runner);
    // "frames": the frame line of the tour so far, and a new count from here (a tour measures one
    // stretch of play, e.g. painting, apart from the scene changes around it).
    runner.addCommand({"frames", {}}, [this](const ScriptStep&) {
        std::printf("%s, so far\n", m_frameTimes.summary().c_str());
        // Assigned in place, so the pointer in hooks.frameTimes stays valid and the next frame
        // goes into the new count.
        m_frameTimes = FrameTimes();
        return std::string();
    });
    runner.setOutputFolder(m_options.outDir);
    bool ok = runner.runFile(path);
    // Listed even when the script failed, since the pictures taken up to then may show why.
    for (const std::string& shot : runner.screenshots()) std::printf("zarvelle: saved %s\n", shot.c_str());
    if (!ok) std::fprintf(stderr, "zarvelle: %s\n", runner.error().c_str());
    return ok ? 0 : 1;
}

// Also cleans up after a start that failed half way, so each member may still be null. A second
// call returns at once, because m_context is null by then.
void HostApp::shutDown() {
    // Sound, textures and scenes go while the GL context is current, then the renderer.
    if (!m_context) return;
    m_context->makeCurrent();
    eng::AudioEngine::end();
    eng::AudioEngine::setDeviceFactory(nullptr);
    eng::TextureCache::destroyInstance();
    // Before the channel, the application and the renderer are released, as the director still
    // points to the renderer.
    eng::Director::destroyInstance();
    m_channel.reset();
    m_lifecycle.reset();
    m_app.reset();
    m_renderer.reset();
    // The font caches go while the context still exists.
    eng::FontAtlas::purgeCache();
    eng::FontAtlas::releaseFontLookup();
    // Last, so that no thread of the GL driver is still running when the program ends; then what
    // SDL holds beyond its subsystems.
    m_context.reset();
    SDL_Quit();
    // Both pointed into objects that are gone now: the window went with m_context and the clock
    // with the director.
    m_window = nullptr;
    m_manualClock = nullptr;
}

}  // namespace host
