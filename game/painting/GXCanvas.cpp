// GXCanvas: creation, its render textures, drawing by code, clearing, pictures and copies.

#include "game/painting/GXCanvas.h"

#include <cmath>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "game/painting/GXPen.h"
#include "game/painting/GXPenDouble.h"
#include "game/platform/GXLog.h"
#include "game/platform/GXUtils.h"

namespace {

// The temporary stroke layer lies above the canvas picture, and the inner pen layer directly above
// the outer one.
constexpr int kTempZOrder = 10;
constexpr int kOuterPenZOrder = 98;
constexpr int kInnerPenZOrder = 99;

// Draws a node as if it were a root, so its own position counts directly in the space of the
// render texture. Call it between begin() and end() of the target.
void visitInto(eng::Node* node) {
    eng::Renderer* renderer = eng::Director::getInstance()->getRenderer();
    if (renderer) node->visit(renderer, eng::Mat4::IDENTITY, eng::Node::FLAGS_TRANSFORM_DIRTY);
}

}  // namespace

// Shared by all canvases. When true, drawing is queued and carried out by flushRenderer; when
// false, the target is put into immediate mode around each drawing and set back afterwards.
bool GXCanvas::useRenderQueueMode = true;

GXCanvas::GXCanvas() {
    setTouchSwallowsTouches(true);
}

GXCanvas::~GXCanvas() = default;

GXCanvas* GXCanvas::create(float width, float height) {
    auto* canvas = new (std::nothrow) GXCanvas();
    if (canvas && canvas->init()) {
        canvas->setCanvasSize(width, height);
        // setCanvasSize reports failure only by leaving the render unset, so this is the test for
        // a usable canvas. Autorelease comes after it, which keeps the delete below from hitting
        // an object the pool already owns.
        if (canvas->m_canvasRender) {
            canvas->autorelease();
            return canvas;
        }
    }
    delete canvas;
    return nullptr;
}

bool GXCanvas::init() {
    if (!GXLayer::init()) return false;
    GXUtils::randomize();
    return true;
}

// ---- size and renders ----

eng::RenderTexture* GXCanvas::createRender(int width, int height) {
    eng::RenderTexture* render = eng::RenderTexture::create(width, height, false);
    if (!render) return nullptr;
    render->getTexture()->setAntiAliasTexParameters();
    // A middle anchor at half the size makes the texture cover the canvas exactly from (0, 0) to
    // its full size.
    render->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    render->setIgnoreAnchorPointForPosition(false);
    render->setPosition(width / 2.0f, height / 2.0f);
    return render;
}

void GXCanvas::setCanvasSize(float width, float height) {
    // Converting an infinite or NaN float to int is undefined, so such sizes become 0 first.
    // Fractions are cut off: 100.9 gives 100.
    const int w = std::isfinite(width) ? int(width) : 0;
    const int h = std::isfinite(height) ? int(height) : 0;
    if (m_canvasRender && w == canvasWidth && h == canvasHeight) return;
    // Probe the size first, so that a size no render texture can hold changes nothing.
    if (!eng::RefPtr<eng::RenderTexture>(createRender(w, h))) {
        gxLog("setCanvasSize", "no picture can be " + std::to_string(w) + " x " + std::to_string(h));
        return;
    }
    canvasWidth = w;
    canvasHeight = h;
    touchRect = eng::Rect(0, 0, float(w), float(h));
    setContentSize(eng::Size(float(w), float(h)));
    recreateRender(true);
    // Pictures of the old size cannot come back into the new one.
    if (isUndoAble()) clearUndo(true);
}

void GXCanvas::recreateRender(bool flipped) {
    // Holds the old texture while its render is replaced, so that the picture can be drawn into
    // the new one. It is centred, not stretched: going from 400 to 600 wide leaves 100 free on
    // each side, and a smaller canvas crops the edges.
    eng::RefPtr<eng::Texture2D> kept = m_canvasRender ? m_canvasRender->getTexture() : nullptr;
    if (m_canvasRender) removeChild(m_canvasRender.get());
    m_canvasRender = createRender(canvasWidth, canvasHeight);
    addChild(m_canvasRender.get(), 0);
    if (kept) {
        // Render textures hold their rows bottom first: drawn unflipped they would turn over.
        eng::Sprite* old = eng::Sprite::createWithTexture(kept.get());
        old->setScaleY(flipped ? -1.0f : 1.0f);
        old->setPosition(canvasWidth / 2.0f, canvasHeight / 2.0f);
        m_canvasRender->setImmediateMode(!useRenderQueueMode);
        m_canvasRender->begin();
        visitInto(old);
        m_canvasRender->end();
        m_canvasRender->setImmediateMode(false);
        flushRenderer();
    }
    // The stroke's layers follow the new size; the pen layers are made again when next needed.
    for (eng::RefPtr<eng::RenderTexture>* layer : {&m_tempRender, &m_outerPenRender, &m_innerPenRender}) {
        if (*layer) removeChild(layer->get());
        *layer = nullptr;
    }
    createTempRender();
}

