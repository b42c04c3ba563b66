// GXPen: draw brackets, evenly spaced lines, Bézier curves, smooth curves and the stamp itself.

#include <cmath>
#include <cstdlib>

#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "game/painting/GXCanvas.h"
#include "game/painting/GXPaintGeometry.h"
#include "game/painting/GXPen.h"
#include "game/platform/GXUtils.h"

namespace {

eng::Vec2 cubicAt(const eng::Vec2& p0, const eng::Vec2& c1, const eng::Vec2& c2, const eng::Vec2& p3,
                  double t) {
    const double u = 1.0 - t;
    const double a = u * u * u, b = 3.0 * u * u * t, c = 3.0 * u * t * t, d = t * t * t;
    return eng::Vec2(float(a * p0.x + b * c1.x + c * c2.x + d * p3.x),
                     float(a * p0.y + b * c1.y + c * c2.y + d * p3.y));
}

}  // namespace

// ---- brackets ----

void GXPen::beginDraw() {
    if (m_lineRender && m_continuousLine && !m_lineRenderBegun) {
        m_lineRender->setImmediateMode(!GXCanvas::isUseRenderQueueMode());
        m_lineRender->begin();
        m_lineRenderBegun = true;
        // Noted before enterDraw raises it, so that only the matching endDraw closes the layer. In
        // a continuous line the depth is 1: drawSmoothLine raises it to 2, its curves go to 3 and
        // back to 2, and the layer ends once the depth is 1 again.
        m_lineRenderDepth = m_drawDepth;
    }
    enterDraw();
}

void GXPen::endDraw() {
    leaveDraw();
    if (m_lineRenderBegun && m_drawDepth == m_lineRenderDepth) {
        m_lineRender->end();
        m_lineRender->setImmediateMode(false);
        m_lineRenderBegun = false;
    }
}

void GXPen::enterDraw() {
    if (m_drawDepth++ == 0) {
        m_lastStampPoint = eng::Vec2(kNoStamp, kNoStamp);
        m_firstPointPending = true;
    }
}

void GXPen::leaveDraw() {
    if (m_drawDepth > 0) --m_drawDepth;
}

void GXPen::beginDrawContinuousLine() {
    m_continuousLine = true;
    m_autoRotatePending = m_penAutoRotate;
    m_drawDepth = 0;
    enterDraw();  // held for the whole line, so the spacing carries from one draw to the next
}

void GXPen::endDrawContinuousLine() {
    const bool stamped = m_lastStampPoint != eng::Vec2(kNoStamp, kNoStamp);
    if (m_autoRotatePending && stamped) {
        // The line never moved far enough to show its direction: one stamp, turned at random.
        const eng::Vec2 towards =
            m_lastStampPoint + eng::Vec2(float(GXUtils::randomInt(10)), float(GXUtils::randomInt(10)));
        // m_continuousLine is still set, so the stamp goes into the line's own layer if there is
        // one; the depth held since the start keeps beginDraw from resetting m_lastStampPoint.
        beginDraw();
        stamp(m_lastStampPoint, m_lastStampPoint, towards);
        endDraw();
    }
    m_autoRotatePending = false;
    m_continuousLine = false;
    leaveDraw();
}

// ---- lines and curves ----

void GXPen::drawLine(const eng::Vec2& from, const eng::Vec2& to) {
    beginDraw();
    lineStep(from, to);
    endDraw();
}

void GXPen::drawBezier(const eng::Vec2& p0, const eng::Vec2& c1, const eng::Vec2& c2, const eng::Vec2& p3) {
    beginDraw();
    bezierStep(p0, c1, c2, p3);
    endDraw();
}

