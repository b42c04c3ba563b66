#pragma once

#include <map>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/render/RenderTexture.h"
#include "game/framework/nodes/GXLayer.h"
#include "game/framework/nodes/GXSprite.h"
#include "game/painting/GXPaintGeometry.h"

namespace eng {
class Touch;
}

class GXCanvas;
class GXLayerJson;

// The paint layers of a model's face (or a sandwich). Values 5 and 12 name no layer.
enum RenderType {
    RenderNone = 0,
    RenderConditioner = 1,
    RenderSoot = 2,
    RenderMask = 3,
    RenderCream = 4,
    RenderEyeBrow = 6,
    RenderEyeLiner = 7,
    RenderEyeShadow = 8,
    RenderMascara = 9,
    RenderBlusher = 10,
    RenderLip = 11,
    RenderSalad = 13,
};

enum SceneType { SceneSpa = 0, SceneHair = 1, SceneMakeup = 2, SceneSandwich = 3 };

// Paints prepared pictures onto a layout with a finger, layer by layer, the way make-up goes on:
// the finger lays down a soft mask on a canvas, and what shows is the prepared full-size picture
// (the sprite image) cut out by that mask. The same mask erases layers (washing off soot, wiping
// off a mask). Each paint layer is a render texture that takes the place of a placeholder sprite
// of the layout, at its parent and z order. The scene picks the layer, sprite image, pen and the
// layers to erase for each tool and forwards the tool's touches. Compositing runs at most every
// ~117 ms while a stroke is under way, and once more when it ends.
class MDrawing : public GXLayer {
public:
    // Null (one log line) when the layout lacks the scene type's paintable rectangle.
    static MDrawing* create(GXLayerJson* layout, SceneType sceneType);
    ~MDrawing() override;

    // ======== the tool in use =================================================================
    virtual RenderType getCurRenderType() const { return curRenderType; }
    virtual void setCurRenderType(RenderType type) { curRenderType = type; }
    // A new pen of `fileName` at `size` for the canvas; starts painting.
    void setCanvasPen(const std::string& fileName, const eng::Vec2& offset, float size);
    // From the finger to the paint point, in layout points before the layout's scale.
    void setDrawingOffset(const eng::Vec2& offset);
    const eng::Vec2& getDrawingOffset() const { return drawingOffset; }
    // The picture painted through the mask; its current position (layout space) is kept as
    // where it is drawn.
    void setCurSpriteImage(GXSprite* sprite);
    GXSprite* getCurSpriteImage() const { return curSpriteImage.get(); }
    void setBeClearedRender(RenderType a, RenderType b);  // layers the stroke erases; 0 for none
    void setWashModeEnable(bool on);
    bool isWashMode() const { return washMode; }
    bool isPainting() const { return painting; }
    void clearRenderData();  // no layer, no erasing, no offset, no sprite image

    // ======== touches forwarded by the scene (null touches are ignored) =========================
    void doCanvasTouchBegan(eng::Touch* touch);
    void doCanvasTouchMoved(eng::Touch* touch);
    void doCanvasTouchEnded(eng::Touch* touch);  // merges the stroke into the layer even for null

    // ======== layers ==========================================================================
    eng::RenderTexture* getRender(RenderType type) const;  // null when the scene has no such layer
    // A clone of the layout's sprite for the type, or null for a type without one.
    GXSprite* getSpriteCloneByRenderType(RenderType type) const;
    static const char* placeholderName(RenderType type);  // null for a type without a layer
    void resetMakeup();  // the natural eyebrow again, every other layer empty

    void setEffectiveDrawing(bool on, float delay);
    bool isEffectiveDrawing() const { return effectiveDrawing; }

    GXCanvas* getCanvas() const { return canvas; }
    eng::RenderTexture* getEffectRender() const { return effectRender.get(); }
    const eng::Rect& getDrawRect() const { return drawRect; }

    void update(float dt) override;

protected:
    MDrawing() = default;
    bool init(GXLayerJson* layout, SceneType sceneType);

private:
    bool findDrawRect();
    eng::RenderTexture* createLayer(RenderType type);
    void createLayers();
    void createMakeupLayers();
    void startWithPicture(eng::RenderTexture* layer, const char* spriteName);
    bool initCanvas();
    void placeAtLayer(eng::Node* node, const eng::Vec2& savedPosition, eng::RenderTexture* layer) const;
    // `clip`: only that area of the layer is redrawn (canvas pixels); null: all of it.
    void drawCanvasEffectToRender(eng::RenderTexture* layer, bool masked, GXSprite* sprite,
                                  const eng::Rect* clip = nullptr);
    void markMaskChanged(const eng::Rect& area);  // canvas pixels
    void markPenStamps();
    void composite();
    void mergeStroke();
    void washStep();

    RenderType curRenderType = RenderNone;
    bool washMode = false;
    eng::RefPtr<GXSprite> curSpriteImage;
    bool painting = false;
    eng::Vec2 drawingOffset;
    eng::RefPtr<GXLayerJson> layout;
    eng::Rect drawRect;
    SceneType sceneType = SceneSpa;
    GXCanvas* canvas = nullptr;      // a child of the layout
    GXSprite* washSprite = nullptr;  // a child of the layout once made
    eng::RefPtr<eng::RenderTexture> effectRender;
    std::map<RenderType, eng::RefPtr<eng::RenderTexture>> renders;
    bool effectiveDrawing = false;
    RenderType clearedRenderA = RenderNone;
    RenderType clearedRenderB = RenderNone;

    // Where the mask changed, in canvas pixels: what a composite or the merge must redraw.
    gx_paint::DirtyArea maskChanged;  // since the last composite
    gx_paint::DirtyArea strokeArea;   // since the stroke began

    static bool s_clearToggle;  // alternates between the two erased layers
};
