/*
 * Turns finger strokes into paint on the layers of a layout. Touches stamp a mask on a hidden
 * canvas; update(), at a throttled pace, composites that mask, which erases the layers chosen for
 * erasing and cuts the sprite image into a preview, effectRender. When the touch ends, the preview
 * is merged into the current layer, and mask and preview are cleared for the next stroke. Canvas,
 * preview and newly made layers all take their size and centre from drawRect, so one pixel area
 * fits them all. The scene has to choose layer, sprite image and pen before it forwards a stroke.
 */
#include "game/painting/MDrawing.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "engine/events/Touch.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "game/framework/layout/GXLayerJson.h"
#include "game/painting/GXCanvas.h"
#include "game/painting/GXPen.h"
#include "game/platform/GXLog.h"
#include "game/platform/GXUtils.h"
#include "game/scenes/base/MUtils.h"

namespace {

constexpr int kCanvasZOrder = 1000;
constexpr const char* kMaskPen = "pen/solid_32.png";
constexpr float kMaskPenSize = 0.5f;
constexpr const char* kWashBrush = "pen/solid_brush.png";
constexpr uint8_t kWashOpacity = 50;
constexpr float kWashScale = 3.0f;
constexpr float kWashStampScale = 8.0f;
constexpr float kWashInterval = 0.2f;
constexpr const char* kNaturalEyeBrow = "eyeBrow";
constexpr const char* kThrottleKey = "drawing";

// Ties a layer to two nodes of the layout: the placeholder is hidden and its place taken by the
// render texture, while spriteImage names the sprite cloned as the picture to paint.
struct LayerNames {
    RenderType type;
    const char* placeholder;
    const char* spriteImage;  // null: the layer has no prepared picture
};
constexpr LayerNames kLayers[] = {
    {RenderConditioner, "conditionerWater002", "conditionerWater001"},
    {RenderSoot, "soot", nullptr},
    {RenderMask, "mask", "mask"},
    {RenderCream, "cream", "cream"},
    {RenderEyeBrow, "eyeBrow_001", "eyeBrow_001"},
    {RenderEyeLiner, "eyeLiner", "eyeLiner"},
    {RenderEyeShadow, "eyeShadow", "eyeShadow"},
    {RenderMascara, "mascara", "mascara"},
    {RenderBlusher, "blusher", "blusher"},
    {RenderLip, "lip_001", "lip_001"},
    {RenderSalad, "salad", "salad"},
};

// Gives null for RenderNone and other types without a row, so callers check the result before
// reading a name.
const LayerNames* namesOf(RenderType type) {
    for (const LayerNames& names : kLayers)
        if (names.type == type) return &names;
    return nullptr;
}

std::vector<RenderType> layersOf(SceneType scene) {
    switch (scene) {
        case SceneSpa:
            return {RenderSoot, RenderMask, RenderCream};
        case SceneHair:
            return {RenderConditioner};
        case SceneMakeup:
            return {RenderEyeBrow, RenderEyeLiner, RenderEyeShadow, RenderMascara, RenderBlusher, RenderLip};
        case SceneSandwich:
            return {RenderSalad};
    }
    return {};
}

const char* rectNodeOf(SceneType scene) {
    switch (scene) {
        case SceneHair:
            return "conditionerWater002";
        case SceneSandwich:
            return "salad";
        default:
            return "faceRect";
    }
}

// Eye-liner, eye shadow, mascara, blusher, lipstick and salad pile up; the others are replaced
// under the brush.
bool pilesUp(RenderType type) {
    // Relies on the numeric order of RenderType: 7 to 11 runs from eye-liner to lip, and
    // RenderEyeBrow, at 6, falls just below. A new enum value inside that span would pile up too.
    return (type >= RenderEyeLiner && type <= RenderLip) || type == RenderSalad;
}

// For a model id outside 1 to 4 the result is null, and createMakeupLayers() then builds layers
// without keeping them.
MMakeupLayers* makeupCacheOf(int model) {
    switch (model) {
        case 1:
            return &g_model001MakeupData;
        case 2:
            return &g_model002MakeupData;
        case 3:
            return &g_model003MakeupData;
        case 4:
            return &g_model004MakeupData;
    }
    return nullptr;
}

// The identity parent transform makes the node's own position count from the origin of the open
// render texture instead of from the layout, which is why callers move nodes before the visit and
// back after it.
void visitInto(eng::Node* node) {
    eng::Renderer* renderer = eng::Director::getInstance()->getRenderer();
    if (renderer) node->visit(renderer, eng::Mat4::IDENTITY, eng::Node::FLAGS_TRANSFORM_DIRTY);
}

// The whole pixels under `area` and one more around it, where the mask's filtered edge reaches.
eng::Rect pixelsAround(const eng::Rect& area) {
    // An area from x = 10.3 to 20.6 gives left = 10 - 1 = 9 and a right edge of 21 + 1 = 22, so
    // the width is 13.
    const float left = std::floor(area.getMinX()) - 1.0f, bottom = std::floor(area.getMinY()) - 1.0f;
    return eng::Rect(left, bottom, std::ceil(area.getMaxX()) + 1.0f - left,
                     std::ceil(area.getMaxY()) + 1.0f - bottom);
}

// Carries out the queued drawing at once. While a render group is open the commands stay queued
// instead, since the queue is then still being recorded.
void flush() {
    eng::Renderer* renderer = eng::Director::getInstance()->getRenderer();
    if (renderer && renderer->getOpenGroupCount() == 0) renderer->render();
}

}  // namespace

