#pragma once

#include <functional>
#include <string>

#include "engine/events/EventListener.h"

namespace eng {

class EventCustom;

// Told about the custom events of one name.
class EventListenerCustom : public EventListener {
public:
    using CustomCallback = std::function<void(EventCustom*)>;

    // Autoreleased; null (and one log line) for an empty name or an empty callback.
    static EventListenerCustom* create(const std::string& eventName, CustomCallback callback);

    bool checkAvailable() const override;

    CustomCallback onEvent;

private:
    EventListenerCustom(const std::string& eventName, CustomCallback callback);
};

}  // namespace eng
