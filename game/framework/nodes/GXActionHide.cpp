/*
 * Hides the node stored at creation when the action updates; a null node is skipped, and clones
 * share the pointer.
 */
#include "game/framework/nodes/GXActionHide.h"

#include <new>

#include "engine/scene/Node.h"

GXActionHide* GXActionHide::create(eng::Node* node) {
    auto* action = new (std::nothrow) GXActionHide(node);
    if (action) action->autorelease();
    return action;
}

GXActionHide* GXActionHide::clone() const { return create(m_node); }

void GXActionHide::update(float) {
    if (m_node) m_node->setVisible(false);
}
