// Angles, rectangles, node tree searches and transforms, design-to-device coordinates, point lists.
#include <cmath>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "game/platform/GXCheckedInt.h"
#include "game/platform/GXUtils.h"

namespace {

// Computes angles between points, boxes and transforms of nodes, and conversions between design
// points and device pixels. World values are gathered by walking from a node up through its
// parents, while the searches go down through the children. The node helpers accept null and
// answer with a neutral value: an empty box, scale 1, rotation 0, false or no node.
constexpr float kDegreesPerRadian = 57.29578f;

eng::Director* director() { return eng::Director::getInstance(); }

// Adds the viewport origin once for alignment 0, twice for 2, not at all for 1.
int design2Runtime(float value, float origin, float scale, int alignment) {
    // With origin 10, scale 2 and value 5 this is 20; alignment 2 makes it 30 and alignment 1
    // makes it 10.
    float pixels = origin + scale * value;
    if (alignment == 2) pixels += origin;
    if (alignment == 1) pixels -= origin;
    return gxCheckedInt("design2Runtime", pixels);
}

}  // namespace

// ---- angles ----

float GXUtils::twoPointRadian(const eng::Vec2& a, const eng::Vec2& b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    // The slope alone cannot tell a direction from its opposite, so swapping a and b gives the
    // same angle. Vertical lines are handled apart to avoid dividing by zero.
    if (dx != 0.0f && dy != 0.0f) return std::atan(dy / dx);
    if (dx == 0.0f && dy != 0.0f) return eng::kPi / 2.0f;
    return 0.0f;
}

// Completes the slope to the direction from b to a, from 0 up to a full turn. With b at (0,0), a
// at (1,1) gives pi/4; with the two swapped the result is 5*pi/4. Equal points give pi.
float GXUtils::twoPointRadianNormal(const eng::Vec2& a, const eng::Vec2& b) {
    const float value = twoPointRadian(a, b);
    if (b.x < a.x) return a.y > b.y || value >= 0.0f ? value : value + 2.0f * eng::kPi;
    return b.y < a.y && value >= 0.0f ? value : value + eng::kPi;
}

float GXUtils::twoPointDegreeNormal(const eng::Vec2& a, const eng::Vec2& b) {
    return twoPointRadianNormal(a, b) * kDegreesPerRadian;
}

// Gives the smaller angle between two directions: 350 and 10 differ by 340, which becomes 20, in
// either order. The inputs must be less than a full turn apart; the wrap is applied only once.
float GXUtils::subDegree(float a, float b) {
    const float d = a - b;
    if (d < -180.0f) return d + 360.0f;
    if (d < 0.0f) return -d;
    if (d > 180.0f) return 360.0f - d;
    return d;
}

// ---- rectangles ----

eng::Rect GXUtils::zoomRect(const eng::Rect& rect, float factor) {
    // Half of the growth goes to each side, so the centre stays put: x 10 and width 100 with
    // factor 1.5 become x -15 and width 150, both centred on 60.
    const eng::Vec2 shift(rect.size.width * (factor - 1.0f) / 2.0f, rect.size.height * (factor - 1.0f) / 2.0f);
    return eng::Rect(rect.origin - shift, rect.size * factor);
}

eng::Rect GXUtils::calculateAABBInWorld(const eng::Node* node) {
    if (!node) return eng::Rect::ZERO;
    const eng::Rect box = node->getBoundingBox();
    const eng::Node* parent = node->getParent();
    // The bounding box is already in the parent's space, so the parent's transform is applied and
    // not the node's own.
    return parent ? parent->getNodeToWorldTransform().toAffine().apply(box) : box;
}

eng::Rect GXUtils::combineAABBInWorld(const eng::Rect& rect, const eng::Node* node) {
    return node ? rect.unionWithRect(calculateAABBInWorld(node)) : rect;
}

eng::Rect GXUtils::combineAABBInWorld(const std::vector<const eng::Node*>& nodes) {
    eng::Rect combined;
    // The first node replaces the default rectangle instead of being united with it, which would
    // pull that rectangle into the result.
    bool first = true;
    for (const eng::Node* node : nodes) {
        if (!node) continue;
        combined = first ? calculateAABBInWorld(node) : combineAABBInWorld(combined, node);
        first = false;
    }
    return combined;
}

// ---- transforms over the ancestors ----

eng::Vec2 GXUtils::getNodeToWorldScale(const eng::Node* node) {
    eng::Vec2 scale(1.0f, 1.0f);
    for (; node; node = node->getParent()) {
        scale.x *= node->getScaleX();
        scale.y *= node->getScaleY();
    }
    return scale;
}