void GXPen::drawQuadraticBezier(const eng::Vec2& p0, const eng::Vec2& c, const eng::Vec2& p2) {
    // The same curve as a cubic: its control points two thirds of the way to c.
    const double c1x = p0.x + 2.0 / 3.0 * (double(c.x) - p0.x), c1y = p0.y + 2.0 / 3.0 * (double(c.y) - p0.y);
    // Equal to p2 + 2/3 (c - p2). For x values p0 = 0, c = 30, p2 = 60 the cubic gets 20 and 40.
    const double c2x = c1x + (double(p2.x) - p0.x) / 3.0, c2y = c1y + (double(p2.y) - p0.y) / 3.0;
    beginDraw();
    bezierStep(p0, eng::Vec2(float(c1x), float(c1y)), eng::Vec2(float(c2x), float(c2y)), p2);
    endDraw();
}

// Distances run from the last stamp, and `from` counts only for the first point. With step 5, a
// first move from 0 to 12 stamps 0, 5 and 10; a following move to 18 measures 8 from 10 and stamps
// 15.
bool GXPen::lineStep(const eng::Vec2& from, const eng::Vec2& to) {
    if (!gx_paint::isFinitePoint(from) || !gx_paint::isFinitePoint(to)) return false;
    if (m_firstPointPending) m_lastStampPoint = from;
    const eng::Vec2 start = m_lastStampPoint;
    const double distance = double(to.distance(start));
    const double step = m_drawStep;
    if (step > distance) {
        if (!m_firstPointPending) return false;  // absorbed: the next move measures from the same stamp
        // A first move shorter than the step still leaves one mark. With auto-rotation the point
        // is only remembered, because its direction is not known yet.
        if (!m_penAutoRotate) stamp(to, start, to);
        m_lastStampPoint = to;
    } else {
        // distance is at least step here, and step at least 1, so the division below never meets
        // 0. Only a first stamp without auto-rotation starts at t = 0.
        for (double t = (m_firstPointPending && !m_penAutoRotate) ? 0.0 : step; t <= distance; t += step) {
            const eng::Vec2 p = start + (to - start) * float(t / distance);
            // The start of a continuous line was held back until now, when p shows which way to
            // turn it.
            if (m_autoRotatePending) {
                stamp(start, start, p);
                m_autoRotatePending = false;
            }
            stamp(p, m_lastStampPoint, p);
            m_lastStampPoint = p;
        }
    }
    m_firstPointPending = false;
    return true;
}

void GXPen::bezierStep(const eng::Vec2& p0, const eng::Vec2& c1, const eng::Vec2& c2, const eng::Vec2& p3) {
    const float polygon = p0.distance(c1) + c1.distance(c2) + c2.distance(p3);
    // About one sample for each 4 points of the control polygon, which is never shorter than the
    // curve: length 90 gives 22. A non-finite control point gives 0, leaving just the straight
    // line to p3.
    const int n = std::isfinite(polygon) ? int(polygon) / 4 : 0;
    eng::Vec2 previous = p0;
    double t = 0.0;
    for (int i = 0; i < n; ++i, t += 1.0 / n) {
        const eng::Vec2 point = cubicAt(p0, c1, c2, p3, t);
        if (lineStep(previous, point)) previous = point;
    }
    // The loop stops one sample short of t = 1, so the end point is handed over here.
    lineStep(previous, p3);
}

void GXPen::computeControlPoint(const eng::Vec2& a, const eng::Vec2& b, const eng::Vec2& c,
                                ControlPoints& out, float tension) {
    double k = tension;
    if (k == 0.0) {
        const double corner =
            GXUtils::subDegree(gx_paint::directionDegrees(b, a), gx_paint::directionDegrees(b, c));
        k = corner <= 15.0 ? 0.0 : corner >= 135.0 ? 1.0 / 3.0 : (corner - 15.0) / 90.0 / 3.0;
    }
    const double d1 = a.distance(b), d2 = b.distance(c);
    // Splits the tension by the neighbours' distances, so the nearer one gets the shorter handle:
    // 1/3 with d1 = 10 and d2 = 20 gives 1/9 and 2/9. When all three points coincide, dx and dy
    // are 0 and both handles fall on b.
    const double k1 = d1 + d2 > 0.0 ? k * d1 / (d1 + d2) : 0.0;
    const double k2 = k - k1;
    const double dx = double(a.x) - c.x, dy = double(a.y) - c.y;
    // Both handles lie on a line through b parallel to a-c, on opposite sides for a positive
    // tension, so the curves meet at b without a kink.
    out[0] = eng::Vec2(float(b.x + k1 * dx), float(b.y + k1 * dy));
    out[1] = eng::Vec2(float(b.x - k2 * dx), float(b.y - k2 * dy));
}

