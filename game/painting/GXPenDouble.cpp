/*
 * Runs every line and curve twice, first through the base-class drawing of this outer pen and then
 * through the inner pen it holds. Each drawing override forwards the same arguments in that order,
 * so both pens get the same strokes. A smooth line needs no override, since the base class builds
 * it from the virtual calls here. The forwarding methods use m_innerPen unchecked, so create sets
 * it before handing the pen out.
 */
#include "game/painting/GXPenDouble.h"

#include <new>

#include "engine/render/RenderTexture.h"

GXPenDouble* GXPenDouble::create(const std::string& fileName, uint8_t opacity,
                                 const std::string& innerFileName) {
    auto* pen = new (std::nothrow) GXPenDouble();
    // inner stays null when either pen fails to initialise, so one branch cleans up for both.
    GXPen* inner = pen && pen->initWithFile(fileName) ? GXPen::create(innerFileName) : nullptr;
    if (!inner) {
        delete pen;
        return nullptr;
    }
    pen->setPenOpacity(opacity);
    pen->m_innerPen = inner;
    pen->addChild(inner, 1);
    pen->autorelease();
    return pen;
}

void GXPenDouble::setPenRender(eng::RenderTexture* outer, eng::RenderTexture* inner) {
    setDrawContinuousLineRender(outer);
    m_innerPen->setDrawContinuousLineRender(inner);
}

void GXPenDouble::beginDrawContinuousLine() {
    GXPen::beginDrawContinuousLine();
    m_innerPen->beginDrawContinuousLine();
}

void GXPenDouble::endDrawContinuousLine() {
    GXPen::endDrawContinuousLine();
    m_innerPen->endDrawContinuousLine();
}

void GXPenDouble::drawLine(const eng::Vec2& from, const eng::Vec2& to) {
    GXPen::drawLine(from, to);
    m_innerPen->drawLine(from, to);
}

void GXPenDouble::drawBezier(const eng::Vec2& p0, const eng::Vec2& c1, const eng::Vec2& c2,
                             const eng::Vec2& p3) {
    GXPen::drawBezier(p0, c1, c2, p3);
    m_innerPen->drawBezier(p0, c1, c2, p3);
}

void GXPenDouble::drawQuadraticBezier(const eng::Vec2& p0, const eng::Vec2& c, const eng::Vec2& p2) {
    GXPen::drawQuadraticBezier(p0, c, p2);
    m_innerPen->drawQuadraticBezier(p0, c, p2);
}

gx_paint::DirtyArea GXPenDouble::takeStampedArea() {
    // Taking the area also clears it in both pens, so a second call with no stamps between is
    // empty.
    gx_paint::DirtyArea area = GXPen::takeStampedArea();
    area.add(m_innerPen->takeStampedArea());
    return area;
}

void GXPenDouble::setPenSize(float scale) {
    GXPen::setPenSize(scale);
    m_innerPen->setPenSize(scale);
}

void GXPenDouble::setDrawStep(int step) {
    GXPen::setDrawStep(step);
    m_innerPen->setDrawStep(step);
}
