/*
 * Runs the interactive loop: each pass handles the waiting SDL events, then draws, presents, times
 * and paces one frame. Mouse and finger events go into m_pointer in drawable pixels and come back
 * through deliverTouches, which converts them to design points for the engine. Two states set by
 * the event handlers steer the loop: m_quit ends it, and the background state of the lifecycle
 * keeps it from drawing.
 */
#include "host/WindowLoop.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "engine/base/Log.h"
#include "engine/platform/SdlGLContext.h"
#include "engine/scene/Director.h"
#include "host/AppLifecycle.h"
#include "host/EngineInput.h"
#include "host/FrameTimes.h"
#include "host/SlowFrameLog.h"

namespace host {

namespace {

constexpr auto kFrameTime = std::chrono::microseconds(16667);
// The longest single sleep in the background, so the loop condition is checked about ten times a
// second even when no event comes.
constexpr int kBackgroundWaitMs = 100;

bool mirrorHeld() { return (SDL_GetModState() & (KMOD_CTRL | KMOD_ALT)) != 0; }

}  // namespace

WindowLoop::WindowLoop(eng::SdlGLContext& window, EngineInput& input, AppLifecycle& lifecycle, Screenshot screenshot,
                       std::string outDir, FrameTimes& frameTimes, SlowFrameLog& slowFrames)
    : m_window(window),
      m_input(input),
      m_lifecycle(lifecycle),
      m_screenshot(std::move(screenshot)),
      m_outDir(std::move(outDir)),
      m_frameTimes(frameTimes),
      m_slowFrames(slowFrames),
      m_pointer([this](TouchPhase phase, const std::vector<TouchPoint>& pixels) { deliverTouches(phase, pixels); }) {
    // Gives the pointer and the director a size before the first event or frame needs one.
    updateFrameSize();
}

void WindowLoop::run() {
    eng::Director* director = eng::Director::getInstance();
    auto nextFrame = std::chrono::steady_clock::now();
    while (!m_quit && !director->isEnded()) {
        // SDL_WaitEventTimeout takes the event off the queue, so it has to be handled at once; the
        // polling loop would not see it again.
        SDL_Event event;
        // In the background nothing draws, so sleep until the window has news.
        if (m_lifecycle.isInBackground() && SDL_WaitEventTimeout(&event, kBackgroundWaitMs)) handle(event);
        while (SDL_PollEvent(&event)) handle(event);
        // Checked after the events, since one of them may have closed the window or sent the app
        // to the background.
        if (m_quit || m_lifecycle.isInBackground()) continue;

        const auto frameStart = std::chrono::steady_clock::now();
        // The slow-frame log needs its three calls in this order. The swap lies between the last
        // two, so presenting is measured apart from update and draw.
        m_slowFrames.frameStarted();
        director->mainLoop();
        m_slowFrames.frameDrawn();
        m_window.swapBuffers();
        // Recorded before the sleep, so pacing does not count as frame time.
        m_frameTimes.add(frameStart, std::chrono::steady_clock::now());
        m_slowFrames.frameEnded("");
        // The deadline moves by a fixed step and not from the current time, so a late wake-up does
        // not add up: after waking at 17.0 ms for a deadline of 16.667, the next is still 33.334.
        nextFrame += kFrameTime;
        auto now = std::chrono::steady_clock::now();
        // The first frame after a stay in the background takes the other branch, because its
        // deadline is long past.
        if (nextFrame > now) {
            std::this_thread::sleep_until(nextFrame);
        } else {
            nextFrame = now;  // a slow frame: do not rush to catch up
        }
    }
    director->mainLoop();  // lets an ended director release its scene
}

bool WindowLoop::drainEvents() {
    // Once a quit was seen, `open` stays false while the rest of the queue is still emptied.
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) open = open && event.type != SDL_QUIT;
    return open;
}

