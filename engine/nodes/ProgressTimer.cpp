/*
 * Draws the part of a sprite that a percentage reveals, as a wedge or as a bar. The shape is first
 * worked out as a polygon in fractions of the sprite, by radialPolygon or barPolygon, without
 * regard to its size or texture. vertexAt then maps these points onto the sprite's quad, and
 * updateVertices joins them into a triangle fan. The setters just store values, clamping the
 * numeric ones, because draw rebuilds the geometry from the current state.
 */
#include "engine/nodes/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {

constexpr float kTwoPi = 2.0f * kPi;

// Angle of `direction` measured from straight up, clockwise (or counter-clockwise), in 0..2pi.
float sweepAngle(const Vec2& direction, bool counterClockwise) {
    // The arguments are swapped from the usual y, x so that 0 points up and angles grow clockwise.
    // Direction (1, 0) gives a quarter turn, or three quarters when counter-clockwise, where x is
    // negated.
    float angle = std::atan2(counterClockwise ? -direction.x : direction.x, direction.y);
    return angle < 0.0f ? angle + kTwoPi : angle;
}

// Where a ray from `from` (inside the unit square) leaves the square.
Vec2 exitPoint(const Vec2& from, const Vec2& direction) {
    // Takes the nearest of the sides the ray heads for. From (0.5, 0.5) along (1, 0) the right
    // side is 0.5 away, giving (1, 0.5). Components close to zero are skipped, as dividing by them
    // would be meaningless.
    float t = 1e9f;
    if (direction.x > 1e-6f) t = std::min(t, (1.0f - from.x) / direction.x);
    if (direction.x < -1e-6f) t = std::min(t, -from.x / direction.x);
    if (direction.y > 1e-6f) t = std::min(t, (1.0f - from.y) / direction.y);
    if (direction.y < -1e-6f) t = std::min(t, -from.y / direction.y);
    return from + direction * t;
}

Vec2 lerpVec(const Vec2& a, const Vec2& b, float t) { return a + (b - a) * t; }

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    if (!sprite) {
        engineLog("ProgressTimer", "needs a sprite");
        return nullptr;
    }
    auto* timer = new ProgressTimer();
    timer->init();
    timer->setAnchorPoint(Vec2(0.5f, 0.5f));
    timer->setSprite(sprite);
    timer->autorelease();
    return timer;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    m_sprite = sprite;
    // The size is copied once, so resizing the sprite afterwards needs another call to keep the
    // node's content size in step.
    setContentSize(sprite ? sprite->getContentSize() : Size::ZERO);
}

void ProgressTimer::setType(Type type) {
    m_type = type;
}

