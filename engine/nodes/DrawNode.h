#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/BlendFunc.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

namespace eng {

// Filled shapes in the node's own space, kept until clear() and drawn as one TrianglesCommand
// with the position-colour program. Colours are straight (not premultiplied) and are multiplied
// by the node's displayed opacity when drawn. Polygons must be convex. At most 65535 vertices:
// a shape that would pass that is dropped with a log line.
class DrawNode : public Node {
public:
    static DrawNode* create();

    void drawDot(const Vec2& center, float radius, const Color4F& color);
    void drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color);  // round ends
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color) { drawSegment(from, to, 0.5f, color); }
    // Fills the polygon and, when borderWidth > 0, strokes its edges with that width (centred on them).
    void drawPolygon(const Vec2* vertices, size_t count, const Color4F& fillColor, float borderWidth,
                     const Color4F& borderColor);
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    void drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color);  // a 1-point outline
    void clear();

    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }
    size_t getVertexCount() const { return m_vertices.size(); }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    DrawNode() = default;

private:
    bool reserve(size_t vertices);                       // false when the shape would not fit
    void addFan(const std::vector<Vec2>& outline, const Color4F& color);  // a convex outline, filled
    void addQuad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Color4F& color);

    std::vector<Vertex> m_vertices;
    std::vector<uint16_t> m_indices;
    std::vector<Vertex> m_drawVertices;                  // with the opacity applied, per draw
    BlendFunc m_blend = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace eng
