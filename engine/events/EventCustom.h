#pragma once

#include <string>

#include "engine/events/Event.h"

namespace eng {

// A named event for the listeners registered under that name, carrying one untyped pointer.
class EventCustom : public Event {
public:
    explicit EventCustom(std::string eventName, void* userData = nullptr);

    const std::string& getEventName() const { return m_eventName; }
    void* getUserData() const { return m_userData; }  // not owned
    void setUserData(void* userData) { m_userData = userData; }

private:
    std::string m_eventName;
    void* m_userData;
};

}  // namespace eng
