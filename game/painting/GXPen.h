#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Node.h"
#include "game/painting/GXPaintGeometry.h"
#include "game/painting/GXPenSprite.h"

// A brush: stamps its texture at even spacing along lines and curves into whatever render
// texture is begun now (a canvas brackets the calls with its own begin and end). Stamps can vary
// in size, rotation and colour, turn along the stroke, and erase instead of paint. The node itself
// draws nothing. Points are in the pixels of the target, origin at its bottom-left.
//
// Spacing: inside one outermost draw (a public draw call, or a whole continuous line) stamps are
// `drawStep` points apart measured from the last stamp, so what is left over at the end of one
// segment carries into the next and a stroke made of many short moves is as even as one long line.
class GXPen : public eng::Node {
public:
    using ControlPoints = std::array<eng::Vec2, 2>;  // before and after a point of a smooth curve

    static GXPen* create(const std::string& fileName);  // a pen without a stamp when unreadable
    ~GXPen() override;

    // ======== strokes ==========================================================================
    void beginDraw();
    void endDraw();
    virtual void beginDrawContinuousLine();
    virtual void endDrawContinuousLine();
    bool isDrawContinuousLine() const { return m_continuousLine; }
    // The layer this pen begins and ends itself around each draw of a continuous line (double pens).
    void setDrawContinuousLineRender(eng::RenderTexture* render);
    eng::RenderTexture* getDrawContinuousLineRender() const { return m_lineRender.get(); }

    virtual void drawLine(const eng::Vec2& from, const eng::Vec2& to);
    virtual void drawBezier(const eng::Vec2& p0, const eng::Vec2& c1, const eng::Vec2& c2,
                            const eng::Vec2& p3);
    virtual void drawQuadraticBezier(const eng::Vec2& p0, const eng::Vec2& c, const eng::Vec2& p2);
    // A smooth curve through the points: quadratics at the open ends, cubics between; a closed list
    // (first point equals last) is all cubics. Tension 0 derives each point's tension from its corner.
    virtual void drawSmoothLine(const std::vector<eng::Vec2>& points, float tension);
    static void computeControlPoint(const eng::Vec2& a, const eng::Vec2& b, const eng::Vec2& c,
                                    ControlPoints& out, float tension);
    void resetBatchIndex() { m_stampIndex = -1; }
    int getBatchIndex() const { return m_stampIndex; }  // stamps of the current batch, minus one
    const eng::Vec2& getLastStampPoint() const { return m_lastStampPoint; }
    // The box around the stamps placed since the last call, in the target's pixels (empty: none),
    // so that a caller can redraw just what the pen changed.
    virtual gx_paint::DirtyArea takeStampedArea();

    // ======== appearance (applied to the stamp; getters read it) ================================
    virtual void setPenSize(float scale);  // > 0; also a fixed size
    virtual float getPenSize() const;
    void setRandomPenSize(float minScale, float maxScale);  // equal values: setPenSize
    float getMinPenSize() const { return m_minPenSize; }
    float getMaxPenSize() const { return m_maxPenSize; }
    void setPenColor(const eng::Color3B& color);
    eng::Color3B getPenColor() const;
    void setPenOpacity(uint8_t opacity);
    uint8_t getPenOpacity() const;
    void setPenRotate(float degrees);
    float getPenRotation() const;
    void setPenBlendMode(const eng::BlendFunc& blend);
    eng::BlendFunc getPenBlendMode() const;
    // On: each stamp removes paint in proportion to its alpha. Off: premultiplied "over".
    void setPenEraserMode(bool on);
    void setAntiAliasTexParameters();
    float getPenTextureSize() const;     // the stamp's larger side times its scale
    virtual void setDrawStep(int step);  // points between stamps; ignored unless > 0
    int getDrawStep() const { return m_drawStep; }

