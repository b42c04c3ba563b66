/*
 * Carries out script steps by passing them on: time to the manual clock, touches and keys to
 * EngineInput, background and foreground to AppLifecycle. Screenshots, answers and the work after
 * a frame go through the hooks, which may be empty. runFrame also takes the measurements, and a
 * hook set by the caller names the frame for the slow frame log.
 */
#include "host/EngineScriptTarget.h"

#include "engine/base/Log.h"
#include "engine/scene/Clock.h"
#include "engine/scene/Director.h"
#include "host/AppLifecycle.h"
#include "host/EngineInput.h"
#include "host/FrameTimes.h"
#include "host/SlowFrameLog.h"

namespace host {

EngineScriptTarget::EngineScriptTarget(eng::ManualClock& clock, EngineInput& input, AppLifecycle& lifecycle,
                                       Hooks hooks)
    : m_clock(clock), m_input(input), m_lifecycle(lifecycle), m_hooks(std::move(hooks)) {}

void EngineScriptTarget::runFrame(double dt) {
    // A frame in the background updates nothing and draws nothing, so it is not counted.
    const bool draws = eng::Director::getInstance()->isAnimating();
    // Null for a frame that does not draw, which skips the three calls to the log below together.
    SlowFrameLog* slowFrames = draws ? m_hooks.slowFrames : nullptr;
    const FrameTimes::Clock::time_point start = FrameTimes::Clock::now();
    if (slowFrames) slowFrames->frameStarted();
    // dt is script time and decides how far the frame moves on; the wall time it costs is measured
    // apart, from start.
    m_clock.advance(dt);
    if (slowFrames) slowFrames->frameDrawn();
    if (m_hooks.afterFrame) m_hooks.afterFrame();
    // Read after the afterFrame hook, so the time includes presenting the frame, such as a buffer
    // swap.
    if (draws && m_hooks.frameTimes) m_hooks.frameTimes->add(start, FrameTimes::Clock::now());
    if (slowFrames) slowFrames->frameEnded(m_hooks.where ? m_hooks.where() : std::string());
}

void EngineScriptTarget::sendTouches(TouchPhase phase, const std::vector<TouchPoint>& touches) {
    m_input.sendTouches(phase, touches);
}

void EngineScriptTarget::sendKey(eng::EventKeyboard::KeyCode key) { m_input.sendKey(key); }

void EngineScriptTarget::enterBackground() { m_lifecycle.enterBackground(); }

void EngineScriptTarget::enterForeground() { m_lifecycle.enterForeground(); }

bool EngineScriptTarget::saveScreenshot(const std::string& path) {
    if (!m_hooks.saveScreenshot) {
        eng::engineLog("shot", "no screen to capture for " + path);
        return false;
    }
    return m_hooks.saveScreenshot(path);
}

void EngineScriptTarget::pushAnswer(const std::string& answer) {
    if (!m_hooks.pushAnswer) {
        eng::engineLog("answer", "no host channel takes \"" + answer + "\"");
        return;
    }
    m_hooks.pushAnswer(answer);
}

bool EngineScriptTarget::hasEnded() const { return eng::Director::getInstance()->isEnded(); }

}  // namespace host