bool MDrawing::s_clearToggle = false;

MDrawing* MDrawing::create(GXLayerJson* layout, SceneType sceneType) {
    auto* drawing = new (std::nothrow) MDrawing();
    if (drawing && drawing->init(layout, sceneType)) {
        drawing->autorelease();
        return drawing;
    }
    delete drawing;
    return nullptr;
}

// The members are released after this body, so the layout, which has washSprite as a child, is
// still held here.
MDrawing::~MDrawing() {
    if (washSprite) washSprite->stopAllActions();  // its wash steps call back into this layer
}

const char* MDrawing::placeholderName(RenderType type) {
    const LayerNames* names = namesOf(type);
    return names ? names->placeholder : nullptr;
}

// ---- initialisation ----

bool MDrawing::init(GXLayerJson* layoutToPaint, SceneType type) {
    if (!GXLayer::init()) return false;
    if (!layoutToPaint) {
        gxLog("MDrawing", "no layout to paint on");
        return false;
    }
    // Order matters from here on: findDrawRect() reads layout and sceneType, and the drawRect it
    // finds sizes both the layers and the canvas.
    layout = layoutToPaint;
    sceneType = type;
    renders.clear();
    if (!findDrawRect()) return false;
    // A missing placeholder does not fail init; its layer is just absent from renders, and
    // getRender() gives null for it.
    createLayers();
    if (!initCanvas()) return false;
    scheduleUpdate();
    return true;
}

bool MDrawing::findDrawRect() {
    const char* name = rectNodeOf(sceneType);
    eng::Node* node = layout->getSubNode(name);
    if (!node) {
        gxLog("MDrawing", std::string("the layout has no paintable rectangle ") + name);
        return false;
    }
    const eng::Rect world = GXUtils::calculateAABBInWorld(node);
    const eng::Vec2 a = layout->convertToNodeSpace(world.origin);
    const eng::Vec2 b =
        layout->convertToNodeSpace(world.origin + eng::Vec2(world.size.width, world.size.height));
    // The two converted corners may come out swapped when the layout is mirrored, so the minimum
    // and the absolute difference are taken. Corners (300, 50) and (100, 250) give origin (100,
    // 50) and size 200 by 200.
    drawRect = eng::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    return true;
}

eng::RenderTexture* MDrawing::createLayer(RenderType type) {
    const char* name = placeholderName(type);
    eng::Node* placeholder = name ? layout->getSubNode(name) : nullptr;
    if (!placeholder || !placeholder->getParent()) {
        gxLog("MDrawing", std::string("the layout has no placeholder ") + (name ? name : "?"));
        return nullptr;
    }
    eng::RenderTexture* layer =
        eng::RenderTexture::create(int(drawRect.size.width), int(drawRect.size.height), false);
    if (!layer) return nullptr;
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    layer->getTexture()->setAntiAliasTexParameters();
    // The tag carries the type along with the texture; createMakeupLayers() reads it back when it
    // takes layers from the cache.
    layer->setTag(type);
    eng::Node* parent = placeholder->getParent();
    const eng::Vec2 centre(drawRect.getMidX(), drawRect.getMidY());
    // The centre is in layout space, but the placeholder may sit deeper in the tree, so it goes
    // through world space into the space of the placeholder's parent.
    layer->setPosition(parent->convertToNodeSpace(layout->convertToWorldSpace(centre)));
    placeholder->setVisible(false);
    parent->addChild(layer, placeholder->getLocalZOrder());
    renders[type] = layer;
    return layer;
}

