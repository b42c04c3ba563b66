#pragma once

#include <functional>

#include "engine/events/EventKeyboard.h"
#include "engine/events/EventListener.h"

namespace eng {

// Told about keys going down and up (the Back and Menu keys in the game).
class EventListenerKeyboard : public EventListener {
public:
    using KeyCallback = std::function<void(EventKeyboard::KeyCode, Event*)>;

    static EventListenerKeyboard* create();  // autoreleased

    bool checkAvailable() const override;  // needs at least one callback

    KeyCallback onKeyPressed;
    KeyCallback onKeyReleased;

private:
    EventListenerKeyboard();
};

}  // namespace eng