void ProgressTimer::setPercentage(float percentage) {
    m_percentage = clampf(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    m_midpoint = Vec2(clampf(midpoint.x, 0.0f, 1.0f), clampf(midpoint.y, 0.0f, 1.0f));
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    m_barChangeRate = Vec2(clampf(rate.x, 0.0f, 1.0f), clampf(rate.y, 0.0f, 1.0f));
}

void ProgressTimer::setReverseDirection(bool reverse) {
    m_reverse = reverse;
}

// With the midpoint in the centre and 25 percent, the sweep is a quarter turn and passes the
// corner (1, 1), so the polygon is (0.5, 0.5), (0.5, 1), (1, 1), (1, 0.5).
std::vector<Vec2> ProgressTimer::radialPolygon() const {
    float sweep = m_percentage / 100.0f * kTwoPi;
    auto direction = [this](float angle) {
        // Mirrors x when reversed, matching sweepAngle, so corners and end points are measured the
        // same way round.
        return Vec2(m_reverse ? -std::sin(angle) : std::sin(angle), std::cos(angle));
    };
    // The centre, the start on the edge, the corners passed on the way, and the end.
    std::vector<std::pair<float, Vec2>> corners;
    for (const Vec2& corner : {Vec2(0, 0), Vec2(1, 0), Vec2(0, 1), Vec2(1, 1)}) {
        Vec2 offset = corner - m_midpoint;
        // A corner lying on the midpoint has no direction to measure.
        if (offset.lengthSquared() < 1e-12f) continue;
        float angle = sweepAngle(offset, m_reverse);
        // Both comparisons are strict because a corner exactly at the start or the end is already
        // supplied by exitPoint.
        if (angle > 0.0f && angle < sweep) corners.emplace_back(angle, corner);
    }
    // The corners were visited in a fixed order; the outline needs them in the order the sweep
    // passes them.
    std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Vec2> polygon{m_midpoint, exitPoint(m_midpoint, direction(0.0f))};
    for (const auto& corner : corners) polygon.push_back(corner.second);
    polygon.push_back(exitPoint(m_midpoint, direction(sweep)));
    return polygon;
}

std::vector<Vec2> ProgressTimer::barPolygon() const {
    float alpha = m_percentage / 100.0f;
    Vec2 mid = m_reverse ? Vec2(1.0f, 1.0f) - m_midpoint : m_midpoint;
    Vec2 low, high;
    for (int axis = 0; axis < 2; ++axis) {
        float rate = axis == 0 ? m_barChangeRate.x : m_barChangeRate.y;
        float centre = axis == 0 ? mid.x : mid.y;
        // Rate 1 shows the plain percentage and rate 0 the full length; between them the two mix,
        // so rate 0.5 at 50 percent shows 0.75.
        float extent = (1.0f - rate) + alpha * rate;
        // The shown span is centred on the midpoint, pushed back inside 0..1 at the edges.
        float from = clampf(centre - extent * 0.5f, 0.0f, 1.0f - extent);
        (axis == 0 ? low.x : low.y) = from;
        (axis == 0 ? high.x : high.y) = from + extent;
    }
    return {low, Vec2(high.x, low.y), high, Vec2(low.x, high.y)};
}

// Interpolates along the bottom and top edges by x, then between them by y. Position and texture
// coordinates use the same fractions, so the picture is cut rather than squeezed. The sprite must
// be set, which updateVertices checks first.
Vertex ProgressTimer::vertexAt(const Vec2& f) const {
    const Quad& q = m_sprite->getQuad();
    auto position = [](const Vertex& v) { return Vec2(v.x, v.y); };
    auto uv = [](const Vertex& v) { return Vec2(v.u, v.v); };
    Vec2 p = lerpVec(lerpVec(position(q.bl), position(q.br), f.x), lerpVec(position(q.tl), position(q.tr), f.x), f.y);
    Vec2 t = lerpVec(lerpVec(uv(q.bl), uv(q.br), f.x), lerpVec(uv(q.tl), uv(q.tr), f.x), f.y);
    // The bottom left colour serves for the whole shape, so the quad is taken to have one colour.
    return Vertex{p.x, p.y, 0.0f, q.bl.color, t.x, t.y};
}

void ProgressTimer::updateVertices() {
    m_vertices.clear();
    m_indices.clear();
    // Returning with both lists cleared is how draw learns that there is nothing to show.
    if (!m_sprite || !m_sprite->getTexture() || m_percentage <= 0.0f) return;
    std::vector<Vec2> polygon = m_type == Type::Radial ? radialPolygon() : barPolygon();
    for (const Vec2& point : polygon) m_vertices.push_back(vertexAt(point));
    // Four points give the triangles 0, 1, 2 and 0, 2, 3. Radial polygons begin with the midpoint,
    // from which the whole wedge is visible, so the fan holds even past half a turn, where the
    // shape is no longer convex.
    for (size_t i = 1; i + 1 < polygon.size(); ++i) {
        m_indices.insert(m_indices.end(), {0, static_cast<uint16_t>(i), static_cast<uint16_t>(i + 1)});
    }
}

void ProgressTimer::draw(Renderer* renderer, const Mat4& transform, uint32_t /*flags*/) {
    updateVertices();   // cheap, and follows any change of the sprite
    if (m_vertices.empty()) return;
    TrianglesCommand command;
    command.globalZ = m_globalZOrder;
    // The sprite is known to exist here, since vertices are built only when it has a texture.
    command.texture = m_sprite->getTexture();
    command.programState = m_sprite->getProgramState();
    command.program = m_sprite->getGLProgram();
    command.blend = m_sprite->getBlendFunc();
    command.vertices = m_vertices.data();
    command.vertexCount = m_vertices.size();
    command.indices = m_indices.data();
    command.indexCount = m_indices.size();
    command.transform = &transform;
    renderer->addCommand(command);
}

}  // namespace eng