    // ======== colour variation ==================================================================
    void setPenColorArray(const std::vector<eng::Color3B>& colors) { m_penColorArray = colors; }
    const std::vector<eng::Color3B>& getPenColorArray() const { return m_penColorArray; }
    void setRandomPenColorEveryPoint(bool on) { m_randomColorEveryPoint = on; }
    bool isRandomPenColorEveryPoint() const { return m_randomColorEveryPoint; }
    // Stamps move through the palette, `steps` stamps from one colour to the next; on also picks
    // a random start.
    void setSmoothPenColorEveryPoint(bool on, int steps);
    bool isSmoothPenColorEveryPoint() const { return m_smoothColorEveryPoint; }
    eng::Color3B getPenRandomColor() const;  // a palette colour, or any colour without a palette
    virtual void randomPenColor();
    void randomSmoothPenColor();
    eng::Color3B getNextSmoothPenColor();  // white without a palette
    // Moves the smooth cycle to palette entry `index`, `step` stamps on (a step beyond the
    // transition carries into the next entries, a negative one goes back) and takes its colour.
    void setSmoothPenColor(int64_t index, int64_t step);
    int getSmoothColorIndex() const { return m_smoothColorIndex; }
    int getSmoothStepIndex() const { return m_smoothStepIndex; }
    virtual void backupPenColor();  // the colour and the smooth cycle's position
    virtual void restorePenColor();

    // ======== rotation ==========================================================================
    void setRandomPenRotate(bool on, int range);  // each stamp turned within (-range, range] degrees
    bool isRandomPenRotate() const { return m_randomRotate; }
    void setPenAutoRotate(bool on);  // stamps turn to follow the stroke
    bool isPenAutoRotate() const { return m_penAutoRotate; }

    // ======== identity ==========================================================================
    const std::string& getPenImageFileName() const { return m_penImageFileName; }
    GXPenSprite* getStampSprite() const { return m_stamp.get(); }  // null when the file was unreadable
    // A plain pen of the same texture, size, colour, opacity, rotation, blend and step.
    virtual GXPen* clone();
    virtual bool isDoublePen() const { return false; }

protected:
    GXPen() = default;
    bool initWithFile(const std::string& fileName);

private:
    static constexpr float kNoStamp = -99999.0f;

    void enterDraw();  // the depth step of beginDraw: the outermost draw restarts the spacing
    void leaveDraw();
    bool lineStep(const eng::Vec2& from, const eng::Vec2& to);  // true when it moved the last stamp
    void bezierStep(const eng::Vec2& p0, const eng::Vec2& c1, const eng::Vec2& c2, const eng::Vec2& p3);
    void stamp(const eng::Vec2& at, const eng::Vec2& previous, const eng::Vec2& next);
    void applyStampVariation(const eng::Vec2& previous, const eng::Vec2& next);
    eng::Color3B smoothColorAt(int colorIndex, int stepIndex) const;
    int smoothSteps() const { return m_smoothSteps > 0 ? m_smoothSteps : 1; }

    eng::RefPtr<GXPenSprite> m_stamp;
    int m_stampIndex = -1;
    gx_paint::DirtyArea m_stampedArea;
    eng::Vec2 m_lastStampPoint{kNoStamp, kNoStamp};
    bool m_firstPointPending = true;
    int m_drawStep = 1;
    int m_drawDepth = 0;
    std::vector<eng::Color3B> m_penColorArray;
    bool m_randomColorEveryPoint = false;
    bool m_smoothColorEveryPoint = false;
    int m_smoothSteps = 1;
    int m_smoothColorIndex = 0;
    int m_smoothStepIndex = 0;
    eng::Color3B m_backupColor;
    int m_backupSmoothColorIndex = 0;
    int m_backupSmoothStepIndex = 0;
    bool m_continuousLine = false;
    eng::RefPtr<eng::RenderTexture> m_lineRender;
    bool m_lineRenderBegun = false;  // begun by this pen, at depth m_lineRenderDepth
    int m_lineRenderDepth = 0;
    bool m_randomRotate = false;
    int m_randomRotateRange = 0;
    bool m_penAutoRotate = false;
    bool m_autoRotatePending = false;
    float m_minPenSize = 1.0f;
    float m_maxPenSize = 1.0f;
    std::string m_penImageFileName;
};

// Orders nodes by their x (or y) position, for sorting.
bool compareNodeByPositionX(const eng::Node* a, const eng::Node* b);
bool compareNodeByPositionY(const eng::Node* a, const eng::Node* b);