void WindowLoop::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            m_quit = true;
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window);
            break;
        case SDL_KEYDOWN:
            handleKey(event.key);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID. Those are skipped
            // here and below, or a finger would count twice.
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                m_pointer.mouseDown(windowToPixel(event.button.x, event.button.y), mirrorHeld());
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                m_pointer.mouseMove(windowToPixel(event.motion.x, event.motion.y), mirrorHeld());
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
                m_pointer.mouseUp(windowToPixel(event.button.x, event.button.y));
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            eng::Size size = m_window.getSize();  // finger positions are fractions of the window
            // A finger at 0.5 in a drawable 1280 pixels wide is at 640. The drawable size already
            // gives pixels, so windowToPixel is not needed.
            eng::Vec2 pixel(event.tfinger.x * size.width, event.tfinger.y * size.height);
            if (event.type == SDL_FINGERDOWN) m_pointer.fingerDown(event.tfinger.fingerId, pixel);
            if (event.type == SDL_FINGERMOTION) m_pointer.fingerMove(event.tfinger.fingerId, pixel);
            if (event.type == SDL_FINGERUP) m_pointer.fingerUp(event.tfinger.fingerId, pixel);
            break;
        }
        default:
            break;
    }
}

void WindowLoop::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            // The release of a held button or finger may not reach a window without focus, so
            // touches are cancelled, and before the app enters the background. Minimising can
            // raise both events, so enterBackground may be called twice in a row.
            m_pointer.cancelAll();
            m_lifecycle.enterBackground();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            m_lifecycle.enterForeground();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            updateFrameSize();
            break;
        default:
            break;
    }
}

void WindowLoop::handleKey(const SDL_KeyboardEvent& event) {
    // A held key counts once; the repeats of the keyboard are dropped.
    if (event.repeat) return;
    switch (event.keysym.sym) {
        case SDLK_ESCAPE:
        // The back button of Android arrives as this key code.
        case SDLK_AC_BACK:
            m_input.sendKey(eng::EventKeyboard::KeyCode::Back);
            break;
        case SDLK_F1:
        case SDLK_MENU:
            m_input.sendKey(eng::EventKeyboard::KeyCode::Menu);
            break;
        case SDLK_F2:
            m_input.sendKey(eng::EventKeyboard::KeyCode::F2);
            break;
        case SDLK_F12:
            saveScreenshot();
            break;
        default:
            break;
    }
}

// Called by m_pointer with window pixels. The ids pass through unchanged, and the touches of one
// call stay together in one sendTouches.
void WindowLoop::deliverTouches(TouchPhase phase, const std::vector<TouchPoint>& pixels) {
    eng::Director* director = eng::Director::getInstance();
    std::vector<TouchPoint> points;
    for (const TouchPoint& touch : pixels) points.push_back({touch.id, director->convertToGL(touch.point)});
    m_input.sendTouches(phase, points);
}

// The pointer gets whatever size the window reports; the director is told only of a non-empty size
// that differs from the one it has.
void WindowLoop::updateFrameSize() {
    eng::Size size = m_window.getSize();
    m_pointer.setWindowSize(size);
    eng::Director* director = eng::Director::getInstance();
    if (size.width > 0 && size.height > 0 && !(size == director->getFrameSize())) director->setFrameSize(size);
}

// On a high-density screen the two sizes differ: with a window 800 wide and a drawable 1600 wide,
// x = 100 becomes 200. An empty window returns the point unchanged, which avoids dividing by zero.
eng::Vec2 WindowLoop::windowToPixel(float x, float y) const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(m_window.getWindow(), &width, &height);
    eng::Size drawable = m_window.getSize();
    if (width <= 0 || height <= 0) return eng::Vec2(x, y);
    return eng::Vec2(x * drawable.width / width, y * drawable.height / height);
}

void WindowLoop::saveScreenshot() {
    // An error here is not reported; whether a picture was saved is decided by the result of
    // m_screenshot.
    std::error_code ignored;
    std::filesystem::create_directories(m_outDir, ignored);
    std::string path;
    // The empty path forces the first pass. The lowest free number wins: with 001 and 003 present
    // the next is 002. Three digits are a minimum width, so 1000 still works.
    for (int index = 1; path.empty() || std::filesystem::exists(path); ++index) {
        char name[32];
        std::snprintf(name, sizeof(name), "screenshot-%03d.png", index);
        path = (std::filesystem::path(m_outDir) / name).string();
    }
    if (m_screenshot(path)) std::printf("zarvelle: saved %s\n", path.c_str());
}

}  // namespace host
