/*
 * Reports where slots and bones are, supplies the rectangles for hit testing, and moves bound
 * nodes along with the skeleton. Positions in node space are the root bone's position plus the
 * bone's own, and the world variants pass them through the node's transform. The bind functions
 * only store an entry in m_boneBindings; updateBoneBindings, run at the end of each update, does
 * the placing. Entries hold plain pointers to nodes, bones and attachments, which must stay valid
 * until the entry is removed.
 */
#include <cmath>

#include "engine/base/Geometry.h"
#include "engine/skeleton/RegionAttachment.h"
#include "game/effects/GXSkeletonAnimation.h"

// Geometry, bone bindings and the touch area of GXSkeletonAnimation.

namespace {

// Rotation and scale gathered as plain numbers instead of a matrix. This matches the real
// transform as long as rotated nodes sit under evenly scaled ancestors.
struct ChainTransform {
    float rotation = 0.0f;  // sum of the rotations of a node and its ancestors
    float scaleX = 1.0f, scaleY = 1.0f;  // products of their scales
};

// Starts with the node itself: a node turned by 30 with scale 1 under a parent turned by 15 with
// scale 2 gives rotation 45 and scale 2. Null gives the identity.
ChainTransform chainOf(const eng::Node* node) {
    ChainTransform chain;
    for (; node; node = node->getParent()) {
        chain.rotation += node->getRotation();
        chain.scaleX *= node->getScaleX();
        chain.scaleY *= node->getScaleY();
    }
    return chain;
}

}  // namespace

// ---- rectangles ----

eng::Rect GXSkeletonAnimation::getContentRectInNode() { return getSkeletonBounds(); }

eng::Size GXSkeletonAnimation::getContentScaleSize() { return getBoundingBox().size; }

eng::Rect GXSkeletonAnimation::getContentRectInWorld() {
    const eng::Rect box = getBoundingBox();
    // The bounding box is already in the parent's space, so the parent's transform takes it to the
    // world; using this node's own would apply its position twice. Without a parent the two spaces
    // are the same.
    return getParent() ? getParent()->getNodeToWorldTransform().toAffine().apply(box) : box;
}

void GXSkeletonAnimation::setTouchAbleSize(const eng::Size& size) {
    const eng::Vec2& anchor = getAnchorPoint();
    // A 100 x 50 area with anchor (0.5, 0.5) becomes (-50, -25, 100, 50), centred on the node's
    // origin.
    setCustomizeTouchRect(eng::Rect(-size.width * anchor.x, -size.height * anchor.y, size.width, size.height), true);
}

// ---- slots and bones ----

eng::Vec2 GXSkeletonAnimation::rootPosition() const {
    const eng::skel::Bone* root = getSkeleton()->getRootBone();
    // Zero without a root bone, so callers can add it unchecked.
    return root ? eng::Vec2(root->worldX, root->worldY) : eng::Vec2::ZERO;
}

eng::Vec2 GXSkeletonAnimation::getSlotAnchorPoint(const std::string& slotName) const {
    const eng::skel::Slot* slot = findSlot(slotName);
    const eng::skel::Attachment* attachment = slot ? slot->getAttachment() : nullptr;
    // Only region attachments have the offset, size and rotation needed below. Callers cannot tell
    // this zero from a real anchor in the lower left corner.
    if (!attachment || attachment->getType() != eng::skel::AttachmentType::Region) return eng::Vec2::ZERO;
    const auto& region = static_cast<const eng::skel::RegionAttachment&>(*attachment);
    const float r = eng::degreesToRadians(region.rotation);
    // The picture's point that sits on the bone's origin, as a fraction of the picture.
    const float px = -region.x * std::cos(r) - region.y * std::sin(r);
    const float py = -region.y * std::cos(r) + region.x * std::sin(r);
    // The negated offset was turned by -r into the picture's own axes. Dividing by the scaled size
    // makes it a fraction, and 0.5 is added because the offset is measured from the picture's
    // centre. Offset (10, 0) on a 100 x 50 picture gives (0.4, 0.5); with a rotation of 90 degrees
    // it gives (0.5, 0.7). Size and scale must not be 0.
    return eng::Vec2(px / (region.width * region.scaleX) + 0.5f, py / (region.height * region.scaleY) + 0.5f);
}

bool GXSkeletonAnimation::getSlotInfo(const std::string& slotName, eng::Vec2& anchor, eng::Vec2& position,
                                      eng::Size& size, float& rotation) const {
    const eng::skel::Slot* slot = findSlot(slotName);
    // The output arguments are left untouched when the slot is missing.
    if (!slot) return false;
    anchor = getSlotAnchorPoint(slotName);
    size = eng::Size::ZERO;
    if (const eng::skel::Attachment* attachment = slot->getAttachment()) {
        if (attachment->getType() == eng::skel::AttachmentType::Region) {
            const auto& region = static_cast<const eng::skel::RegionAttachment&>(*attachment);
            // The picture's unscaled size; neither the region's nor the bone's scale is applied.
            size = eng::Size(region.width, region.height);
        }
    }
    const eng::skel::Bone& bone = slot->getBone();
    // Adds this node's own position, unlike getSlotPosition: with the node at (100, 0), the root
    // at (0, 0) and the bone at (10, 20), this gives (110, 20) and getSlotPosition (10, 20). The
    // node's rotation and scale are not applied.
    position = getPosition() + rootPosition() + eng::Vec2(bone.worldX, bone.worldY);
    // The bone's own angle, without the rotation of the region or of this node.
    rotation = bone.rotation;
    return true;
}

