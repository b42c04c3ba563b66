/*
 * Shows the node stored at creation when the action updates; a null node is skipped, and clones
 * share the pointer.
 */
#include "game/framework/nodes/GXActionShow.h"

#include <new>

#include "engine/scene/Node.h"

GXActionShow* GXActionShow::create(eng::Node* node) {
    auto* action = new (std::nothrow) GXActionShow(node);
    if (action) action->autorelease();
    return action;
}

GXActionShow* GXActionShow::clone() const { return create(m_node); }

void GXActionShow::update(float) {
    if (m_node) m_node->setVisible(true);
}