void GXCanvas::createTempRender() {
    if (m_tempRender) return;
    m_tempRender = createRender(canvasWidth, canvasHeight);
    if (!m_tempRender) return;
    m_tempRender->setVisible(false);
    addChild(m_tempRender.get(), kTempZOrder);
}

// Makes both pen layers or neither. endDraw checks just the outer one and uses the inner one on
// the strength of that.
void GXCanvas::createPenRender() {
    if (m_outerPenRender) return;
    m_outerPenRender = createRender(canvasWidth, canvasHeight);
    m_innerPenRender = createRender(canvasWidth, canvasHeight);
    if (!m_outerPenRender || !m_innerPenRender) {
        m_outerPenRender = m_innerPenRender = nullptr;
        return;
    }
    m_outerPenRender->setVisible(false);
    m_innerPenRender->setVisible(false);
    addChild(m_outerPenRender.get(), kOuterPenZOrder);
    addChild(m_innerPenRender.get(), kInnerPenZOrder);
}

eng::Sprite* GXCanvas::getCanvasSprite() const {
    return m_canvasRender ? m_canvasRender->getSprite() : nullptr;
}

void GXCanvas::setPen(GXPen* pen) {
    // Setting the same pen again must do nothing, since it would otherwise be removed with cleanup
    // and added back. Null leaves the canvas without a pen, and the drawing calls then have no
    // effect.
    if (pen == m_pen.get()) return;
    if (m_pen) removeChild(m_pen.get(), true);
    m_pen = pen;
    if (pen) addChild(pen, kPenZOrder);
}

// ---- render modes ----

void GXCanvas::flushRenderer() {
    eng::Renderer* renderer = eng::Director::getInstance()->getRenderer();
    // Inside somebody's visit the queue cannot run; it runs with the frame instead.
    if (renderer && renderer->getOpenGroupCount() == 0) renderer->render();
}

void GXCanvas::clearRender(eng::RenderTexture* render, float r, float g, float b, float a) {
    if (!render) return;
    if (!useRenderQueueMode) {
        flushRenderer();  // what is queued must not land after the clear
        render->setImmediateMode(true);
    }
    render->clear(r, g, b, a);
    render->setImmediateMode(false);
}

// ---- drawing by code ----

bool GXCanvas::penInDoubleLine() const {
    // Expects a pen to be set; callers check m_pen first.
    return m_pen->isDoublePen() && m_pen->isDrawContinuousLine();
}

eng::RenderTexture* GXCanvas::drawTarget() const {
    // Preview and smooth strokes go to the temporary layer, which keeps the canvas picture
    // untouched while they are drawn. Other pens, or a missing layer, draw straight onto the
    // canvas.
    const bool separateLayer = (previewOnly || smoothLine) && m_pen->isDrawContinuousLine();
    return separateLayer && m_tempRender ? m_tempRender.get() : m_canvasRender.get();
}

void GXCanvas::beginDraw() {
    // An open m_drawTarget marks a drawing in progress, so a second call before endDraw is ignored
    // and begin() is not nested.
    if (!m_pen || m_drawTarget) return;
    // A double pen opens no target here: its two strokes live in their own layers, which are only
    // shown until endDraw merges them.
    if (penInDoubleLine()) {
        if (m_outerPenRender) m_outerPenRender->setVisible(true);
        if (m_innerPenRender) m_innerPenRender->setVisible(true);
        return;
    }
    m_drawTarget = drawTarget();
    m_drawTarget->setImmediateMode(!useRenderQueueMode);
    m_drawTarget->begin();
}

// Relies on the same pen, in the same mode, as in beginDraw, because the pen decides which of the
// two ways is closed here.
void GXCanvas::endDraw() {
    if (!m_pen) return;
    if (penInDoubleLine() && m_outerPenRender) {
        // The outer stroke with the whole inner stroke above it.
        clearRender(m_tempRender.get(), 0, 0, 0, 0);
        m_tempRender->setImmediateMode(!useRenderQueueMode);
        m_tempRender->begin();
        visitInto(m_outerPenRender.get());
        visitInto(m_innerPenRender.get());
        m_tempRender->end();
        m_tempRender->setImmediateMode(false);
        m_outerPenRender->setVisible(false);
        m_innerPenRender->setVisible(false);
    } else if (m_drawTarget) {
        m_drawTarget->end();
        m_drawTarget->setImmediateMode(false);
        // Clearing the target is what allows the next beginDraw.
        m_drawTarget = nullptr;
    }
    if (useRenderQueueMode) {
        flushRenderer();
        // Comes after the flush, since the queued strokes are submitted there.
        m_pen->resetBatchIndex();
    }
}

void GXCanvas::beginDrawWithClear(float r, float g, float b, float a) {
    // Clears the canvas picture itself, even if the strokes that follow go to the temporary layer.
    clear(r, g, b, a);
    beginDraw();
}

void GXCanvas::drawLine(const eng::Vec2& from, const eng::Vec2& to) {
    if (m_pen) m_pen->drawLine(from, to);
}