eng::Vec2 GXSkeletonAnimation::getSlotPosition(const std::string& slotName) const {
    const eng::skel::Slot* slot = findSlot(slotName);
    if (!slot) return eng::Vec2::ZERO;
    return rootPosition() + eng::Vec2(slot->getBone().worldX, slot->getBone().worldY);
}

// A missing slot yields the world position of the node's origin, because getSlotPosition returns
// zero for it.
eng::Vec2 GXSkeletonAnimation::getSlotWorldPosition(const std::string& slot) const {
    return convertToWorldSpace(getSlotPosition(slot));
}

eng::Vec2 GXSkeletonAnimation::getBonePosition(const std::string& boneName) const {
    const eng::skel::Bone* bone = findBone(boneName);
    return bone ? rootPosition() + eng::Vec2(bone->worldX, bone->worldY) : eng::Vec2::ZERO;
}

eng::Vec2 GXSkeletonAnimation::getBoneWorldPosition(const std::string& bone) const {
    return convertToWorldSpace(getBonePosition(bone));
}

// ---- bindings ----

bool GXSkeletonAnimation::bindNodeToBone(eng::Node* node, const std::string& boneName, const eng::Vec2& offset,
                                         bool followRotation, float rotationOffset, bool followScale,
                                         float scaleFactor) {
    eng::skel::Bone* bone = findBone(boneName);
    if (!node || !bone) return false;
    // Existing entries are not looked for. A node bound twice is placed by both, and the later
    // entry decides its position.
    m_boneBindings.push_back({node, getSkeleton()->getRootBone(), bone, offset, followRotation, rotationOffset,
                              followScale, scaleFactor, nullptr});
    return true;
}

bool GXSkeletonAnimation::bindNodeToSlotAttachment(eng::Node* node, const std::string& slotName,
                                                   const std::string& attachmentName, bool followRotation,
                                                   bool followScale, const eng::Vec2& offset, float rotationOffset,
                                                   float scaleFactor) {
    eng::skel::Slot* slot = findSlot(slotName);
    if (!node || !slot) return false;
    const eng::skel::Attachment* attachment = findSlotAttachment(*slot, attachmentName);
    // The binding needs the region's offset, rotation and scale, so other attachment types are
    // refused.
    if (!attachment || attachment->getType() != eng::skel::AttachmentType::Region) return false;
    // The entry keeps following this attachment even when the slot shows another one later.
    m_boneBindings.push_back({node, getSkeleton()->getRootBone(), &slot->getBone(), offset, followRotation,
                              rotationOffset, followScale, scaleFactor,
                              static_cast<const eng::skel::RegionAttachment*>(attachment)});
    return true;
}

void GXSkeletonAnimation::removeBindNode(eng::Node* node) {
    for (auto it = m_boneBindings.begin(); it != m_boneBindings.end(); ++it) {
        if (it->node == node) {
            // Only the first entry of the node goes, so a node bound twice needs two calls.
            // Returning at once matters because erase invalidates the iterator.
            m_boneBindings.erase(it);
            return;
        }
    }
}

void GXSkeletonAnimation::updateBoneBindings() {
    if (m_boneBindings.empty()) return;
    // The same for all bindings, so it is worked out once; the parents can differ and are handled
    // in the loop.
    const ChainTransform skeletonChain = chainOf(this);
    for (const BoneBinding& b : m_boneBindings) {
        eng::Node* parent = b.node->getParent();
        // A node without a parent has no space to be placed in; it stays bound and follows again
        // once it has one.
        if (!parent) continue;
        const eng::Vec2 root(b.root->worldX, b.root->worldY);
        // The attachment's centre goes through the bone's transform and so swings around with the
        // bone, while b.offset is added afterwards along the skeleton node's axes and does not
        // turn.
        const eng::Vec2 local = b.attachment ? b.bone->localToWorld(eng::Vec2(b.attachment->x, b.attachment->y))
                                             : eng::Vec2(b.bone->worldX, b.bone->worldY);
        // Going through world space lets the bound node live anywhere in the scene, not just under
        // the skeleton.
        b.node->setPosition(parent->convertToNodeSpace(convertToWorldSpace(root + local + b.offset)));
        const ChainTransform parentChain = chainOf(parent);
        // Taking away the parent's chain leaves the angle the node itself needs. A bone at 30
        // degrees with an unturned root gives -30; if the node is a child of this skeleton, both
        // chains are equal and cancel out.
        if (b.followRotation) {
            // Skeleton angles run counter-clockwise, node angles clockwise.
            b.node->setRotation(-b.bone->getWorldRotationX() - b.root->getWorldRotationX() + b.rotationOffset -
                                (b.attachment ? b.attachment->rotation : 0.0f) + skeletonChain.rotation -
                                parentChain.rotation);
        }
        // Dividing by the parent's chain cancels what the node inherits: bone scale 2 under a
        // parent chain of 0.5, all else 1, sets 4, which shows as 2. The parent's scales must not
        // be 0. Without followScale the node keeps its own scale.
        if (b.followScale) {
            const float ax = b.attachment ? b.attachment->scaleX : 1.0f;
            const float ay = b.attachment ? b.attachment->scaleY : 1.0f;
            b.node->setScale(b.bone->getWorldScaleX() * b.root->getWorldScaleX() * ax * skeletonChain.scaleX /
                                 parentChain.scaleX * b.scaleFactor,
                             b.bone->getWorldScaleY() * b.root->getWorldScaleY() * ay * skeletonChain.scaleY /
                                 parentChain.scaleY * b.scaleFactor);
        }
    }
}