void MDrawing::createLayers() {
    if (sceneType == SceneMakeup) {
        createMakeupLayers();
        return;
    }
    for (RenderType type : layersOf(sceneType)) {
        eng::RenderTexture* layer = createLayer(type);
        // Soot starts out full, because strokes take it away instead of adding it.
        if (layer && type == RenderSoot) startWithPicture(layer, "soot");
    }
}

// The model's layers from the make-up cache when she has been made up before, else new ones
// that the cache keeps from now on.
void MDrawing::createMakeupLayers() {
    MMakeupLayers* cache = makeupCacheOf(MUtils::getModelID());
    if (cache && !cache->empty()) {
        for (const eng::RefPtr<eng::RenderTexture>& kept : *cache) {
            const char* name = placeholderName(RenderType(kept->getTag()));
            eng::Node* placeholder = name ? layout->getSubNode(name) : nullptr;
            if (!placeholder || !placeholder->getParent()) continue;
            eng::RefPtr<eng::RenderTexture> layer = kept;
            // A kept layer may still hang under an earlier layout, and a node can have only one
            // parent, so it is detached before being added here. Its position is not worked out
            // again, so it counts on the new parent using the same coordinates.
            layer->removeFromParent();
            placeholder->setVisible(false);
            placeholder->getParent()->addChild(layer.get(), placeholder->getLocalZOrder());
            renders[RenderType(layer->getTag())] = layer;
        }
        return;
    }
    MMakeupLayers created;
    for (RenderType type : layersOf(SceneMakeup)) {
        eng::RenderTexture* layer = createLayer(type);
        if (!layer) continue;
        if (type == RenderEyeBrow) startWithPicture(layer, kNaturalEyeBrow);
        created.emplace_back(layer);
    }
    // The cache shares the textures by reference, so later strokes on these layers show up in it
    // without being stored again.
    if (cache) *cache = created;
}

// Draws the layout's sprite `spriteName`, at its place over the layer, into the layer; the sprite
// itself stays hidden where it was.
void MDrawing::startWithPicture(eng::RenderTexture* layer, const char* spriteName) {
    eng::Node* sprite = layout->getSubNode(spriteName);
    if (!sprite || !sprite->getParent()) {
        gxLog("MDrawing", std::string("the layout has no picture ") + spriteName);
        return;
    }
    const eng::Vec2 home = sprite->getPosition();
    const eng::Vec2 centre = sprite->getParent()->convertToNodeSpace(
        layout->convertToWorldSpace(eng::Vec2(drawRect.getMidX(), drawRect.getMidY())));
    // Shifts the sprite from its parent's coordinates to the layer's, whose origin is the lower
    // left corner. With the centre at (500, 400), a drawRect of 300 by 200 and home at (520, 390),
    // the sprite goes to (20, -10) + (150, 100) = (170, 90).
    sprite->setPosition(home - centre + eng::Vec2(drawRect.size.width, drawRect.size.height) * 0.5f);
    sprite->setVisible(true);
    layer->begin();
    visitInto(sprite);
    layer->end();
    sprite->setVisible(false);
    // Home must be restored, because resetMakeup() draws the eyebrow through here again and starts
    // from this position.
    sprite->setPosition(home);
    flush();
}

bool MDrawing::initCanvas() {
    const eng::Vec2 centre(drawRect.getMidX(), drawRect.getMidY());
    canvas = GXCanvas::create(drawRect.size.width, drawRect.size.height);
    effectRender = eng::RenderTexture::create(int(drawRect.size.width), int(drawRect.size.height), false);
    if (!canvas || !effectRender) return false;
    canvas->setIgnoreAnchorPointForPosition(false);
    canvas->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    canvas->setPosition(centre);
    canvas->setTouchDrawEnabled(false, false, false, false);  // it paints only what the scene forwards
    canvas->setTouchDrawOutside(false);
    layout->addChild(canvas, kCanvasZOrder);
    // Compositing moves the canvas about, so its place in the layout is saved now, and
    // placeAtLayer(), composite() and mergeStroke() work from that saved value.
    canvas->saveCurrentPosition();
    // The bare mask must not show on the layout; composite() makes the canvas visible only while
    // it draws it into other textures.
    canvas->setVisible(false);
    GXPen* pen = GXPen::create(kMaskPen);
    if (pen) pen->setPenSize(kMaskPenSize);
    canvas->setPen(pen);
    effectRender->setIgnoreAnchorPointForPosition(false);
    effectRender->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    effectRender->setPosition(centre);
    effectRender->getTexture()->setAntiAliasTexParameters();
    layout->addChild(effectRender.get());
    return true;
}