void GXCanvas::drawBezier(const eng::Vec2& p0, const eng::Vec2& c1, const eng::Vec2& c2,
                          const eng::Vec2& p3) {
    if (m_pen) m_pen->drawBezier(p0, c1, c2, p3);
}

void GXCanvas::drawSmoothLine(const std::vector<eng::Vec2>& points, float tension) {
    if (m_pen) m_pen->drawSmoothLine(points, tension);
}

void GXCanvas::drawSprite(eng::Node* sprite, const eng::Vec2& position) {
    if (!sprite) return;
    // The position is in canvas coordinates and stays changed on the node afterwards.
    sprite->setPosition(position);
    m_canvasRender->begin();
    visitInto(sprite);
    m_canvasRender->end();
    flushRenderer();
}

void GXCanvas::beginRenderVisit() {
    // Pairs with endRenderVisit. Neither of them flushes, so what is queued between them is drawn
    // with a later flush or with the frame.
    m_canvasRender->begin();
}

void GXCanvas::endRenderVisit(bool) {
    m_canvasRender->end();
}

// ---- clearing and pictures ----

void GXCanvas::clear(float r, float g, float b, float a) {
    clearRender(m_canvasRender.get(), r, g, b, a);
}

void GXCanvas::clearWithRandomColor() {
    if (!randomCanvasColors.empty()) {
        const eng::Color3B& c = randomCanvasColors[GXUtils::randomInt(int(randomCanvasColors.size()))];
        clear(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f);
        return;
    }
    // lrand48 returns 0 to 2^31 - 1, and dividing by 2^31 brings that to the range of a colour
    // channel: 2^30 gives 0.5.
    auto channel = [] { return float(std::ldexp(double(lrand48()), -31)); };
    // Separate declarators are evaluated in order, which arguments of a single call would not be,
    // so the same random sequence gives the same colour.
    const float r = channel(), g = channel(), b = channel();
    clear(r, g, b, 1.0f);
}

eng::Image* GXCanvas::getCanvasImageNew() {
    // Queued strokes are not in the texture yet, so without this the image could lack the latest
    // drawing.
    flushRenderer();
    return m_canvasRender->newImage(true);
}

bool GXCanvas::readCanvasImage(eng::Image* image) {
    if (!image) return false;
    flushRenderer();
    return m_canvasRender->readPixels(*image, true);
}

// ---- copies ----

void GXCanvas::cloneTo(GXCanvas* other) {
    if (!other || other == this) return;
    eng::Sprite* picture = eng::Sprite::createWithTexture(m_canvasRender->getTexture());
    picture->setScaleY(-1.0f);
    picture->setPosition(other->canvasWidth / 2.0f, other->canvasHeight / 2.0f);
    // Clearing to transparent first keeps the other canvas's old picture from showing through or
    // around the new one, which is centred and not scaled to fit.
    other->clear(0, 0, 0, 0);
    other->m_canvasRender->setImmediateMode(!useRenderQueueMode);
    other->m_canvasRender->begin();
    visitInto(picture);
    other->m_canvasRender->end();
    other->m_canvasRender->setImmediateMode(false);
    flushRenderer();
    // The other canvas gets its own copy of the pen, as a node can have just one parent; if there
    // is no pen here, it loses the one it had.
    other->setPen(m_pen ? m_pen->clone() : nullptr);
}

GXBase* GXCanvas::clone(bool copyTouch, bool cloneChildren) {
    GXCanvas* copy = create(float(canvasWidth), float(canvasHeight));
    if (!copy) return nullptr;
    copy->setIgnoreAnchorPointForPosition(isIgnoreAnchorPointForPosition());
    copyProperties(this, copy, copyTouch);
    cloneTo(copy);
    copy->setTouchDrawEnabled(touchDrawEnabled, previewOnly, smoothLine, beganPointOnly);
    copy->setTouchDrawOffset(touchDrawOffset, true);
    copy->flipY = flipY;
    copy->drawOutside = drawOutside;
    // Switches undo on with the same limit, but copies no earlier steps.
    if (m_undoEnabled) copy->setEnableUndo(true, undoLimit);
    // Creating the copy set its touch rect to the full canvas, so a rect that was changed on the
    // source has to be carried over.
    copy->touchRect = touchRect;
    if (copyTouch) {
        copy->m_onBegan = m_onBegan;
        copy->m_onBeganAfter = m_onBeganAfter;
        copy->m_onEnd = m_onEnd;
        copy->m_onDrawing = m_onDrawing;
        // Assigned after setEnableUndo, so that switching undo on in the copy does not reach this
        // handler.
        copy->m_onUndoChanged = m_onUndoChanged;
    }
    cloneSubNodes(this, copy, copyTouch, cloneChildren);
    return copy;
}

// ---- engine node ----

void GXCanvas::onEnter() {
    GXLayer::onEnter();
    addTouchEventListener(true, false);
}

void GXCanvas::onExit() {
    // Undoes onEnter in reverse order: the listener goes before the base class leaves the scene.
    removeTouchEventListener();
    GXLayer::onExit();
}
