/*
 * Confines a node's subtree to a scissor box: the region goes through the node's world transform
 * into design points, then into screen pixels, and the ordinary visit is recorded between a begin
 * and an end command.
 */
#include "engine/nodes/ClippingRectangleNode.h"

#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace eng {

ClippingRectangleNode* ClippingRectangleNode::create() { return create(Rect::ZERO); }

ClippingRectangleNode* ClippingRectangleNode::create(const Rect& clippingRegion) {
    auto* node = new ClippingRectangleNode();
    node->init();
    node->m_region = clippingRegion;
    node->autorelease();
    return node;
}

void ClippingRectangleNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!m_visible) return;
    if (!m_enabled) {
        Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    // The region in world points, then in pixels of the screen the director maps the design onto.
    Mat4 world = parentTransform * getNodeToParentTransform();
    Rect box = world.toAffine().apply(m_region);
    Director* director = Director::getInstance();
    Rect viewport = director->getViewportPixels();
    // With a viewport at x 40 and a scale of 2, a box at x 100 that is 50 wide covers pixels 240
    // to 340; sizes take the scale but not the viewport's offset.
    Rect pixels(viewport.origin.x + box.origin.x * director->getScaleX(),
                viewport.origin.y + box.origin.y * director->getScaleY(), box.size.width * director->getScaleX(),
                box.size.height * director->getScaleY());
    // Begin and end must stay paired around the visit, with the same global Z order.
    renderer->addScissorBegin(m_globalZOrder, pixels, true);
    Node::visit(renderer, parentTransform, parentFlags);
    renderer->addScissorEnd(m_globalZOrder);
}

}  // namespace eng
