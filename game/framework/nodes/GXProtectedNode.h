#pragma once

#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Mat4.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace eng {
class Renderer;
}

// The extra plain node a GXSprite or GXLayer may own: made on first request, drawn right after
// the owner's own picture and before its children with z order >= 0, and taken along through
// enter, exit, cleanup and the displayed colour and opacity, yet not one of the owner's children
// (child walks and layout lookups never see it).
class GXProtectedNode {
public:
    bool has() const { return m_node != nullptr; }
    eng::Node* get(const eng::Node* owner);  // made on first request, entered when the owner runs
    eng::Node* peek() const { return m_node.get(); }

    void onEnter() {
        if (m_node) m_node->onEnter();
    }
    void onExit() {
        if (m_node) m_node->onExit();
    }
    void onEnterTransitionDidFinish() {
        if (m_node) m_node->onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() {
        if (m_node) m_node->onExitTransitionDidStart();
    }
    void cleanup() {
        if (m_node) m_node->cleanup();
    }
    // The owner's displayed colour and opacity (white and 255 when it does not cascade them).
    void updateDisplayed(const eng::Node* owner);

    // Draws `owner`'s children below zero, `owner` itself, the protected node, then the other
    // children; `transform` and `flags` are the owner's for this frame.
    void visitAround(eng::Node* owner, eng::Renderer* renderer, const eng::Mat4& transform, uint32_t flags);

private:
    eng::RefPtr<eng::Node> m_node;
};
