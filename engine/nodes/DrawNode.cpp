/*
 * Turns dots, segments, polygons and rectangles into one indexed triangle list that stays in the
 * node until it is cleared. Every shape becomes a convex outline that addFan() triangulates, after
 * reserve() has checked that its vertices still fit. Stored colours stay straight; draw() copies
 * the vertices, premultiplies the copy with the current opacity and hands one command to the
 * renderer. Vertices and indices must grow and be cleared together, because the indices are
 * positions in the vertex list.
 */
#include "engine/nodes/DrawNode.h"

#include <cmath>
#include <new>

#include "engine/base/Log.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrianglesCommand.h"

namespace eng {

namespace {

// Used for a circle of any radius, giving steps of 11.25 degrees. Keep it even: drawSegment()
// spends half of it on each round end.
constexpr int kCircleSegments = 32;

// Clamping comes before scaling, so a component outside 0..1 saturates instead of wrapping in the
// byte; 0.5 becomes 127.5 and rounds to 128.
Color4B toBytes(const Color4F& c) {
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(clampf(v, 0.0f, 1.0f) * 255.0f)); };
    return Color4B(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

}  // namespace

DrawNode* DrawNode::create() {
    auto* node = new (std::nothrow) DrawNode();
    if (node && node->init()) {
        node->autorelease();
        return node;
    }
    // Reached with null or with a node whose init() failed; it was never autoreleased, so it is
    // deleted directly.
    delete node;
    return nullptr;
}

// Only checks the limit and allocates nothing. Callers ask before adding their first vertex, so a
// refused outline leaves no partial data behind.
bool DrawNode::reserve(size_t vertices) {
    if (m_vertices.size() + vertices <= Renderer::kMaxBatchVertices) return true;
    engineLog("DrawNode", "more than " + std::to_string(Renderer::kMaxBatchVertices) + " vertices; shape dropped");
    return false;
}

// An outline of n points adds n vertices and n - 2 triangles, all sharing the first point. A quad
// whose first vertex is number 10 gives the indices 10, 11, 12 and 10, 12, 13. Fewer than three
// points add nothing, without a log line.
void DrawNode::addFan(const std::vector<Vec2>& outline, const Color4F& color) {
    if (outline.size() < 3 || !reserve(outline.size())) return;
    Color4B bytes = toBytes(color);
    auto first = static_cast<uint16_t>(m_vertices.size());
    for (const Vec2& p : outline) {
        Vertex v;
        v.x = p.x;
        v.y = p.y;
        v.color = bytes;
        m_vertices.push_back(v);
    }
    for (size_t i = 1; i + 1 < outline.size(); ++i) {
        m_indices.push_back(first);
        m_indices.push_back(static_cast<uint16_t>(first + i));
        m_indices.push_back(static_cast<uint16_t>(first + i + 1));
    }
}

// The corners must follow each other around the quad, since the fan is split along the diagonal
// from a to c.
void DrawNode::addQuad(const Vec2& a, const Vec2& b, const Vec2& c, const Vec2& d, const Color4F& color) {
    addFan({a, b, c, d}, color);
}

void DrawNode::drawDot(const Vec2& center, float radius, const Color4F& color) {
    std::vector<Vec2> outline;
    outline.reserve(kCircleSegments);
    // Stops one step short of the full turn, at 348.75 degrees: the fan already joins the last
    // point to the first, and repeating it would add an empty triangle.
    for (int i = 0; i < kCircleSegments; ++i) {
        float angle = 2.0f * kPi * static_cast<float>(i) / kCircleSegments;
        outline.push_back(center + Vec2::forAngle(angle) * radius);
    }
    addFan(outline, color);
}

void DrawNode::drawSegment(const Vec2& from, const Vec2& to, float radius, const Color4F& color) {
    Vec2 along = to - from;
    // Equal end points have no direction to turn the half circles by, so the segment shrinks to a
    // dot.
    if (along.lengthSquared() == 0.0f) {
        drawDot(from, radius, color);
        return;
    }
    // One convex outline: a half circle around `to`, then one around `from` (no overlap to blend twice).
    float heading = along.getAngle();
    std::vector<Vec2> outline;
    const int half = kCircleSegments / 2;
    outline.reserve(2 * (half + 1));
    // Both ends of each arc are included, which makes 17 points per arc and 34 in all; the
    // straight sides arise where one arc's last point meets the other's first. For a heading of 0
    // this arc runs from -90 to 90 degrees and the next from 90 to 270.
    for (int i = 0; i <= half; ++i) {
        float angle = heading - kPi / 2.0f + kPi * static_cast<float>(i) / half;
        outline.push_back(to + Vec2::forAngle(angle) * radius);
    }
    for (int i = 0; i <= half; ++i) {
        float angle = heading + kPi / 2.0f + kPi * static_cast<float>(i) / half;
        outline.push_back(from + Vec2::forAngle(angle) * radius);
    }
    addFan(outline, color);
}

void DrawNode::drawPolygon(const Vec2* vertices, size_t count, const Color4F& fillColor, float borderWidth,
                           const Color4F& borderColor) {
    if (!vertices || count < 3) return;
    // A fill with zero alpha is skipped, so a pure outline spends no vertices on it.
    if (fillColor.a > 0.0f) addFan(std::vector<Vec2>(vertices, vertices + count), fillColor);
    if (borderWidth <= 0.0f) return;
    float half = borderWidth * 0.5f;
    for (size_t i = 0; i < count; ++i) {
        const Vec2& a = vertices[i];
        // The modulo joins the last corner back to the first.
        const Vec2& b = vertices[(i + 1) % count];
        Vec2 direction = (b - a).getNormalized();
        // The edge turned by 90 degrees and scaled to half the width: from (0,0) to (10,0) with
        // width 2 it is (0,1), so the quad spans y from -1 to 1.
        Vec2 normal(-direction.y * half, direction.x * half);
        addQuad(a - normal, b - normal, b + normal, a + normal, borderColor);
    }
}

void DrawNode::drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    addQuad(origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y), color);
}

