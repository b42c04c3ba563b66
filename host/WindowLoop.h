#pragma once

#include <functional>
#include <string>

#include <SDL2/SDL.h>

#include "host/PointerTouches.h"

namespace eng {
class SdlGLContext;
}

namespace host {

class AppLifecycle;
class EngineInput;
class FrameTimes;
class SlowFrameLog;

// The interactive run in a window on the real clock, at most 60 frames per second. Mouse and touch
// screen become touches (Ctrl or Alt adds the mirrored second finger), Escape is the back key, F1
// the menu key, F2 goes to the game (the test menu), F12 saves a screenshot; losing focus or
// minimising sends the app to the background and coming back brings it to the foreground. Each
// frame drawn goes into the frame times and the slow-frame log. Ends when the window closes or the director ends.
class WindowLoop {
public:
    using Screenshot = std::function<bool(const std::string& path)>;

    WindowLoop(eng::SdlGLContext& window, EngineInput& input, AppLifecycle& lifecycle, Screenshot screenshot,
               std::string outDir, FrameTimes& frameTimes, SlowFrameLog& slowFrames);

    void run();

    // For scripted runs in a window: answers the window system without taking input; false once
    // the window was asked to close.
    static bool drainEvents();

private:
    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void handleKey(const SDL_KeyboardEvent& event);
    void deliverTouches(TouchPhase phase, const std::vector<TouchPoint>& pixels);
    void updateFrameSize();
    eng::Vec2 windowToPixel(float x, float y) const;  // window coordinates to drawable pixels
    void saveScreenshot();

    eng::SdlGLContext& m_window;
    EngineInput& m_input;
    AppLifecycle& m_lifecycle;
    Screenshot m_screenshot;
    std::string m_outDir;
    FrameTimes& m_frameTimes;
    SlowFrameLog& m_slowFrames;
    PointerTouches m_pointer;
    bool m_quit = false;
};

}  // namespace host
