// GXCanvas: touches turned into strokes, the stroke's layers, and the smooth redraw at the end.

#include <cmath>

#include "engine/events/Touch.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "game/painting/GXCanvas.h"
#include "game/painting/GXPaintGeometry.h"
#include "game/painting/GXPen.h"
#include "game/painting/GXPenDouble.h"
#include "game/platform/GXLog.h"
#include "game/platform/GXUtils.h"

namespace {

// Raw finger samples closer than this to the last accepted one are mostly jitter, and directions
// measured over such short steps would look like corners.
constexpr float kSmoothMinMove = 5.0f;        // smooth strokes drop samples closer than this
constexpr double kSmoothSameDirection = 5.0;  // degrees a run may bend and still be straight
constexpr float kSmoothMinRun = 10.0f;        // points a run must cover before a corner counts
// Larger than any angle in degrees, so the first bend measured replaces it.
constexpr double kNoCorner = 999.0;
using KeepAlive = eng::RefPtr<eng::Node>;

}  // namespace

void GXCanvas::setTouchDrawEnabled(bool enabled, bool preview, bool smooth, bool beganOnly) {
    touchDrawEnabled = enabled;
    previewOnly = preview;
    smoothLine = smooth;
    beganPointOnly = beganOnly;
}

void GXCanvas::setTouchDrawOffset(const eng::Vec2& offset, bool inNodeSpace) {
    touchDrawOffset = offset;
    offsetInNodeSpace = inNodeSpace;
}

// The offset is added before the flip, so on a flipped canvas a positive y offset lowers the
// result: with height 600, y 100 and offset 20 the point lands at 480. An offset outside node
// space is converted together with the touch and so follows the node's scale and rotation.
eng::Vec2 GXCanvas::touchPoint(const eng::Touch* touch) const {
    eng::Vec2 p = offsetInNodeSpace ? convertToNodeSpace(touch->getLocation()) + touchDrawOffset
                                    : convertToNodeSpace(touch->getLocation() + touchDrawOffset);
    if (flipY) p.y = float(canvasHeight) - p.y;
    return p;
}

// ---- the GXBase entry points ----

bool GXCanvas::touchBegan(eng::Touch* touch, eng::Event* event) {
    // touchDrawing stays set until the end of doTouchEnded, so a second finger is turned away here
    // while a stroke is under way.
    if (!touch || !touchDrawEnabled || !isEnabled() || touchDrawing) return false;
    const eng::Vec2 p = touchPoint(touch);
    // The rectangle is tested against the point after offset and flip, where the pen would draw,
    // not where the finger is.
    if (!gx_paint::isFinitePoint(p) || (!drawOutside && !touchRect.containsPoint(p))) return false;
    // A handler called further down may drop the last other reference to the canvas; this one
    // holds it until the method returns.
    KeepAlive keep(this);
    GXLayer::touchBegan(touch, event);
    doTouchBegan(touch);
    return true;
}

void GXCanvas::touchMoved(eng::Touch* touch, eng::Event* event) {
    if (!touchDrawEnabled) return;
    KeepAlive keep(this);
    GXLayer::touchMoved(touch, event);
    doTouchMoved(touch);
}

void GXCanvas::touchEnded(eng::Touch* touch, eng::Event* event) {
    if (!touchDrawEnabled) return;
    KeepAlive keep(this);
    GXLayer::touchEnded(touch, event);
    doTouchEnded(touch);
}

// ---- the painting steps ----

void GXCanvas::doTouchBegan(eng::Touch* touch) {
    if (!m_pen || !touch) return;
    const eng::Vec2 p = touchPoint(touch);
    if (!gx_paint::isFinitePoint(p)) {
        gxLog("doTouchBegan", "the touch is not a point");
        return;
    }
    KeepAlive keep(this);
    touchDrawing = true;
    if (m_onBegan) m_onBegan(this, touch);
    // Saved before the first dab, so undo brings back the picture without this stroke.
    if (m_undoEnabled) pushUndo();
    lastTouchPoint = p;
    if (smoothLine) {
        touchPoints.assign(1, p);
        smoothPoints.clear();
        m_pen->backupPenColor();
    }
    beginContinuousLine();
    beginDraw();
    drawPoint(p);
    endDraw();
    if (m_onBeganAfter) m_onBeganAfter(this, touch);
}

void GXCanvas::doTouchMoved(eng::Touch* touch) {
    if (!m_pen || !touch || beganPointOnly) return;
    const eng::Vec2 p = touchPoint(touch);
    if (!gx_paint::isFinitePoint(p)) {
        gxLog("doTouchMoved", "the touch is not a point");
        return;
    }
    if (smoothLine) {
        // lastTouchPoint stays put when a sample is dropped, so slow movement adds up: after two
        // steps of 3 in one direction the first is skipped and the second, now 6 away, is drawn.
        if (p.distance(lastTouchPoint) < kSmoothMinMove) return;
        touchPoints.push_back(p);
    }
    KeepAlive keep(this);
    beginDraw();
    drawLine(lastTouchPoint, p);
    endDraw();
    lastTouchPoint = p;
    if (m_onDrawing) m_onDrawing(this, touch);
}

// The touch only goes to the handler. Its position adds no sample, so the stroke ends at the last
// point doTouchMoved accepted. m_onEnd runs after the layers are settled but while touchDrawing is
// still true.
void GXCanvas::doTouchEnded(eng::Touch* touch) {
    if (!m_pen) return;
    KeepAlive keep(this);
    endContinuousLine(true);
    if (m_onEnd) m_onEnd(this, touch);
    touchDrawing = false;
}