// ---- the tool in use ----

void MDrawing::setCanvasPen(const std::string& fileName, const eng::Vec2& offset, float size) {
    GXPen* pen = GXPen::create(fileName);
    if (pen) pen->setPenSize(size);
    canvas->setPen(pen);
    setDrawingOffset(offset);
    // Each touch end sets painting back to false, so this call is needed before every stroke:
    // without it no composite runs, and the merge finds an empty preview.
    painting = true;
}

void MDrawing::setDrawingOffset(const eng::Vec2& offset) {
    const float scale = layout->getScale();
    // An offset of (0, 60) on a layout scaled by 1.5 becomes (0, 40). A scale of zero leaves the
    // offset as it is, which avoids dividing by zero.
    drawingOffset = scale != 0.0f ? offset / scale : offset;
    canvas->setTouchDrawOffset(drawingOffset, true);
}

void MDrawing::setCurSpriteImage(GXSprite* sprite) {
    curSpriteImage = sprite;
    // The saved position remains the reference, since each composite moves the sprite to the
    // layer's coordinates and does not move it back.
    if (sprite) sprite->saveCurrentPosition();
}

void MDrawing::setBeClearedRender(RenderType a, RenderType b) {
    clearedRenderA = a;
    clearedRenderB = b;
}

// The pen, the wash mode and the painting flag are left as they are.
void MDrawing::clearRenderData() {
    setCurRenderType(RenderNone);
    setBeClearedRender(RenderNone, RenderNone);
    setDrawingOffset(eng::Vec2::ZERO);
    setCurSpriteImage(nullptr);
}

void MDrawing::setEffectiveDrawing(bool on, float delay) {
    if (delay > 0.0f) {
        runActionDelay(delay, [this, on] { effectiveDrawing = on; });
    } else {
        effectiveDrawing = on;
    }
}

// ---- layers ----

eng::RenderTexture* MDrawing::getRender(RenderType type) const {
    auto it = renders.find(type);
    return it == renders.end() ? nullptr : it->second.get();
}

// Null comes back if any step fails: no row for the type, no spriteImage (as for soot), no such
// sprite in the layout, or a clone whose node is not a GXSprite.
GXSprite* MDrawing::getSpriteCloneByRenderType(RenderType type) const {
    const LayerNames* names = namesOf(type);
    GXSprite* source = names && names->spriteImage ? layout->getSubSprite(names->spriteImage) : nullptr;
    GXBase* copy = source ? source->clone(false, true) : nullptr;
    return copy ? dynamic_cast<GXSprite*>(copy->nodeInstance()) : nullptr;
}

void MDrawing::resetMakeup() {
    for (auto& [type, layer] : renders) {
        layer->clear(0, 0, 0, 0);
        if (type == RenderEyeBrow) startWithPicture(layer.get(), kNaturalEyeBrow);
    }
    flush();
}

// ---- compositing ----

void MDrawing::placeAtLayer(eng::Node* node, const eng::Vec2& savedPosition,
                            eng::RenderTexture* layer) const {
    const eng::Size size = layer->getContentSize();
    // Both positions must count from the same space. A layer of 200 by 100 centred at (400, 300)
    // and a saved position of (420, 310) give (20, 10) + (100, 50) = (120, 60), measured from the
    // layer's lower left corner.
    node->setPosition(savedPosition - layer->getPosition() + eng::Vec2(size.width, size.height) * 0.5f);
}

