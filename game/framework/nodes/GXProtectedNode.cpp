/*
 * Makes the extra node on demand, brings it up to its owner's state and draws it between the
 * owner's own picture and its upper children. Calls made before the node exists are simply passed
 * over, so get() has to catch up on what it missed.
 */
#include "game/framework/nodes/GXProtectedNode.h"

eng::Node* GXProtectedNode::get(const eng::Node* owner) {
    if (!m_node) {
        m_node = eng::Node::create();
        m_node->setCascadeColorEnabled(true);
        m_node->setCascadeOpacityEnabled(true);
        updateDisplayed(owner);
        // A running owner has already had its onEnter(), so the new node is entered here.
        if (owner->isRunning()) m_node->onEnter();
    }
    return m_node.get();
}

void GXProtectedNode::updateDisplayed(const eng::Node* owner) {
    if (!m_node) return;
    m_node->updateDisplayedColor(owner->isCascadeColorEnabled() ? owner->getDisplayedColor()
                                                                : eng::Color3B::WHITE);
    m_node->updateDisplayedOpacity(owner->isCascadeOpacityEnabled() ? owner->getDisplayedOpacity() : 255);
}

void GXProtectedNode::visitAround(eng::Node* owner, eng::Renderer* renderer, const eng::Mat4& transform,
                                  uint32_t flags) {
    // The first loop stops at the first child not below zero, so it needs sorted children. Orders
    // -1, 0 and 2 draw as -1, owner, protected node, 0, 2.
    owner->sortAllChildren();
    const std::vector<eng::Node*>& children = owner->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        children[i]->visit(renderer, transform, flags);
    owner->draw(renderer, transform, flags);
    if (m_node) m_node->visit(renderer, transform, flags);
    for (; i < children.size(); ++i) children[i]->visit(renderer, transform, flags);
}
