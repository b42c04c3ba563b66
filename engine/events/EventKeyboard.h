#pragma once

#include "engine/events/Event.h"

namespace eng {

// A key going down or up. Back and Menu are the phone's hardware keys (Escape and F1 on desktop);
// F2 exists only on desktop keyboards.
class EventKeyboard : public Event {
public:
    enum class KeyCode { None, Back, Menu, Enter, Space, Left, Right, Up, Down, F2 };

    EventKeyboard(KeyCode keyCode, bool pressed);

    KeyCode getKeyCode() const { return m_keyCode; }
    bool isPressed() const { return m_pressed; }

private:
    KeyCode m_keyCode;
    bool m_pressed;
};

}  // namespace eng