// Masked: the layer becomes exactly the sprite picture times the stroke's alpha. Not masked:
// the layer loses paint wherever the stroke has some, in proportion to its alpha.
void MDrawing::drawCanvasEffectToRender(eng::RenderTexture* layer, bool masked, GXSprite* sprite,
                                        const eng::Rect* clip) {
    placeAtLayer(canvas, canvas->getSavedPosition(), layer);
    if (sprite) placeAtLayer(sprite, sprite->getSavedPosition(), layer);
    // The zero source factor means the canvas adds no colour of its own; it only scales what the
    // layer already holds. Where the mask's alpha is 0.25, the masked mode keeps 25% of the
    // picture and the erasing mode keeps 75% of the paint.
    canvas->getCanvasSprite()->setBlendFunc(masked ? eng::BlendFunc{GL_ZERO, GL_SRC_ALPHA}
                                                   : eng::BlendFunc{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});
    eng::Renderer* renderer = eng::Director::getInstance()->getRenderer();
    layer->begin();
    // The scissor has to open before the clear, so that the earlier preview outside the clip
    // survives.
    if (clip && renderer) renderer->addScissorBegin(0.0f, *clip, false);
    if (masked) layer->clear(0, 0, 0, 0);
    if (sprite) {
        const bool visible = sprite->isVisible();
        sprite->setVisible(true);  // a clone of a hidden placeholder is hidden too
        visitInto(sprite);
        sprite->setVisible(visible);
    }
    // The canvas comes after the sprite, because its blend works on what is already in the
    // texture.
    visitInto(canvas);
    if (clip && renderer) renderer->addScissorEnd(0.0f);
    layer->end();
    flush();
}

void MDrawing::markMaskChanged(const eng::Rect& area) {
    maskChanged.add(pixelsAround(area));
    strokeArea.add(pixelsAround(area));
}

void MDrawing::markPenStamps() {
    GXPen* pen = canvas->getPen();
    const gx_paint::DirtyArea stamped = pen ? pen->takeStampedArea() : gx_paint::DirtyArea();
    if (!stamped.empty) markMaskChanged(stamped.rect);
}

void MDrawing::composite() {
    canvas->setVisible(true);  // a hidden node draws nothing when visited
    // With two layers to erase, each gets its turn on every second composite; a lone layer is
    // erased every time. The whole mask is applied again at each turn, so soft edges wear down
    // further: alpha 0.5 leaves 50% of the paint, then 25%. The toggle is static and so shared by
    // all drawings.
    s_clearToggle = !s_clearToggle;
    eng::RenderTexture* a = getRender(clearedRenderA);
    eng::RenderTexture* b = getRender(clearedRenderB);
    if (a && (s_clearToggle || !b)) drawCanvasEffectToRender(a, false, nullptr);
    if (b && (!s_clearToggle || !a)) drawCanvasEffectToRender(b, false, nullptr);
    if (eng::RenderTexture* layer = getRender(curRenderType)) {
        // Old paint under the stroke is removed first, so the merged picture replaces it instead
        // of covering it.
        if (!pilesUp(curRenderType)) drawCanvasEffectToRender(layer, false, nullptr);
        // Gives the preview the z order of the layer being painted, so the stroke shows at the
        // height where it will be merged.
        effectRender->setLocalZOrder(layer->getLocalZOrder());
    }
    // Outside what the mask gained since the last composite the preview is already right.
    if (curSpriteImage && !maskChanged.empty) {
        drawCanvasEffectToRender(effectRender.get(), true, curSpriteImage.get(), &maskChanged.rect);
    }
    maskChanged = gx_paint::DirtyArea();
    canvas->setPosition(canvas->getSavedPosition());
    canvas->setVisible(false);
}

void MDrawing::update(float dt) {
    GXLayer::update(dt);
    if (!painting) return;
    // About every 117 ms at 60 frames a second, and less often when frames are slow.
    const double frameMs = double(dt) * 1000.0;
    // At 30 frames a second a frame lasts 33.3 ms, which gives 100 + 1.083 * 400, about 533 ms.
    // The max() keeps frames shorter than 16 ms from pushing the interval below 100 ms.
    const int64_t interval = int64_t(100.0 + std::max(0.0, (frameMs / 16.0 - 1.0) * 400.0));
    if (GXUtils::canClick(kThrottleKey, interval)) composite();
}

// ---- touches ----

void MDrawing::doCanvasTouchBegan(eng::Touch* touch) {
    if (!touch) return;
    // Emptied before the canvas gets the touch, so that the stroke's first stamp already counts.
    strokeArea = gx_paint::DirtyArea();
    canvas->doTouchBegan(touch);
    markPenStamps();
}

void MDrawing::doCanvasTouchMoved(eng::Touch* touch) {
    if (!touch) return;
    canvas->doTouchMoved(touch);
    markPenStamps();
    if (washMode && washSprite && washSprite->getParent()) {
        // Only a move updates this position; washStep() reads it as the place to stamp.
        washSprite->setPosition(washSprite->getParent()->convertToNodeSpace(touch->getLocation()) +
                                drawingOffset);
    }
}

