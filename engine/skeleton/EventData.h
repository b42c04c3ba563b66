#pragma once

#include <string>

namespace eng::skel {

// A named event with the default values its keys start from.
struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

// One firing of an event: its data, the animation time of its key and the key's values.
struct Event {
    const EventData* data = nullptr;
    float time = 0.0f;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

}  // namespace eng::skel
