/*
 * Measures, loads, clones, clips and draws a container of interactive nodes. Rectangle, texture
 * and suffix calls walk the direct children, pass over those without a GXBase and ask the others
 * for the same thing, so nested layers answer for their own subtree. Drawing goes through visit(),
 * which sets the scissor box around everything the layer draws and hands the order to the
 * protected node once there is one. The protected node is not a child, so enter, exit, cleanup and
 * the displayed colour and opacity are each passed to it by hand after the engine's own handling.
 */
#include "game/framework/nodes/GXLayer.h"

#include <algorithm>
#include <new>

#include "engine/render/Renderer.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Director.h"

namespace {

// Starting value of edges not found yet. Content must lie within plus and minus this distance from
// the world origin, or min and max would not pick its edges up.
constexpr float kNoEdge = 99999.0f;

}  // namespace

// Cascading is on from the start, so children fade and tint with the layer. With it off, the
// protected node would be given white and 255 as well.
GXLayer::GXLayer() {
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

GXLayer* GXLayer::create() {
    auto* layer = new (std::nothrow) GXLayer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    // Reached with null when the allocation failed, which delete accepts, or with a layer whose
    // init() failed and that was not yet autoreleased.
    delete layer;
    return nullptr;
}

// ---- rectangles ----

void GXLayer::initContentRectInWorldEdge(float&, float&, float&, float&) {}

eng::Rect GXLayer::getSelfRectInNode() {
    return eng::Rect(eng::Vec2::ZERO, getContentSize());
}

eng::Rect GXLayer::getSelfRectInWorld() {
    return getNodeToWorldTransform().toAffine().apply(getSelfRectInNode());
}

// Joins the world rectangles of the direct interactive children. Two children spanning x 10 to 50
// and 30 to 90 give x 10 and width 80. With no children, or none that count, the layer's own
// rectangle stands in.
eng::Rect GXLayer::getContentRectInWorld() {
    if (getChildren().empty()) return getSelfRectInWorld();
    float minX = kNoEdge, minY = kNoEdge, maxX = -kNoEdge, maxY = -kNoEdge;
    // The hook runs before the walk, so an override may simply assign the edges; the children can
    // then only widen them.
    initContentRectInWorldEdge(minX, minY, maxX, maxY);
    for (eng::Node* child : getChildren()) {
        GXBase* base = convertToGXBase(child);
        // A plain child is passed over with everything below it, even interactive nodes.
        if (!base) continue;
        eng::Rect r = base->getContentRectInWorld();
        minX = std::min(minX, r.getMinX());
        minY = std::min(minY, r.getMinY());
        maxX = std::max(maxX, r.getMaxX());
        maxY = std::max(maxY, r.getMaxY());
    }
    // No child and no hook moved the edge. Without this exit the result would have a negative
    // width and height.
    if (minX == kNoEdge) return getSelfRectInWorld();
    return eng::Rect(minX, minY, maxX - minX, maxY - minY);
}

eng::Rect GXLayer::getContentRectInNode() {
    return getWorldToNodeTransform().toAffine().apply(getContentRectInWorld());
}

eng::Size GXLayer::getContentScaleSize() {
    return getContentRectInWorld().size;
}

// ---- textures of the interactive children ----

void GXLayer::loadSpriteTexture(bool async) {
    setVisible(true);
    for (eng::Node* child : getChildren()) {
        if (GXBase* base = convertToGXBase(child)) base->loadSpriteTexture(async);
    }
}

// Hides the layer as well as dropping the pictures, so loadSpriteTexture() must be called, or the
// layer shown by hand, before it is seen again.
void GXLayer::unloadSpriteTexture() {
    setVisible(false);
    for (eng::Node* child : getChildren()) {
        if (GXBase* base = convertToGXBase(child)) base->unloadSpriteTexture();
    }
}

// Unlike loading and unloading, the suffix calls leave the layer's visibility alone.
void GXLayer::loadSpriteTextureAddSuffix(const std::string& suffix, const std::string& extra, bool async) {
    for (eng::Node* child : getChildren()) {
        if (GXBase* base = convertToGXBase(child)) base->loadSpriteTextureAddSuffix(suffix, extra, async);
    }
}

void GXLayer::loadSpriteTextureRemoveSuffix(const std::string& suffix, bool async) {
    for (eng::Node* child : getChildren()) {
        if (GXBase* base = convertToGXBase(child)) base->loadSpriteTextureRemoveSuffix(suffix, async);
    }
}

// ---- cloning ----

GXBase* GXLayer::clone(bool copyTouch, bool cloneChildren) {
    // Makes a plain GXLayer even when called on a subclass that does not override clone().
    GXLayer* copy = create();
    if (!copy) return nullptr;
    copy->setContentSize(getContentSize());
    copy->setIgnoreAnchorPointForPosition(isIgnoreAnchorPointForPosition());
    copyProperties(this, copy, copyTouch);
    // Tested first because getProtectedNode() would make a node in the copy even when this layer
    // has none.
    if (m_protected.has())
        cloneSubNodes(m_protected.peek(), copy->getProtectedNode(), copyTouch, cloneChildren);
    cloneSubNodes(this, copy, copyTouch, cloneChildren);
    return copy;
}

// ---- clipping ----

void GXLayer::setClipArea(const eng::Rect& rect, bool inParentSpace) {
    m_clipEnabled = true;
    m_clipRect = rect;
    m_clipInParentSpace = inParentSpace;
}

// Turns the clip rectangle into target pixels. With a viewport origin of (0, 60) and a scale of 2,
// points (100, 50, 200, 80) become the box (200, 160, 400, 160). A capture reuses the stored box
// instead of working it out from the transform it is given.
eng::Rect GXLayer::clipBoxInPixels(const eng::Mat4& parentTransform) {
    eng::Director* director = eng::Director::getInstance();
    const eng::Rect viewport = director->getViewportPixels();
    if (eng::ScreenCapture::isCapturing()) {
        // A capture draws the scene into a picture of its own: move the box the screen used
        // into it (and to the picture's scale unless it is taken at the frame size).
        eng::Rect box = m_lastScreenClipBox;
        // For the box above, taking off the viewport origin gives (200, 100, 400, 160); dividing
        // by the scale then gives (100, 50, 200, 80), to which the capture offset is added.
        box.origin = box.origin - viewport.origin;
        if (!eng::ScreenCapture::isCaptureAtFrameSize()) {
            box = eng::Rect(box.origin.x / director->getScaleX(), box.origin.y / director->getScaleY(),
                            box.size.width / director->getScaleX(), box.size.height / director->getScaleY());
        }
        box.origin = box.origin + eng::ScreenCapture::getCaptureOffset();
        return box;
    }
    // The parent's transform alone keeps the clip area still while the layer moves; with the
    // layer's own transform added, the area moves along with it.
    eng::Mat4 space = m_clipInParentSpace ? parentTransform : parentTransform * getNodeToParentTransform();
    eng::Rect points = space.toAffine().apply(m_clipRect);
    // Kept for later captures. The capture branch returns before this, so a capture never
    // overwrites the screen's box.
    m_lastScreenClipBox =
        eng::Rect(viewport.origin.x + points.origin.x * director->getScaleX(),
                  viewport.origin.y + points.origin.y * director->getScaleY(),
                  points.size.width * director->getScaleX(), points.size.height * director->getScaleY());
    return m_lastScreenClipBox;
}

// ---- engine node ----

void GXLayer::visit(eng::Renderer* renderer, const eng::Mat4& parentTransform, uint32_t parentFlags) {
    if (!m_visible) return;
    // Decided once, so that begin and end stay paired even if a child switches clipping on or off
    // while it is drawn.
    bool clip = m_clipEnabled && renderer;
    if (clip) renderer->addScissorBegin(getGlobalZOrder(), clipBoxInPixels(parentTransform), true);
    if (m_protected.has()) {
        uint32_t flags = processParentFlags(parentTransform, parentFlags);
        m_protected.visitAround(this, renderer, m_modelViewTransform, flags);
    } else {
        eng::Layer::visit(renderer, parentTransform, parentFlags);
    }
    if (clip) renderer->addScissorEnd(getGlobalZOrder());
}

void GXLayer::onEnter() {
    // The GXBase hook comes before the engine's entering, the protected node after it; onExit()
    // keeps the same order.
    doOnEnter();
    eng::Layer::onEnter();
    m_protected.onEnter();
}

void GXLayer::onExit() {
    doOnExit();
    eng::Layer::onExit();
    m_protected.onExit();
}

void GXLayer::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    m_protected.onEnterTransitionDidFinish();
}

void GXLayer::onExitTransitionDidStart() {
    eng::Layer::onExitTransitionDidStart();
    m_protected.onExitTransitionDidStart();
}

void GXLayer::cleanup() {
    eng::Layer::cleanup();
    m_protected.cleanup();
}

void GXLayer::updateDisplayedColor(const eng::Color3B& parentColor) {
    eng::Layer::updateDisplayedColor(parentColor);
    // Must follow the engine's update, since it reads the layer's new displayed colour.
    m_protected.updateDisplayed(this);
}

void GXLayer::updateDisplayedOpacity(uint8_t parentOpacity) {
    eng::Layer::updateDisplayedOpacity(parentOpacity);
    m_protected.updateDisplayed(this);
}
