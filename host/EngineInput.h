#pragma once

#include <vector>

#include "engine/events/EventKeyboard.h"
#include "engine/events/Touch.h"  // TouchInput keeps RefPtr<Touch>
#include "engine/events/TouchInput.h"
#include "host/TouchPoint.h"

namespace host {

// Hands the host's touches (design points) and keys to the engine, the way a phone would:
// touches through the engine's touch input, keys as a press and a release to the dispatcher.
// The window and scripted runs both deliver input through here.
class EngineInput {
public:
    void sendTouches(TouchPhase phase, const std::vector<TouchPoint>& touches);
    void sendKey(eng::EventKeyboard::KeyCode key);
    void cancelAllTouches() { m_touches.cancelAllTouches(); }
    const eng::TouchInput& touches() const { return m_touches; }

private:
    eng::TouchInput m_touches;
};

}  // namespace host