// The order counts: the last stamps are marked, then composited, then merged, because the merge
// copies the preview and not the mask. A null touch skips only the canvas's own end handling.
void MDrawing::doCanvasTouchEnded(eng::Touch* touch) {
    if (touch) canvas->doTouchEnded(touch);
    markPenStamps();  // an auto-rotating pen may place the line's one stamp at the end
    // What the finger painted since the last throttled tick must land too.
    if (painting) composite();
    painting = false;
    // Stops the repeating wash step before the mask is cleared, so it cannot stamp into the canvas
    // after the stroke.
    setWashModeEnable(false);
    eng::RenderTexture* layer = getRender(curRenderType);
    if (!curSpriteImage || !layer) {
        // No trace: composites redraw only where the mask changes, so the preview must not keep
        // this stroke either.
        if (!strokeArea.empty) effectRender->clear(0, 0, 0, 0);
        canvas->clear(0, 0, 0, 0);
        flush();
        return;
    }
    mergeStroke();
}

void MDrawing::mergeStroke() {
    eng::RenderTexture* layer = getRender(curRenderType);
    const eng::Size size = canvas->getContentSize();
    effectRender->setVisible(true);
    // Half the canvas size centres the preview over the layer's own pixels: for a canvas of 300 by
    // 200 that is (150, 100). Its place in the layout is restored once the layer is closed.
    effectRender->setPosition(size.width * 0.5f, size.height * 0.5f);
    eng::Renderer* renderer = eng::Director::getInstance()->getRenderer();
    layer->begin();
    // The preview is clear outside the stroke, so only the stroke's area can change the layer.
    if (renderer && !strokeArea.empty) renderer->addScissorBegin(0.0f, strokeArea.rect, false);
    visitInto(effectRender.get());
    if (renderer && !strokeArea.empty) renderer->addScissorEnd(0.0f);
    layer->end();
    effectRender->setPosition(canvas->getSavedPosition());
    // Preview and mask are emptied only after the preview has been drawn into the layer, and both
    // must start empty for the next stroke.
    effectRender->clear(0, 0, 0, 0);
    canvas->clear(0, 0, 0, 0);
    flush();
}

// ---- wash mode ----

void MDrawing::setWashModeEnable(bool on) {
    // The sprite is made the first time the mode is switched on, so the switching off at each
    // touch end costs nothing for tools that do not wash.
    if (!washSprite && on) {
        washSprite = GXSprite::create(kWashBrush, true);
        if (!washSprite) return;  // the engine has said why
        washSprite->setOpacity(kWashOpacity);
        washSprite->setScale(kWashScale);
        washSprite->setVisible(false);
        layout->addChild(washSprite);
    }
    washMode = on && washSprite;
    if (!washSprite) return;
    // Without this, switching the mode on twice would leave two repeating actions stamping side by
    // side.
    washSprite->stopAllActions();
    if (washMode) {
        washSprite->runActionRepeatForever(kWashInterval, [this] { washStep(); });
    } else {
        washSprite->setVisible(false);
        washSprite->setPosition(-1000.0f, -1000.0f);
    }
}

// A finger resting in wash mode keeps stamping a wide soft patch into the mask.
void MDrawing::washStep() {
    if (!washMode) return;
    const eng::Vec2 home = washSprite->getPosition();
    const eng::Vec2 centre = washSprite->getParent()->convertToNodeSpace(
        layout->convertToWorldSpace(eng::Vec2(drawRect.getMidX(), drawRect.getMidY())));
    washSprite->setScale(kWashStampScale);
    // Subtracts the lower left corner of drawRect to get canvas coordinates. With the centre at
    // (500, 400) and a size of 300 by 200 the corner is (350, 300), so a sprite at (450, 360)
    // stamps at (100, 60).
    washSprite->setPosition(home - (centre - eng::Vec2(drawRect.size.width, drawRect.size.height) * 0.5f));
    washSprite->setVisible(true);
    // The box is read after the stamp scale and position are set, so that it covers the enlarged
    // patch in canvas pixels.
    markMaskChanged(washSprite->getBoundingBox());
    canvas->beginRenderVisit();
    visitInto(washSprite);
    canvas->endRenderVisit(true);
    washSprite->setVisible(false);
    // A resting finger sends no moves, so the next step depends on finding the sprite back at its
    // layout position.
    washSprite->setPosition(home);
    washSprite->setScale(kWashScale);
    flush();
}