float GXUtils::getNodeToWorldRotation(const eng::Node* node) {
    float rotation = 0.0f;
    for (; node; node = node->getParent()) rotation += node->getRotation();
    return rotation;
}

eng::Vec2 GXUtils::getNodeToWorldRotationXY(const eng::Node* node) {
    // Nodes rotate alike about both axes, so both sums are the summed rotation.
    const float rotation = getNodeToWorldRotation(node);
    return eng::Vec2(rotation, rotation);
}

bool GXUtils::isVisibleInParent(const eng::Node* node) {
    if (!node) return false;
    // The node's own flag counts as well as those of its ancestors.
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// ---- searches ----

eng::Node* GXUtils::findChildByTag(const eng::Node* node, int tag) {
    // Direct children are checked before any deeper node, then each child's subtree is searched in
    // turn. The start node itself is never a match.
    if (!node) return nullptr;
    for (eng::Node* child : node->getChildren()) {
        if (child->getTag() == tag) return child;
    }
    for (eng::Node* child : node->getChildren()) {
        if (eng::Node* found = findChildByTag(child, tag)) return found;
    }
    return nullptr;
}

eng::Node* GXUtils::findChildByNameStartWith(const eng::Node* node, const std::string& prefix) {
    if (!node) return nullptr;
    for (eng::Node* child : node->getChildren()) {
        if (startWith(child->getName(), prefix)) return child;
    }
    for (eng::Node* child : node->getChildren()) {
        if (eng::Node* found = findChildByNameStartWith(child, prefix)) return found;
    }
    return nullptr;
}

// ---- anchors ----

void GXUtils::setNodeAnchorPoint(eng::Node* node, const eng::Vec2& anchor) {
    if (!node) return;
    const eng::Vec2 old = node->getAnchorPoint();
    const eng::Size& size = node->getContentSize();
    eng::Vec2 position = node->getPosition();
    // Moves the position by the anchor's shift so the node stays in place on screen. Width 100,
    // scale 2 and an anchor going from 0 to 0.5 add 100 to x. Rotation does not enter this sum;
    // setNodeAnchorPoint2 goes through the node's full transform instead.
    position.x -= (old.x - anchor.x) * size.width * node->getScaleX();
    position.y -= (old.y - anchor.y) * size.height * node->getScaleY();
    node->setAnchorPoint(anchor);
    node->setPosition(position);
}

void GXUtils::setNodeAnchorPoint2(eng::Node* node, const eng::Vec2& anchor) {
    if (!node) return;
    const eng::Size& size = node->getContentSize();
    // Must be taken before the anchor changes, because the new anchor alters the transform used
    // here.
    const eng::Vec2 world = node->convertToWorldSpace(eng::Vec2(anchor.x * size.width, anchor.y * size.height));
    const eng::Node* parent = node->getParent();
    node->setAnchorPoint(anchor);
    node->setPosition(parent ? parent->convertToNodeSpace(world) : world);
}

// ---- design points and device pixels ----

int GXUtils::design2RuntimeX(float x, int alignment) {
    return design2Runtime(x, director()->getViewportPixels().origin.x, director()->getScaleX(), alignment);
}

int GXUtils::design2RuntimeY(float y, int alignment) {
    return design2Runtime(y, director()->getViewportPixels().origin.y, director()->getScaleY(), alignment);
}

// Sizes are only scaled; the viewport origin matters for positions alone.
float GXUtils::design2RuntimeW(float w) { return w * director()->getScaleX(); }
float GXUtils::design2RuntimeH(float h) { return h * director()->getScaleY(); }
float GXUtils::runtime2DesignW(float w) { return w / director()->getScaleX(); }
float GXUtils::runtime2DesignH(float h) { return h / director()->getScaleY(); }

// ---- point lists ----

std::unique_ptr<GXPointList> GXUtils::cloneCcpArray(const GXPointList& list) {
    auto copy = std::make_unique<GXPointList>();
    // Each point is copied into memory owned by the new list. Null entries stay null, so indices
    // match between the two lists.
    for (const auto& point : list) copy->push_back(point ? std::make_unique<eng::Vec2>(*point) : nullptr);
    return copy;
}

void GXUtils::clearCcpArray(GXPointList& list) { list.clear(); }

// Destroys the list itself and leaves the caller's pointer null, while clearCcpArray keeps an
// empty list for further use.
void GXUtils::releaseCcpArray(std::unique_ptr<GXPointList>& list) { list.reset(); }
