#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/EngineInput.h"
#include "host/FrameTimes.h"
#include "host/SlowFrameLog.h"
#include "host/HostOptions.h"

namespace eng {
class Application;
class GLContext;
class ManualClock;
class Renderer;
class SdlGLContext;
}  // namespace eng

namespace host {

class AppLifecycle;
class DesktopHostChannel;

// The desktop host: reads the command line, opens a window (SDL2 + GL ES 2) when a display
// exists and --headless is not given, else an off-screen EGL surface; sets up the director
// (frame size, the 1363x768 no-border design resolution, clock, renderer), the asset search
// path and the host channel; launches the application (the game, or the engine showcase with
// --showcase or for a script that opens a showcase page) and runs it: interactively in a window,
// or a script on the manual clock (the default tour when headless without --script). Ends with
// one line of the frames drawn and their worst and 99th-percentile wall times.
class HostApp {
public:
    HostApp();
    ~HostApp();

    int run(int argc, char** argv);  // the process exit code

private:
    int run(const HostOptions& options);
    std::unique_ptr<eng::Application> createApplication() const;
    bool openSurface();
    void showLaunchScreen();
    void setUpDirector(bool scripted);
    void setUpFiles();
    std::string scriptToRun() const;  // --script, else the default tour; "" when it cannot be found
    int runScript(const std::string& path);
    void shutDown();

    HostOptions m_options;
    std::unique_ptr<eng::GLContext> m_context;
    eng::SdlGLContext* m_window = nullptr;  // m_context when it is a window
    eng::ManualClock* m_manualClock = nullptr;  // owned by the director in scripted runs
    std::unique_ptr<eng::Renderer> m_renderer;
    std::unique_ptr<DesktopHostChannel> m_channel;
    std::unique_ptr<eng::Application> m_app;
    std::unique_ptr<AppLifecycle> m_lifecycle;
    EngineInput m_input;
    FrameTimes m_frameTimes;
    SlowFrameLog m_slowFrames;
};

}  // namespace host
