#pragma once

#include <functional>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "game/framework/nodes/GXLayer.h"

namespace eng {
class Image;
class RenderTexture;
class Sprite;
class Touch;
}  // namespace eng

class GXPen;

enum CanvasUndoType {
    UndoCleared = 0,  // the stack was emptied on request
    UndoPushed = 1,
    UndoRestored = 2,
    UndoPushedDroppedOldest = 3,  // pushed after the oldest picture was dropped for the limit
};

// The drawing surface: a layer holding a picture in a render texture, a pen, and the machinery
// that turns a finger's path into pen strokes. It paints from its own touches or from touches a
// scene forwards (doTouchBegan/Moved/Ended), keeps an optional undo stack of whole pictures,
// previews strokes on a layer of their own, can redraw a stroke as a smooth curve, clear itself
// to a colour and hand out its picture. Canvas space: origin at the bottom-left corner, one
// point per pixel, canvasWidth x canvasHeight. Alpha is premultiplied in every layer.
class GXCanvas : public GXLayer {
public:
    using TouchHandler = std::function<void(GXCanvas*, eng::Touch*)>;
    using UndoHandler = std::function<void(GXCanvas*, CanvasUndoType)>;

    static constexpr int kPenZOrder = 100;

    // Null (with a log line) when the size is not a picture a render texture can hold.
    static GXCanvas* create(float width, float height);
    ~GXCanvas() override;

    // ======== size and picture ================================================================
    // Keeps the picture centred when the size changes; a size no render texture can hold is
    // refused with a log line and changes nothing.
    void setCanvasSize(float width, float height);
    eng::Size getCanvasSize() const { return eng::Size(float(canvasWidth), float(canvasHeight)); }
    eng::RenderTexture* getRender() const { return m_canvasRender.get(); }
    eng::Sprite* getCanvasSprite() const;
    eng::RenderTexture* getTempRender() const { return m_tempRender.get(); }

    void setPen(GXPen* pen);
    GXPen* getPen() const { return m_pen.get(); }

    // ======== painting by code (bracket with beginDraw/endDraw) ================================
    void beginDraw();
    void endDraw();
    void beginDrawWithClear(float r, float g, float b, float a);
    void drawLine(const eng::Vec2& from, const eng::Vec2& to);
    void drawPoint(const eng::Vec2& point) { drawLine(point, point); }
    void drawBezier(const eng::Vec2& p0, const eng::Vec2& c1, const eng::Vec2& c2, const eng::Vec2& p3);
    void drawSmoothLine(const std::vector<eng::Vec2>& points, float tension);
    void drawSprite(eng::Node* sprite, const eng::Vec2& position);  // moves it there and draws it in
    void beginRenderVisit();  // the caller visits its own nodes into the picture in between
    void endRenderVisit(bool unused);

    // ======== touch settings ==================================================================
    void setTouchDrawEnabled(bool enabled, bool previewOnly, bool smoothLine, bool beganPointOnly);
    bool isTouchDrawEnabled() const { return touchDrawEnabled; }
    bool isPreviewOnly() const { return previewOnly; }
    bool isSmoothLine() const { return smoothLine; }
    bool isBeganPointOnly() const { return beganPointOnly; }
    void setTouchDrawOutside(bool outside) { drawOutside = outside; }
    bool isTouchDrawOutside() const { return drawOutside; }
    void setCustomizeTouchRect(const eng::Rect& rect) { touchRect = rect; }
    const eng::Rect& getTouchRect() const { return touchRect; }
    void setTouchDrawOffset(const eng::Vec2& offset, bool inNodeSpace);
    const eng::Vec2& getTouchDrawOffset() const { return touchDrawOffset; }
    void setTouchDrawFlipY(bool flip) { flipY = flip; }
    bool isTouchDrawFlipY() const { return flipY; }
    void setOnTouchDrawBegan(TouchHandler handler) { m_onBegan = std::move(handler); }
    void setOnTouchDrawBeganAfter(TouchHandler handler) { m_onBeganAfter = std::move(handler); }
    void setOnTouchDrawEnd(TouchHandler handler) { m_onEnd = std::move(handler); }
    void setOnTouchDrawing(TouchHandler handler) { m_onDrawing = std::move(handler); }
    void setOnUndoChanged(UndoHandler handler) { m_onUndoChanged = std::move(handler); }
    bool isTouchDrawing() const { return touchDrawing; }
    const eng::Vec2& getLastTouchPoint() const { return lastTouchPoint; }  // canvas space
    const std::vector<eng::Vec2>& getTouchDrawPoints() const { return touchPoints; }
    const std::vector<eng::Vec2>& getTouchDrawSmoothPoints() const { return smoothPoints; }
    // The painting steps of a touch, for a scene that forwards touches from another node: they
    // ignore touchDrawEnabled, the touch rectangle and whether a stroke is under way.
    void doTouchBegan(eng::Touch* touch);
    void doTouchMoved(eng::Touch* touch);
    void doTouchEnded(eng::Touch* touch);

