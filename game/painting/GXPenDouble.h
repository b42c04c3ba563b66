#pragma once

#include <cstdint>
#include <string>

#include "engine/base/RefPtr.h"
#include "game/painting/GXPen.h"

// A pen of two pens: every stroke is drawn by this pen and then by the inner one, each into its
// own layer during a continuous line, so the inner texture always lies above the whole outer
// stroke (an outlined stroke). Colour, opacity and the other looks act on the outer pen only.
class GXPenDouble : public GXPen {
public:
    static GXPenDouble* create(const std::string& fileName, uint8_t opacity,
                               const std::string& innerFileName);

    GXPen* getInnerPen() const { return m_innerPen.get(); }
    void setPenRender(eng::RenderTexture* outer, eng::RenderTexture* inner);  // null, null: detached

    void beginDrawContinuousLine() override;
    void endDrawContinuousLine() override;
    void drawLine(const eng::Vec2& from, const eng::Vec2& to) override;
    void drawBezier(const eng::Vec2& p0, const eng::Vec2& c1, const eng::Vec2& c2,
                    const eng::Vec2& p3) override;
    void drawQuadraticBezier(const eng::Vec2& p0, const eng::Vec2& c, const eng::Vec2& p2) override;
    void setPenSize(float scale) override;
    void setDrawStep(int step) override;
    bool isDoublePen() const override { return true; }
    gx_paint::DirtyArea takeStampedArea() override;  // both pens' stamps

protected:
    GXPenDouble() = default;

private:
    eng::RefPtr<GXPen> m_innerPen;  // also a child at z order 1
};
