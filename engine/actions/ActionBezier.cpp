/*
 * Moves a node along a cubic curve by setting its position on each update. startWithTarget() has
 * to run before update(), because it records where the node is and sets up the path relative to
 * that point. The absolute variant converts its points there and then shares the relative
 * variant's update().
 */
#include "engine/actions/ActionBezier.h"

#include <new>

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

namespace eng {

// The four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
Vec2 bezierPoint(const Vec2& p0, const Vec2& c1, const Vec2& c2, const Vec2& p3, float t) {
    float u = 1.0f - t;
    return p0 * (u * u * u) + c1 * (3.0f * u * u * t) + c2 * (3.0f * u * t * t) + p3 * (t * t * t);
}

// ---- BezierBy ----

BezierBy* BezierBy::create(float duration, const BezierConfig& config) {
    if (!checkDuration(duration, "BezierBy::create")) return nullptr;
    return autoreleased(new (std::nothrow) BezierBy(duration, config));
}

BezierBy* BezierBy::clone() const { return autoreleased(new (std::nothrow) BezierBy(m_duration, m_config)); }

BezierBy* BezierBy::reverse() const {
    // Seen from the end, the start lies at -end and the control points swap.
    Vec2 back = -m_config.endPosition;
    // Control points (10, 0) and (20, 30) with end (30, 0) become (-10, 30) and (-20, 0) with end
    // (-30, 0).
    BezierConfig reversed{m_config.controlPoint2 + back, m_config.controlPoint1 + back, back};
    return autoreleased(new (std::nothrow) BezierBy(m_duration, reversed));
}

void BezierBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
    m_previous = m_start;
    m_path = m_config;
    m_end = m_start + m_path.endPosition;
}

void BezierBy::update(float t) {
    if (!m_target) return;
    // A move made by something else since the last update shows as a difference from m_previous;
    // shifting start and end by it keeps that move.
    Vec2 shift = m_target->getPosition() - m_previous;
    m_start += shift;
    m_end += shift;
    m_previous = t == 1.0f ? m_end
                           : m_start + bezierPoint(Vec2::ZERO, m_path.controlPoint1, m_path.controlPoint2,
                                                   m_path.endPosition, t);
    m_target->setPosition(m_previous);
}

// ---- BezierTo ----

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    if (!checkDuration(duration, "BezierTo::create")) return nullptr;
    return autoreleased(new (std::nothrow) BezierTo(duration, config));
}

BezierTo* BezierTo::clone() const { return autoreleased(new (std::nothrow) BezierTo(m_duration, m_config)); }

BezierTo* BezierTo::reverse() const { return nullptr; }

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    // m_config stays absolute, so a restart from another position derives a fresh path.
    m_path = BezierConfig{m_config.controlPoint1 - m_start, m_config.controlPoint2 - m_start,
                          m_config.endPosition - m_start};
    // Replaces the base's sum, which treated the end as relative.
    m_end = m_config.endPosition;
}

}  // namespace eng
