/*
 * Applies a stored z order to whichever node is the action's target on update; without a target it
 * does nothing.
 */
#include "game/framework/nodes/GXActionSetZOrder.h"

#include <new>

#include "engine/scene/Node.h"

GXActionSetZOrder* GXActionSetZOrder::create(int zOrder) {
    auto* action = new (std::nothrow) GXActionSetZOrder(zOrder);
    if (action) action->autorelease();
    return action;
}

GXActionSetZOrder* GXActionSetZOrder::clone() const { return create(m_zOrder); }

void GXActionSetZOrder::update(float) {
    if (m_target) m_target->setLocalZOrder(m_zOrder);
}