// ---- a stroke's layers ----

void GXCanvas::beginContinuousLine() {
    auto* doublePen = m_pen->isDoublePen() ? static_cast<GXPenDouble*>(m_pen.get()) : nullptr;
    if (doublePen) {
        createPenRender();
        clearRender(m_outerPenRender.get(), 0, 0, 0, 0);
        clearRender(m_innerPenRender.get(), 0, 0, 0, 0);
        doublePen->setPenRender(m_outerPenRender.get(), m_innerPenRender.get());
    }
    // Visibility doubles as a flag: endContinuousLine takes a visible temp layer to mean that
    // there is something to merge or drop. Hiding the layer does not erase it, so the previous
    // stroke has to be cleared here.
    if ((doublePen || previewOnly || smoothLine) && m_tempRender) {
        clearRender(m_tempRender.get(), 0, 0, 0, 0);
        m_tempRender->setVisible(true);
    }
    m_pen->beginDrawContinuousLine();
}

void GXCanvas::mergeTempRender() {
    m_canvasRender->setImmediateMode(!useRenderQueueMode);
    m_canvasRender->begin();
    m_tempRender->setVisible(true);
    m_tempRender->visit(eng::Director::getInstance()->getRenderer(), eng::Mat4::IDENTITY,
                        eng::Node::FLAGS_TRANSFORM_DIRTY);
    m_canvasRender->end();
    m_canvasRender->setImmediateMode(false);
    flushRenderer();
    // Hidden only after the flush. Left visible, the layer would show the stroke a second time
    // along with the picture that now holds it.
    m_tempRender->setVisible(false);
}

// Replaces the raw preview on the temp layer with a curve through the key points; mergeTempRender
// then puts that curve into the picture. The colour saved in doTouchBegan comes back first, so the
// curve starts with it even if the preview changed it.
void GXCanvas::redrawSmoothStroke() {
    m_pen->restorePenColor();
    chooseSmoothKeyPoints(touchPoints, smoothPoints);
    // A fresh line: its spacing and random looks start again, as the preview's did.
    m_pen->endDrawContinuousLine();
    m_pen->beginDrawContinuousLine();
    if (m_pen->isDoublePen()) {
        clearRender(m_outerPenRender.get(), 0, 0, 0, 0);
        clearRender(m_innerPenRender.get(), 0, 0, 0, 0);
    }
    clearRender(m_tempRender.get(), 0, 0, 0, 0);
    beginDraw();
    drawSmoothLine(smoothPoints, 0.0f);
    endDraw();
}

void GXCanvas::endContinuousLine(bool commit) {
    if (m_tempRender && m_tempRender->isVisible()) {
        // A committed preview leaves the picture untouched, and no key points are chosen for it,
        // so smoothPoints stays empty even with smoothLine on.
        if (commit && previewOnly) {
            m_tempRender->setVisible(false);
        } else {
            if (commit && smoothLine) redrawSmoothStroke();
            mergeTempRender();
        }
    }
    if (m_pen->isPenAutoRotate()) {
        beginDraw();  // the pen may still place the line's one stamp
        m_pen->endDrawContinuousLine();
        endDraw();
    } else {
        m_pen->endDrawContinuousLine();
    }
    if (m_pen->isDoublePen()) static_cast<GXPenDouble*>(m_pen.get())->setPenRender(nullptr, nullptr);
}

// ---- key points of a smooth stroke ----

void GXCanvas::chooseSmoothKeyPoints(const std::vector<eng::Vec2>& samples, std::vector<eng::Vec2>& keys) {
    const size_t n = samples.size();
    keys.clear();
    if (n <= 2) {
        keys = samples;
        return;
    }
    keys.push_back(samples[0]);
    float run = 0.0f;
    bool hasDirection = false;
    double direction = 0.0;
    size_t runStart = 0;
    eng::Vec2 reference = samples[0];
    for (size_t i = 1; i < n; ++i) {
        if (i == n - 1) {
            keys.push_back(samples[i]);
            break;
        }
        run += samples[i].distance(samples[i - 1]);
        const double d = gx_paint::directionDegrees(reference, samples[i]);
        // The first sample after the reference fixes the run's direction. Later samples are
        // compared with it as seen from the reference, not from their neighbour, so a slow curve
        // also adds up to a corner.
        if (!hasDirection) {
            runStart = i;
            direction = d;
            hasDirection = true;
            continue;
        }
        if (GXUtils::subDegree(d, direction) <= kSmoothSameDirection || run <= kSmoothMinRun) continue;
        // A corner was passed: keep its sharpest point.
        double best = kNoCorner;
        // Used when the bend shows at the sample right after runStart, where no three samples are
        // available to measure yet.
        size_t corner = i;
        for (size_t m = runStart; m + 2 <= i; ++m) {
            const double turn =
                GXUtils::subDegree(gx_paint::directionDegrees(samples[m + 1], samples[m]),
                                   gx_paint::directionDegrees(samples[m + 1], samples[m + 2]));
            // The angle lies between the two legs leaving the middle sample: 180 is straight on
            // and 0 a full reversal, so the smallest is the sharpest.
            if (turn < best) {
                best = turn;
                corner = m + 1;
            }
        }
        keys.push_back(samples[corner]);
        run = 0.0f;
        hasDirection = false;
        // The next run starts where the bend was noticed, which may lie past the corner just kept.
        reference = samples[i];
    }
}
