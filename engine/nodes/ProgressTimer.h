#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

namespace eng {

// Shows part of a sprite by a percentage (0..100).
//   Radial  a pie wedge around the midpoint, growing clockwise from twelve o'clock
//           (counter-clockwise when reversed).
//   Bar     a rectangle around the midpoint that grows along the axes whose bar change rate is 1;
//           an axis with rate 0 is always shown in full. Midpoint (0, y) grows from the left edge,
//           (1, y) from the right; reversing mirrors the midpoint.
// The midpoint and rates are fractions of the sprite. The sprite is drawn in this node's space
// (its own position is ignored); its texture, colour and blend are used as they are.
class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    static ProgressTimer* create(Sprite* sprite);   // null + log without a sprite

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return m_sprite.get(); }
    void setType(Type type);
    Type getType() const { return m_type; }
    void setPercentage(float percentage);           // clamped to 0..100
    float getPercentage() const { return m_percentage; }
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return m_barChangeRate; }
    void setReverseDirection(bool reverse);
    bool isReverseDirection() const { return m_reverse; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    ProgressTimer() = default;

private:
    // The shown area as a polygon in fractions of the sprite (x right, y up), as a fan from its
    // first point.
    std::vector<Vec2> radialPolygon() const;
    std::vector<Vec2> barPolygon() const;
    Vertex vertexAt(const Vec2& fraction) const;   // interpolated from the sprite's quad
    void updateVertices();                          // the shown polygon as a triangle fan

    RefPtr<Sprite> m_sprite;
    Type m_type = Type::Radial;
    float m_percentage = 0.0f;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1.0f, 1.0f};
    bool m_reverse = false;
    std::vector<Vertex> m_vertices;
    std::vector<uint16_t> m_indices;
};

}  // namespace eng
