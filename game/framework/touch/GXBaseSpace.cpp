// GXBase: conversions between the spaces of nodes, following another node, and cloning.

#include "engine/nodes/LayerColor.h"
#include "engine/nodes/LayerGradient.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"
#include "game/framework/touch/GXBase.h"
#include "game/platform/GXLog.h"
#include "game/platform/GXUtils.h"

namespace {

// The node's position in world space: its parent converts it; a root is its own world.
eng::Vec2 worldPositionOf(const eng::Node* node) {
    const eng::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// Divides axis by axis with no check for zero, so callers need a divisor whose scale is non-zero
// on both axes.
eng::Vec2 divided(const eng::Vec2& a, const eng::Vec2& b) { return eng::Vec2(a.x / b.x, a.y / b.y); }

}  // namespace

// ---- coordinates ----

eng::Vec2 GXBase::getPositionWorld() const { return worldPositionOf(nodeInstance()); }

// Inverse of getPositionWorld: the world point is turned into the parent's space, because a node
// stores its position relative to its parent. Under an unscaled, unrotated parent whose origin is
// at (100, 50), the world point (130, 70) is stored as (30, 20). A node without a parent is left
// where it is.
void GXBase::setPositionWorld(const eng::Vec2& world) {
    eng::Node* node = nodeInstance();
    if (eng::Node* parent = node->getParent()) node->setPosition(parent->convertToNodeSpace(world));
}

// Goes through world space, so the two nodes need no common parent other than the scene. A null
// node means world space itself.
eng::Vec2 GXBase::getPositionInNode(const eng::Node* node) const {
    const eng::Vec2 world = getPositionWorld();
    return node ? node->convertToNodeSpace(world) : world;
}

// The opposite direction to getPositionInNode: the position this node would need, in its own
// parent's space, to lie exactly on the given node. Null gives the current position, so assigning
// the result then changes nothing.
eng::Vec2 GXBase::getPositionFromNode(const eng::Node* node) const {
    if (!node) return nodeInstance()->getPosition();
    const eng::Vec2 world = worldPositionOf(node);
    const eng::Node* parent = nodeInstance()->getParent();
    return parent ? parent->convertToNodeSpace(world) : world;
}

// A node without a parent is ignored here, although getPositionFromNode accepts one and takes its
// position as a world position.
void GXBase::setPositionFromNode(const eng::Node* node) {
    if (node && node->getParent()) setPositionWorld(worldPositionOf(node));
}

// The local scale that would make this node look as large as the given one. Scales multiply down
// the tree, so the parent's share is divided out: a node with world scale 3 and a parent with
// world scale 1.5 give 2.
eng::Vec2 GXBase::getScaleFromNode(const eng::Node* node) const {
    return divided(GXUtils::getNodeToWorldScale(node), GXUtils::getNodeToWorldScale(nodeInstance()->getParent()));
}

// The local scale this node would need as a child of the given node to keep its size on screen.
// With a world scale of 2 here and 4 there, the result is 0.5. cloneToNode relies on this.
eng::Vec2 GXBase::getScaleInNode(const eng::Node* node) const {
    return divided(GXUtils::getNodeToWorldScale(nodeInstance()), GXUtils::getNodeToWorldScale(node));
}

// Rotations add up along the tree where scales multiply, so the parent's share is subtracted: 90
// degrees for the node and 30 for the parent give 60. The result is not brought back into 0 to
// 360.
float GXBase::getRotationFromNode(const eng::Node* node) const {
    return GXUtils::getNodeToWorldRotation(node) - GXUtils::getNodeToWorldRotation(nodeInstance()->getParent());
}

// The rotation that keeps this node's look when it is placed under the given node, the counterpart
// of getScaleInNode.
float GXBase::getRotationInNode(const eng::Node* node) const {
    return GXUtils::getNodeToWorldRotation(nodeInstance()) - GXUtils::getNodeToWorldRotation(node);
}

// Same difference as getRotationFromNode, kept separately for the two axes; update() takes its x
// part.
eng::Vec2 GXBase::getRotationFromNodeXY(const eng::Node* node) const {
    return GXUtils::getNodeToWorldRotationXY(node) - GXUtils::getNodeToWorldRotationXY(nodeInstance()->getParent());
}

eng::Vec2 GXBase::getRotationInNodeXY(const eng::Node* node) const {
    return GXUtils::getNodeToWorldRotationXY(nodeInstance()) - GXUtils::getNodeToWorldRotationXY(node);
}

// ---- following ----

void GXBase::followNode(eng::Node* node, const eng::Vec2& offset, bool followScale, bool followRotation) {
    eng::Scheduler* scheduler = eng::Director::getInstance()->getScheduler();
    if (node) {
        // Registered only when nothing is being followed yet. Switching from one followed node to
        // another keeps the running registration and just replaces the target and options below.
        if (!m_followNode) scheduler->scheduleUpdate(this, 0, false, [this](float dt) { update(dt); });
        m_followOffset = offset;
        m_followScale = followScale;
        m_followRotation = followRotation;
    } else if (m_followNode) {
        scheduler->unscheduleUpdate(this);
    }
    // Assigned last, because both branches above read the old value to tell whether an update is
    // already scheduled.
    m_followNode = node;
}

void GXBase::update(float) {
    eng::Node* self = nodeInstance();
    // While either node is off the running scene the step is skipped but the schedule stays, so
    // following resumes by itself once both are running again.
    if (!m_followNode || !m_followNode->isRunning() || !self->isRunning()) return;
    // The offset is added after the conversion, so it is measured in the space of this node's
    // parent and is not turned or scaled with the followed node.
    const eng::Vec2 position = getPositionFromNode(m_followNode) + m_followOffset;
    // The setters are called only on a real change, which spares a resting node needless transform
    // updates on every frame.
    if (position != self->getPosition()) self->setPosition(position);
    if (m_followScale) {
        const eng::Vec2 scale = getScaleFromNode(m_followNode);
        if (scale.x != self->getScaleX() || scale.y != self->getScaleY()) self->setScale(scale.x, scale.y);
    }
    if (m_followRotation) {
        // Nodes rotate alike about both axes, so the X sum is the rotation.
        const eng::Vec2 rotation = getRotationFromNodeXY(m_followNode);
        if (rotation.x != self->getRotation()) self->setRotation(rotation.x);
    }
}

// ---- cloning ----

GXBase* GXBase::cloneToNode(eng::Node* parent, int zOrder, bool copyTouch, bool cloneChildren) {
    if (!parent) {
        gxLog("cloneToNode", "parent is null");
        return nullptr;
    }
    // The clone starts with the source's local values, which are only right under the source's
    // parent. Position, rotation and scale are therefore replaced below with values relative to
    // the new parent, so that the copy appears where the source is. They are computed from the
    // source, since the copy has no place in the tree yet.
    GXBase* copy = clone(copyTouch, cloneChildren);
    if (!copy) return nullptr;
    eng::Node* node = copy->nodeInstance();
    node->setPosition(getPositionInNode(parent));
    node->setRotation(getRotationInNode(parent));
    const eng::Vec2 scale = getScaleInNode(parent);
    node->setScale(scale.x, scale.y);
    // kZOrderOfSource is a marker rather than a real order: it asks for the source's own local
    // z-order.
    parent->addChild(node, zOrder == kZOrderOfSource ? nodeInstance()->getLocalZOrder() : zOrder);
    return copy;
}

// The order of the steps matters. Callbacks go first because their setters derive flags, the flags
// are then overwritten with the source's, and the selected state comes after the suffix it may
// need. Without copyTouch the target still receives the transform, the custom touch rect, the
// selection and the general settings at the end.
void GXBase::copyProperties(GXBase* source, GXBase* target, bool copyTouch) {
    if (!source || !target) return;
    if (copyTouch) {
        target->setOnTouchAble(source->currentCallbacks().touchAble);
        target->setOnClick(source->currentCallbacks().click);
        target->setOnDoubleClick(source->currentCallbacks().doubleClick);
        target->setOnMoveEnded(source->currentCallbacks().moveEnded);
        target->setOnTouchEnded(source->currentCallbacks().touchEnded);
        target->setOnMoving(source->currentCallbacks().moving);
        target->setOnWillMoveTo(source->currentCallbacks().willMoveTo);
    }
    eng::Node* from = source->nodeInstance();
    eng::Node* to = target->nodeInstance();
    to->setScale(from->getScaleX(), from->getScaleY());
    to->setRotation(from->getRotation());
    to->setAnchorPoint(from->getAnchorPoint());
    to->setPosition(from->getPosition());
    to->setVisible(from->isVisible());
    to->setName(from->getName());
    if (copyTouch) {
        // Stored directly: these override what the callback setters derived.
        target->m_moveAble = source->m_moveAble;
        target->m_horizontalMove = source->m_horizontalMove;
        target->m_verticalMove = source->m_verticalMove;
        target->m_clickAble = source->m_clickAble;
        target->m_touchPriority = source->m_touchPriority;
        target->m_touchSwallowsTouches = source->m_touchSwallowsTouches;
        target->m_moveEffect = source->m_moveEffect;
        target->m_clickEffect = source->m_clickEffect;
        target->m_effectColor = source->m_effectColor;
        target->m_effectOpacity = source->m_effectOpacity;
        target->m_effectColorEnabled = source->m_effectColorEnabled;
        target->m_effectOpacityEnabled = source->m_effectOpacityEnabled;
    }
    if (source->m_customizeTouchRectEnabled) {
        target->setCustomizeTouchRect(source->m_customizeTouchRect, source->m_customizeTouchRectInNode);
    }
    if (source->m_hasSelectedSuffix) {
        target->setSelectedSpriteSuffix(source->getSelectedSuffix().c_str(), source->getSelectedSuffixExtra(), false);
    }
    target->setIsSelected(source->isSelected());
    if (copyTouch) {
        target->m_zoomAble = source->m_zoomAble;
        target->m_zoomMinScale = source->m_zoomMinScale;
        target->m_zoomMaxScale = source->m_zoomMaxScale;
        target->m_rotateAble = source->m_rotateAble;
        // Set after setIsSelected above, so that carrying over the selected state cannot call the
        // handler just copied.
        target->setOnSelected(source->currentCallbacks().selected);
    }
    target->m_enabled = source->m_enabled;
    target->m_invisibleTouchAble = source->m_invisibleTouchAble;
    target->m_relativeMove = source->m_relativeMove;
    target->m_userTag = source->m_userTag;
}

namespace {

// A copy of a plain child of a known kind, or null for a kind that is not copied.
eng::Node* copyPlainNode(eng::Node* node) {
    if (auto* sprite = dynamic_cast<eng::Sprite*>(node)) {
        // The copy uses the same texture with the same rect and rotated flag, so a sprite cut from
        // a larger sheet shows the same region. A sprite without a texture becomes an empty one.
        eng::Sprite* copy = sprite->getTexture()
                                ? eng::Sprite::createWithTexture(sprite->getTexture(), sprite->getTextureRect(),
                                                                 sprite->isTextureRectRotated())
                                : eng::Sprite::create();
        if (copy) copy->setBlendFunc(sprite->getBlendFunc());
        return copy;
    }
    // Gradients have to be tested ahead of LayerColor, since a gradient that also passes for a
    // LayerColor would otherwise come back as one flat colour.
    if (auto* gradient = dynamic_cast<eng::LayerGradient*>(node)) {
        eng::LayerGradient* copy =
            eng::LayerGradient::create(eng::Color4B(gradient->getStartColor(), gradient->getStartOpacity()),
                                       eng::Color4B(gradient->getEndColor(), gradient->getEndOpacity()),
                                       gradient->getVector());
        if (copy) copy->setContentSize(gradient->getContentSize());
        return copy;
    }
    if (auto* layer = dynamic_cast<eng::LayerColor*>(node)) {
        return eng::LayerColor::create(eng::Color4B(layer->getColor(), layer->getOpacity()),
                                       layer->getContentSize().width, layer->getContentSize().height);
    }
    if (auto* scale9 = dynamic_cast<eng::Scale9Sprite*>(node)) {
        // Without a texture there is nothing to build a frame from, and the caller skips the
        // child.
        if (!scale9->getTexture()) return nullptr;
        const eng::Rect whole(eng::Vec2::ZERO, scale9->getOriginalSize());
        eng::SpriteFrame* frame = eng::SpriteFrame::createWithTexture(scale9->getTexture(), whole);
        eng::Scale9Sprite* copy = frame ? eng::Scale9Sprite::createWithSpriteFrame(frame, scale9->getCapInsets()) : nullptr;
        // The frame is built from the original size and the content size is applied afterwards, so
        // the stretching happens in the copy and the cap insets still refer to the unstretched
        // picture.
        if (copy) copy->setContentSize(scale9->getContentSize());
        return copy;
    }
    return nullptr;
}

}  // namespace

// Children with a GXBase are cloned whatever cloneChildren says, and the flag is handed on to
// their own clone. It decides here only about plain children, which are copied without their
// descendants.
void GXBase::cloneSubNodes(eng::Node* sourceNode, eng::Node* targetNode, bool copyTouch, bool cloneChildren) {
    if (!sourceNode || !targetNode) return;
    // Held by value, so that adding children or running a clone cannot disturb the loop.
    const std::vector<eng::Node*> children = sourceNode->getChildren();
    for (eng::Node* child : children) {
        if (GXBase* base = convertToGXBase(child)) {
            if (GXBase* copy = base->clone(copyTouch, cloneChildren)) {
                targetNode->addChild(copy->nodeInstance(), child->getLocalZOrder(), child->getTag());
            }
            // A GXBase child whose clone failed is dropped rather than tried again as a plain
            // node, which would lose its behaviour.
            continue;
        }
        if (!cloneChildren) continue;
        eng::Node* copy = copyPlainNode(child);
        if (!copy) continue;
        copy->setPosition(child->getPosition());
        copy->setScale(child->getScale());
        copy->setRotation(child->getRotation());
        copy->setVisible(child->isVisible());
        copy->setAnchorPoint(child->getAnchorPoint());
        targetNode->addChild(copy, child->getLocalZOrder(), child->getTag());
    }
}