    // ======== clearing and pictures ===========================================================
    void clear(float r, float g, float b, float a);
    void setRandomCanvasColorArray(const std::vector<eng::Color3B>& colors) { randomCanvasColors = colors; }
    void clearWithRandomColor();
    eng::Image* getCanvasImageNew();          // rows top first, owned by the caller; null on failure
    bool readCanvasImage(eng::Image* image);  // fills an image of the picture's size

    // ======== undo ============================================================================
    // Disabled: frees the stack. Enabled: adopts `images` when given (the caller's pictures, rows
    // bottom first as the render texture holds them), else starts empty. A limit below 1 keeps one.
    void setEnableUndo(bool enable, int limit, std::vector<eng::RefPtr<eng::Image>>* images = nullptr);
    bool isEnableUndo() const { return m_undoEnabled; }
    bool isUndoAble() const { return !undoImages.empty(); }
    int getUndoSize() const { return int(undoImages.size()); }
    int getUndoLimit() const { return undoLimit; }
    void pushUndo();
    bool undo();
    void clearUndo(bool notify);
    void releaseUndoTextures();

    // ======== copies ==========================================================================
    void cloneTo(GXCanvas* other);
    GXBase* clone(bool copyTouch, bool cloneChildren) override;

    static void setUseRenderQueueMode(bool on) { useRenderQueueMode = on; }
    static bool isUseRenderQueueMode() { return useRenderQueueMode; }

    // ======== GXBase and engine node ==========================================================
    virtual void doEventUndoChanged(CanvasUndoType type);
    bool touchBegan(eng::Touch* touch, eng::Event* event) override;
    void touchMoved(eng::Touch* touch, eng::Event* event) override;
    void touchEnded(eng::Touch* touch, eng::Event* event) override;
    void onEnter() override;
    void onExit() override;

protected:
    GXCanvas();
    bool init() override;

private:
    static eng::RenderTexture* createRender(int width, int height);
    void recreateRender(bool flipped);
    void createPenRender();
    void createTempRender();
    void clearRender(eng::RenderTexture* render, float r, float g, float b, float a);
    void flushRenderer();
    void beginContinuousLine();
    void endContinuousLine(bool commit);
    void redrawSmoothStroke();
    void mergeTempRender();
    eng::Vec2 touchPoint(const eng::Touch* touch) const;
    bool penInDoubleLine() const;
    eng::RenderTexture* drawTarget() const;
    static void chooseSmoothKeyPoints(const std::vector<eng::Vec2>& samples, std::vector<eng::Vec2>& keys);

    eng::Vec2 lastTouchPoint;
    int canvasWidth = 0;
    int canvasHeight = 0;
    eng::RefPtr<eng::RenderTexture> m_canvasRender;
    eng::RefPtr<eng::RenderTexture> m_tempRender;
    eng::RefPtr<eng::RenderTexture> m_outerPenRender;
    eng::RefPtr<eng::RenderTexture> m_innerPenRender;
    eng::RefPtr<GXPen> m_pen;
    eng::RenderTexture* m_drawTarget = nullptr;  // begun by beginDraw, ended by endDraw
    bool touchDrawing = false;
    bool touchDrawEnabled = false;
    bool smoothLine = false;
    bool previewOnly = false;
    bool beganPointOnly = false;
    bool drawOutside = false;
    eng::Rect touchRect;
    eng::Vec2 touchDrawOffset;
    bool offsetInNodeSpace = true;
    std::vector<eng::Color3B> randomCanvasColors;
    TouchHandler m_onBegan;
    TouchHandler m_onBeganAfter;
    TouchHandler m_onEnd;
    TouchHandler m_onDrawing;
    bool m_undoEnabled = false;
    std::vector<eng::RefPtr<eng::Image>> undoImages;  // oldest first, rows bottom first
    int undoLimit = 0;
    UndoHandler m_onUndoChanged;
    std::vector<eng::Vec2> touchPoints;
    std::vector<eng::Vec2> smoothPoints;
    bool flipY = false;

    static bool useRenderQueueMode;
};
