#pragma once

#include <functional>
#include <string>

#include "host/ScriptTarget.h"

namespace eng {
class ManualClock;
}

namespace host {

class AppLifecycle;
class EngineInput;
class FrameTimes;
class SlowFrameLog;

// Runs scripts against the real program: frames on the director's manual clock, input through
// the engine, background and foreground through the application's hooks.
class EngineScriptTarget : public ScriptTarget {
public:
    struct Hooks {
        std::function<void()> afterFrame;                       // e.g. present the frame in a window
        std::function<bool(const std::string&)> saveScreenshot; // PNG of the frame to a path
        std::function<void(const std::string&)> pushAnswer;     // null: answers are logged and dropped
        FrameTimes* frameTimes = nullptr;                       // not owned; gets each frame drawn
        SlowFrameLog* slowFrames = nullptr;                     // not owned; watches each frame drawn
        std::function<std::string()> where;                     // names the frame in that log, e.g. its script line
    };

    // The clock must be the director's; none of the references are owned.
    EngineScriptTarget(eng::ManualClock& clock, EngineInput& input, AppLifecycle& lifecycle, Hooks hooks);

    void runFrame(double dt) override;
    void sendTouches(TouchPhase phase, const std::vector<TouchPoint>& touches) override;
    void sendKey(eng::EventKeyboard::KeyCode key) override;
    void enterBackground() override;
    void enterForeground() override;
    bool saveScreenshot(const std::string& path) override;
    void pushAnswer(const std::string& answer) override;
    bool hasEnded() const override;

private:
    eng::ManualClock& m_clock;
    EngineInput& m_input;
    AppLifecycle& m_lifecycle;
    Hooks m_hooks;
};

}  // namespace host
