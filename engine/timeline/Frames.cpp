/*
 * Applies keyframe values to the node a frame belongs to. Entering a keyframe sets its own value
 * through onEnter; for points, colours and alpha, applyTweened then mixes that value with the one
 * in the next keyframe and sets the result on the same node. Visibility, z order, texture and
 * events act only on entering. The node, the next keyframe and the frame index come from the Frame
 * base, so they must be set before a frame is entered or tweened.
 */
#include "engine/timeline/Frames.h"

#include <cmath>
#include <new>

#include "engine/nodes/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/timeline/ActionTimeline.h"
#include "engine/timeline/RotationSkew.h"

namespace eng {

namespace {

// Passes on the null that a failed nothrow new gives, so create returns either an autoreleased
// frame or null.
template <typename T>
T* autoreleased(T* frame) {
    if (frame) frame->autorelease();
    return frame;
}

float lerp(float from, float to, float t) { return from + (to - from) * t; }

// Rounds to the nearest step, so 0 to 255 at 0.5 gives 127.5 and then 128. The clamp is needed
// because back and elastic curves can push t outside 0..1: 0 to 200 at 1.5 is 300, which would not
// fit the byte and becomes 255.
uint8_t lerpByte(uint8_t from, uint8_t to, float t) {
    float value = std::round(lerp(from, to, t));
    return static_cast<uint8_t>(value < 0.0f ? 0.0f : value > 255.0f ? 255.0f : value);
}

}  // namespace

// ---- visibility ----

VisibleFrame* VisibleFrame::create() { return autoreleased(new (std::nothrow) VisibleFrame()); }
// The lambda copies the field this class adds; a field added later must be copied there too.
Frame* VisibleFrame::clone() const {
    return cloneAs(*this, [this](VisibleFrame& copy) { copy.m_visible = m_visible; });
}
void VisibleFrame::onEnter(int) { m_node->setVisible(m_visible); }

// ---- points ----

PositionFrame* PositionFrame::create() { return autoreleased(new (std::nothrow) PositionFrame()); }
ScaleFrame* ScaleFrame::create() { return autoreleased(new (std::nothrow) ScaleFrame()); }
AnchorPointFrame* AnchorPointFrame::create() { return autoreleased(new (std::nothrow) AnchorPointFrame()); }
RotationSkewFrame* RotationSkewFrame::create() { return autoreleased(new (std::nothrow) RotationSkewFrame()); }

void PointFrame::onEnter(int) { show(m_point); }

void PointFrame::applyTweened(float t) {
    // The cast is unchecked, so the keyframe after this one must be a point frame as well. From
    // (0, 0) to (100, 50) at 0.25 the node gets (25, 12.5).
    const Vec2& to = static_cast<PointFrame*>(m_next)->m_point;
    show(Vec2(lerp(m_point.x, to.x, t), lerp(m_point.y, to.y, t)));
}

void PointFrame::show(const Vec2& point) {
    switch (m_property) {
        case Property::Position:
            m_node->setPosition(point);
            break;
        case Property::Scale:
            m_node->setScale(point.x, point.y);
            break;
        case Property::AnchorPoint:
            m_node->setAnchorPoint(point);
            break;
        case Property::RotationSkew:
            applyRotationSkew(m_node, point.x, point.y);
            break;
    }
}

// ---- colour and alpha ----

ColorFrame* ColorFrame::create() { return autoreleased(new (std::nothrow) ColorFrame()); }
Frame* ColorFrame::clone() const {
    return cloneAs(*this, [this](ColorFrame& copy) { copy.m_color = m_color; });
}
void ColorFrame::onEnter(int) { m_node->setColor(m_color); }

void ColorFrame::applyTweened(float t) {
    // Mixes the three channels separately and relies on the next keyframe being a ColorFrame.
    const Color3B& to = static_cast<ColorFrame*>(m_next)->m_color;
    m_node->setColor(Color3B(lerpByte(m_color.r, to.r, t), lerpByte(m_color.g, to.g, t), lerpByte(m_color.b, to.b, t)));
}

AlphaFrame* AlphaFrame::create() { return autoreleased(new (std::nothrow) AlphaFrame()); }
Frame* AlphaFrame::clone() const {
    return cloneAs(*this, [this](AlphaFrame& copy) { copy.m_alpha = m_alpha; });
}
void AlphaFrame::onEnter(int) { m_node->setOpacity(m_alpha); }

void AlphaFrame::applyTweened(float t) {
    m_node->setOpacity(lerpByte(m_alpha, static_cast<AlphaFrame*>(m_next)->m_alpha, t));
}

// ---- z order ----

ZOrderFrame* ZOrderFrame::create() { return autoreleased(new (std::nothrow) ZOrderFrame()); }
Frame* ZOrderFrame::clone() const {
    return cloneAs(*this, [this](ZOrderFrame& copy) { copy.m_zOrder = m_zOrder; });
}
void ZOrderFrame::onEnter(int) { m_node->setLocalZOrder(m_zOrder); }

// ---- texture ----

TextureFrame* TextureFrame::create() { return autoreleased(new (std::nothrow) TextureFrame()); }
Frame* TextureFrame::clone() const {
    // Name and flag are copied together because the flag decides how the name is looked up.
    return cloneAs(*this, [this](TextureFrame& copy) { copy.setTextureName(m_textureName, m_spriteFrame); });
}

void TextureFrame::setTextureName(const std::string& name, bool spriteFrame) {
    m_textureName = name;
    m_spriteFrame = spriteFrame;
}

void TextureFrame::onEnter(int) {
    auto* sprite = dynamic_cast<Sprite*>(m_node);
    // A node that is not a sprite, or an empty name, leaves the current picture in place.
    if (!sprite || m_textureName.empty()) return;
    if (m_spriteFrame) {
        sprite->setSpriteFrame(m_textureName);
        return;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(m_textureName);  // logs when missing
    if (!texture) return;
    sprite->setTexture(texture);
    // The rect is set to the whole texture, so a picture of another size is not cut to the
    // previous one's rect.
    sprite->setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
}

// ---- events ----

EventFrame* EventFrame::create() { return autoreleased(new (std::nothrow) EventFrame()); }
Frame* EventFrame::clone() const {
    return cloneAs(*this, [this](EventFrame& copy) { copy.m_event = m_event; });
}

// With a play started at 10, a step to frame 14 raises an event at 12 but not one at 5. The upper
// bound matters when a track shows its first keyframe early: an event at 20 entered at frame 5
// stays silent.
void EventFrame::onEnter(int currentFrame) {
    ActionTimeline* action = getActionTimeline();
    // Only a playhead moving through the keyframe during a play raises the event.
    if (action && action->isPlaying() && m_frameIndex >= action->getStartFrame() && m_frameIndex <= currentFrame) {
        action->emitFrameEvent(this);
    }
}

}  // namespace eng
