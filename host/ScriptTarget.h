#pragma once

#include <string>
#include <vector>

#include "engine/events/EventKeyboard.h"
#include "host/TouchPoint.h"

namespace host {

// What a script drives: the running program, one call per effect. The host implements it on the
// director and its manual clock; tests implement it with a recorder.
class ScriptTarget {
public:
    virtual ~ScriptTarget() = default;

    virtual void runFrame(double dt) = 0;  // moves time by dt and runs one frame
    virtual void sendTouches(TouchPhase phase, const std::vector<TouchPoint>& touches) = 0;
    virtual void sendKey(eng::EventKeyboard::KeyCode key) = 0;  // a press and its release
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    virtual bool saveScreenshot(const std::string& path) = 0;   // PNG of the current frame
    virtual void pushAnswer(const std::string& answer) = 0;     // for the next host dialog
    virtual bool hasEnded() const = 0;                          // the program asked to quit
};

}  // namespace host