void DrawNode::drawRect(const Vec2& origin, const Vec2& destination, const Color4F& color) {
    const Vec2 corners[4] = {origin, Vec2(destination.x, origin.y), destination, Vec2(origin.x, destination.y)};
    // The transparent fill leaves only the border: four edge quads, 16 vertices.
    drawPolygon(corners, 4, Color4F::TRANSPARENT_BLACK, 1.0f, color);
}

void DrawNode::clear() {
    m_vertices.clear();
    m_indices.clear();
}

void DrawNode::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    if (!renderer || m_indices.empty()) return;
    // Premultiply here, so opacity changes need no rebuild of the shapes.
    m_drawVertices = m_vertices;
    float opacity = m_displayedOpacity / 255.0f;
    for (Vertex& v : m_drawVertices) {
        // Straight alpha times node opacity, as a 0..1 factor for the colour bytes. Alpha 128 at
        // opacity 128 gives about 0.252, so red 255 and the alpha byte both end up as 64.
        float alpha = v.color.a / 255.0f * opacity;
        v.color.r = static_cast<uint8_t>(std::lround(v.color.r * alpha));
        v.color.g = static_cast<uint8_t>(std::lround(v.color.g * alpha));
        v.color.b = static_cast<uint8_t>(std::lround(v.color.b * alpha));
        v.color.a = static_cast<uint8_t>(std::lround(alpha * 255.0f));
    }
    TrianglesCommand command;
    command.globalZ = m_globalZOrder;
    command.program = GLProgramCache::getInstance()->getProgram(GLProgramCache::kPositionColor);
    command.blend = m_blend;
    // The command holds pointers into the node's own buffers and to the caller's matrix; nothing
    // is copied at this point.
    command.vertices = m_drawVertices.data();
    command.vertexCount = m_drawVertices.size();
    command.indices = m_indices.data();
    command.indexCount = m_indices.size();
    command.transform = &transform;
    renderer->addCommand(command);
}

}  // namespace eng
