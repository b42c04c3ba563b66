/*
 * Default action behaviour: with nothing overridden, an action cannot reverse and counts as done
 * at once.
 */
#include "engine/actions/Action.h"

namespace eng {

Action* Action::reverse() const { return nullptr; }

void Action::startWithTarget(Node* target) {
    m_originalTarget = target;
    m_target = target;
}

// m_originalTarget stays set, so the starting node remains readable.
void Action::stop() { m_target = nullptr; }

void Action::update(float) {}

bool Action::isDone() const { return true; }

FiniteTimeAction* FiniteTimeAction::reverse() const { return nullptr; }

}  // namespace eng
