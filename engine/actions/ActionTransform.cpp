/*
 * Animates a node's position, scale and rotation. startWithTarget() reads the node's current value
 * and works out a start and an end, and update() sets the blend of the two for the given progress.
 * MoveTo and RotateTo inherit update() from MoveBy and RotateBy, while ScaleBy inherits it from
 * ScaleTo; these subclasses change only the start and end values. The arguments stay as given, so
 * clone() and a restart work from them.
 */
#include "engine/actions/ActionTransform.h"

#include <cmath>
#include <new>

#include "engine/actions/ActionCreate.h"
#include "engine/scene/Node.h"

namespace eng {

// ---- MoveBy ----

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    if (!checkDuration(duration, "MoveBy::create")) return nullptr;
    return autoreleased(new (std::nothrow) MoveBy(duration, delta));
}

MoveBy* MoveBy::clone() const { return autoreleased(new (std::nothrow) MoveBy(m_duration, m_delta)); }

MoveBy* MoveBy::reverse() const { return autoreleased(new (std::nothrow) MoveBy(m_duration, -m_delta)); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
    m_previous = m_start;
    m_end = m_start + m_delta;
}

void MoveBy::update(float t) {
    if (!m_target) return;
    // A difference from m_previous was made by something else. If m_previous is at x 25 and the
    // node is found at 35, the shift of 10 turns a path from 0 to 100 into one from 10 to 110.
    Vec2 shift = m_target->getPosition() - m_previous;
    m_start += shift;
    m_end += shift;
    m_previous = blend(m_start, m_end, t);
    m_target->setPosition(m_previous);
}

// ---- MoveTo ----

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    if (!checkDuration(duration, "MoveTo::create")) return nullptr;
    return autoreleased(new (std::nothrow) MoveTo(duration, position));
}

MoveTo* MoveTo::clone() const { return autoreleased(new (std::nothrow) MoveTo(m_duration, m_destination)); }

MoveTo* MoveTo::reverse() const { return nullptr; }

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Must follow the base call, which sets m_end to the start because MoveTo passes a zero delta.
    m_end = m_destination;
}

// ---- ScaleTo ----

ScaleTo* ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    if (!checkDuration(duration, "ScaleTo::create")) return nullptr;
    return autoreleased(new (std::nothrow) ScaleTo(duration, scaleX, scaleY));
}

ScaleTo* ScaleTo::clone() const { return autoreleased(new (std::nothrow) ScaleTo(m_duration, m_argX, m_argY)); }

ScaleTo* ScaleTo::reverse() const { return nullptr; }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
    m_endX = m_argX;
    m_endY = m_argY;
}

void ScaleTo::update(float t) {
    if (!m_target) return;
    // Written without reading the current scale, so unlike MoveBy this overwrites scale changes
    // made by others during the run.
    m_target->setScaleX(blend(m_startX, m_endX, t));
    m_target->setScaleY(blend(m_startY, m_endY, t));
}

// ---- ScaleBy ----

ScaleBy* ScaleBy::create(float duration, float factor) { return create(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    if (!checkDuration(duration, "ScaleBy::create")) return nullptr;
    return autoreleased(new (std::nothrow) ScaleBy(duration, factorX, factorY));
}

ScaleBy* ScaleBy::clone() const { return autoreleased(new (std::nothrow) ScaleBy(m_duration, m_argX, m_argY)); }

ScaleBy* ScaleBy::reverse() const {
    // Reversing divides by the factors: 4 becomes 0.25, but 1/0 would be infinite, so a zero on
    // either axis gives null.
    if (m_argX == 0.0f || m_argY == 0.0f) {
        engineLog("ScaleBy::reverse", "a zero factor cannot be undone");
        return nullptr;
    }
    return autoreleased(new (std::nothrow) ScaleBy(m_duration, 1.0f / m_argX, 1.0f / m_argY));
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Replaces the end values ScaleTo has just set: a start scale of 2 with factor 3 ends at 6.
    m_endX = m_startX * m_argX;
    m_endY = m_startY * m_argY;
}

// ---- RotateBy ----

RotateBy* RotateBy::create(float duration, float deltaAngle) {
    if (!checkDuration(duration, "RotateBy::create")) return nullptr;
    return autoreleased(new (std::nothrow) RotateBy(duration, deltaAngle));
}

RotateBy* RotateBy::clone() const { return autoreleased(new (std::nothrow) RotateBy(m_duration, m_angle)); }

RotateBy* RotateBy::reverse() const { return autoreleased(new (std::nothrow) RotateBy(m_duration, -m_angle)); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
    // Not reduced to one turn, so a delta of 720 spins the node round twice.
    m_end = m_start + m_angle;
}

void RotateBy::update(float t) {
    if (m_target) m_target->setRotation(blend(m_start, m_end, t));
}

// ---- RotateTo ----

RotateTo* RotateTo::create(float duration, float angle) {
    if (!checkDuration(duration, "RotateTo::create")) return nullptr;
    return autoreleased(new (std::nothrow) RotateTo(duration, angle));
}

RotateTo* RotateTo::clone() const { return autoreleased(new (std::nothrow) RotateTo(m_duration, m_angle)); }

RotateTo* RotateTo::reverse() const { return nullptr; }

void RotateTo::startWithTarget(Node* target) {
    // Bypasses RotateBy's version, which would add m_angle as a delta.
    ActionInterval::startWithTarget(target);
    // fmod() keeps the sign, so turn lies between -360 and 360 and one correction brings it within
    // 180 either way. From 350 to 10, -340 becomes 20, and the turn runs from -10 to 10.
    float turn = std::fmod(m_angle - target->getRotation(), 360.0f);
    if (turn > 180.0f) {
        turn -= 360.0f;
    } else if (turn < -180.0f) {
        turn += 360.0f;
    }
    m_start = m_angle - turn;
    m_end = m_angle;
}

}  // namespace eng
