#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace eng {

// ---- position ----

// Moves the node by a delta over the duration. Moves stack: when something else moves the node
// meanwhile (another MoveBy, a drag), this action keeps adding its own part on top.
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);   // null for a negative duration

    MoveBy* clone() const override;
    MoveBy* reverse() const override;                           // moves by -delta

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), m_delta(delta) {}

    Vec2 m_delta;
    Vec2 m_start;      // where the move began, shifted by outside moves
    Vec2 m_end;        // where it ends, shifted likewise
    Vec2 m_previous;   // what this action set last, to tell outside moves apart
};

// Moves the node to a point over the duration, ending exactly on it.
class MoveTo : public MoveBy {
public:
    static MoveTo* create(float duration, const Vec2& position);

    MoveTo* clone() const override;
    MoveTo* reverse() const override;                           // null: the start is not known

    void startWithTarget(Node* target) override;

private:
    MoveTo(float duration, const Vec2& position) : MoveBy(duration, Vec2::ZERO), m_destination(position) {}

    Vec2 m_destination;
};

// ---- scale ----

// Scales the node to the given X and Y scale over the duration.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);

    ScaleTo* clone() const override;
    ScaleTo* reverse() const override;                          // null: the start is not known

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, float x, float y) : ActionInterval(duration), m_argX(x), m_argY(y) {}

    float m_argX, m_argY;        // the end scale here, the factors in ScaleBy
    float m_startX = 1.0f, m_startY = 1.0f;
    float m_endX = 1.0f, m_endY = 1.0f;
};

// Multiplies the node's X and Y scale by factors over the duration.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);

    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;                          // 1/factor; null for a zero factor

    void startWithTarget(Node* target) override;

private:
    ScaleBy(float duration, float x, float y) : ScaleTo(duration, x, y) {}
};

// ---- rotation (degrees, clockwise) ----

// Turns the node by an angle over the duration.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaAngle);

    RotateBy* clone() const override;
    RotateBy* reverse() const override;                         // turns by -angle

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy(float duration, float angle) : ActionInterval(duration), m_angle(angle) {}

    float m_angle;               // the delta here, the destination in RotateTo
    float m_start = 0.0f;
    float m_end = 0.0f;
};

// Turns the node to an angle the short way round (at most 180 degrees), ending on exactly that
// angle; the start is taken as the equivalent angle nearest to it, which looks the same.
class RotateTo : public RotateBy {
public:
    static RotateTo* create(float duration, float angle);

    RotateTo* clone() const override;
    RotateTo* reverse() const override;                         // null: the start is not known

    void startWithTarget(Node* target) override;

private:
    RotateTo(float duration, float angle) : RotateBy(duration, angle) {}
};

}  // namespace eng
