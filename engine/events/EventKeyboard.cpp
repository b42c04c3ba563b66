/*
 * Passes Type::Keyboard to the base, leaving callers only key and direction.
 */
#include "engine/events/EventKeyboard.h"

namespace eng {

EventKeyboard::EventKeyboard(KeyCode keyCode, bool pressed)
    : Event(Type::Keyboard), m_keyCode(keyCode), m_pressed(pressed) {}

}  // namespace eng
