#pragma once

#include "engine/scene/Node.h"

namespace eng {

// Draws its children only inside a rectangle of its own space, with the GL scissor box (cheaper
// than a stencil, but the box is upright: under rotation it covers the rotated rectangle's
// bounding box). Boxes of nested clipping rectangles intersect.
class ClippingRectangleNode : public Node {
public:
    static ClippingRectangleNode* create();
    static ClippingRectangleNode* create(const Rect& clippingRegion);

    void setClippingRegion(const Rect& region) { m_region = region; }   // in this node's space
    const Rect& getClippingRegion() const { return m_region; }
    void setClippingEnabled(bool enabled) { m_enabled = enabled; }
    bool isClippingEnabled() const { return m_enabled; }

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    ClippingRectangleNode() = default;

private:
    Rect m_region;
    bool m_enabled = true;
};

}  // namespace eng
