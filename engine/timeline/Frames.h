#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/timeline/Frame.h"

namespace eng {

// The keyframe kinds that set one property of their node. The ones with a number, a point or a
// colour tween towards the next keyframe; visibility, z order, texture and events jump.

class VisibleFrame : public Frame {
public:
    static VisibleFrame* create();
    Frame* clone() const override;
    void setVisible(bool visible) { m_visible = visible; }
    bool isVisible() const { return m_visible; }

protected:
    void onEnter(int currentFrame) override;

private:
    bool m_visible = true;
};

// A point property: position, scale (x, y) or anchor point.
class PointFrame : public Frame {
public:
    void setPoint(const Vec2& point) { m_point = point; }
    const Vec2& getPoint() const { return m_point; }

protected:
    enum class Property { Position, Scale, AnchorPoint, RotationSkew };
    explicit PointFrame(Property property) : m_property(property) {}
    void onEnter(int currentFrame) override;
    void applyTweened(float t) override;

private:
    void show(const Vec2& point);

    Property m_property;
    Vec2 m_point;
};

class PositionFrame : public PointFrame {
public:
    static PositionFrame* create();
    Frame* clone() const override {
        return cloneAs(*this, [this](PointFrame& copy) { copy.setPoint(getPoint()); });
    }
    void setPosition(const Vec2& position) { setPoint(position); }
    const Vec2& getPosition() const { return getPoint(); }

protected:
    PositionFrame() : PointFrame(Property::Position) {}
};

class ScaleFrame : public PointFrame {
public:
    static ScaleFrame* create();
    Frame* clone() const override {
        return cloneAs(*this, [this](PointFrame& copy) { copy.setPoint(getPoint()); });
    }

protected:
    ScaleFrame() : PointFrame(Property::Scale) {}
};

class AnchorPointFrame : public PointFrame {
public:
    static AnchorPointFrame* create();
    Frame* clone() const override {
        return cloneAs(*this, [this](PointFrame& copy) { copy.setPoint(getPoint()); });
    }

protected:
    AnchorPointFrame() : PointFrame(Property::AnchorPoint) {}
};

// x: the rotation skew X, y: the rotation skew Y (see RotationSkew.h).
class RotationSkewFrame : public PointFrame {
public:
    static RotationSkewFrame* create();
    Frame* clone() const override {
        return cloneAs(*this, [this](PointFrame& copy) { copy.setPoint(getPoint()); });
    }

protected:
    RotationSkewFrame() : PointFrame(Property::RotationSkew) {}
};

class ColorFrame : public Frame {
public:
    static ColorFrame* create();
    Frame* clone() const override;
    void setColor(const Color3B& color) { m_color = color; }
    const Color3B& getColor() const { return m_color; }

protected:
    void onEnter(int currentFrame) override;
    void applyTweened(float t) override;

private:
    Color3B m_color;
};

class AlphaFrame : public Frame {
public:
    static AlphaFrame* create();
    Frame* clone() const override;
    void setAlpha(uint8_t alpha) { m_alpha = alpha; }
    uint8_t getAlpha() const { return m_alpha; }

protected:
    void onEnter(int currentFrame) override;
    void applyTweened(float t) override;

private:
    uint8_t m_alpha = 255;
};

class ZOrderFrame : public Frame {
public:
    static ZOrderFrame* create();
    Frame* clone() const override;
    void setZOrder(int z) { m_zOrder = z; }
    int getZOrder() const { return m_zOrder; }

protected:
    void onEnter(int currentFrame) override;

private:
    int m_zOrder = 0;
};

// Shows a picture on a sprite node: a file (through the texture cache) or a sprite-frame name.
class TextureFrame : public Frame {
public:
    static TextureFrame* create();
    Frame* clone() const override;
    void setTextureName(const std::string& name, bool spriteFrame);
    const std::string& getTextureName() const { return m_textureName; }
    bool isSpriteFrame() const { return m_spriteFrame; }

protected:
    void onEnter(int currentFrame) override;

private:
    std::string m_textureName;
    bool m_spriteFrame = false;
};

// Hands its event name to the action's frame-event callback when a play reaches it.
class EventFrame : public Frame {
public:
    static EventFrame* create();
    Frame* clone() const override;
    void setEvent(const std::string& event) { m_event = event; }
    const std::string& getEvent() const { return m_event; }

protected:
    void onEnter(int currentFrame) override;

private:
    std::string m_event;
};

}  // namespace eng