void GXPen::drawSmoothLine(const std::vector<eng::Vec2>& points, float tension) {
    const size_t n = points.size();
    if (n == 0) return;
    beginDraw();  // one outermost draw, so the spacing runs on from curve to curve
    if (n == 1) {
        drawLine(points[0], points[0]);
    } else if (n == 2) {
        drawLine(points[0], points[1]);
    } else if (points.front() != points.back()) {
        // The end points have no pair, so entries 0 and n - 1 stay unused. With 3 points the cubic
        // loop runs zero times and two quadratics meet at points[1].
        std::vector<ControlPoints> controls(n);
        for (size_t i = 1; i + 1 < n; ++i)
            computeControlPoint(points[i - 1], points[i], points[i + 1], controls[i], tension);
        drawQuadraticBezier(points[0], controls[1][0], points[1]);
        for (size_t i = 1; i + 2 < n; ++i)
            drawBezier(points[i], controls[i][1], controls[i + 1][0], points[i + 1]);
        drawQuadraticBezier(points[n - 2], controls[n - 2][1], points[n - 1]);
    } else {
        // Closed: every point but the repeated last one has both neighbours; the last reuses the first's
        // pair.
        std::vector<ControlPoints> controls(n);
        // points[n - 1] repeats points[0], so the neighbour before the first point is points[n -
        // 2].
        computeControlPoint(points[n - 2], points[0], points[1], controls[0], tension);
        for (size_t i = 1; i + 1 < n; ++i)
            computeControlPoint(points[i - 1], points[i], points[i + 1], controls[i], tension);
        controls[n - 1] = controls[0];
        for (size_t i = 0; i + 1 < n; ++i)
            drawBezier(points[i], controls[i][1], controls[i + 1][0], points[i + 1]);
    }
    endDraw();
}

// ---- the stamp ----

void GXPen::applyStampVariation(const eng::Vec2& previous, const eng::Vec2& next) {
    if (m_randomColorEveryPoint) {
        m_stamp->setColor(getPenRandomColor());
    } else if (m_smoothColorEveryPoint) {
        m_stamp->setColor(getNextSmoothPenColor());
    }
    if (m_randomRotate && m_randomRotateRange > 0) {
        // Range 30 gives 30 minus 0..59, so -29..30; the test above keeps the modulus from being
        // 0.
        m_stamp->setRotation(float(m_randomRotateRange - lrand48() % (2 * m_randomRotateRange)));
    } else if (m_penAutoRotate) {
        m_stamp->setRotation(float(-gx_paint::directionDegrees(previous, next)));
    }
    if (m_minPenSize != m_maxPenSize)
        m_stamp->setScale(float(m_minPenSize + drand48() * (m_maxPenSize - m_minPenSize)));
}

void GXPen::stamp(const eng::Vec2& at, const eng::Vec2& previous, const eng::Vec2& next) {
    eng::Renderer* renderer = eng::Director::getInstance()->getRenderer();
    if (!m_stamp || !renderer) return;
    ++m_stampIndex;
    m_stamp->setPosition(at);
    // Has to come before the visit and the bounding box, which depend on the scale and rotation
    // chosen here.
    applyStampVariation(previous, next);
    m_stamp->visit(renderer, eng::Mat4::IDENTITY, eng::Node::FLAGS_TRANSFORM_DIRTY);
    m_stampedArea.add(m_stamp->getBoundingBox());  // drawn untransformed: the box is in target pixels
}

gx_paint::DirtyArea GXPen::takeStampedArea() {
    const gx_paint::DirtyArea area = m_stampedArea;
    m_stampedArea = gx_paint::DirtyArea();
    return area;
}
