#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/base/Vec2.h"

namespace eng {

// A cubic Bézier path: two control points and the end point. The start is where the node is.
struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// The point at t on the cubic Bézier curve p0, c1, c2, p3.
Vec2 bezierPoint(const Vec2& p0, const Vec2& c1, const Vec2& c2, const Vec2& p3, float t);

// Moves the node along a cubic Bézier path given relative to its start. Like MoveBy, it adds
// its motion on top of other moves of the node.
class BezierBy : public ActionInterval {
public:
    static BezierBy* create(float duration, const BezierConfig& config);  // null for a negative duration

    BezierBy* clone() const override;
    BezierBy* reverse() const override;            // the same path backwards, from the end

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierBy(float duration, const BezierConfig& config) : ActionInterval(duration), m_config(config) {}

    BezierConfig m_config;     // relative here, absolute in BezierTo
    BezierConfig m_path;       // relative to m_start while running
    Vec2 m_start;              // shifted by outside moves
    Vec2 m_end;                // where the path ends, shifted likewise
    Vec2 m_previous;           // what this action set last
};

// Moves the node along a cubic Bézier path given in the parent's space, ending exactly on it.
class BezierTo : public BezierBy {
public:
    static BezierTo* create(float duration, const BezierConfig& config);

    BezierTo* clone() const override;
    BezierTo* reverse() const override;            // null: the start is not known

    void startWithTarget(Node* target) override;

private:
    BezierTo(float duration, const BezierConfig& config) : BezierBy(duration, config) {}
};

}  // namespace eng
