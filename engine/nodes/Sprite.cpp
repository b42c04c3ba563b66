/*
 * Keeps one textured quad up to date and hands it to the renderer. The static factories pass a new
 * sprite through make, and every initialiser ends in the three-argument initWithTexture. After
 * that, setters recompute only the part of m_quad they affect: positions from rect, content size
 * and offset, texture coordinates from rect and texture size, colours from the displayed colour
 * and opacity. These parts read shared members, so a setter must store its new values before
 * calling the update methods. draw computes nothing and only fills in a command.
 */
#include "engine/nodes/Sprite.h"

#include <new>
#include <utility>

#include "engine/base/Log.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace eng {

namespace {

// Runs init on a fresh sprite and hands it out autoreleased, or frees it.
template <typename Init>
Sprite* make(Sprite* sprite, Init init) {
    // The caller allocates because the constructor is protected and out of reach for this free
    // function. A failed nothrow allocation arrives as null and skips init.
    if (sprite && init(sprite)) {
        sprite->autorelease();
        return sprite;
    }
    // Reached with null as well, where delete does nothing.
    delete sprite;
    return nullptr;
}

}  // namespace

// ---- creation ----

Sprite* Sprite::create() {
    // Starts with an empty rect, which leaves m_hasRect false, so the first texture given to
    // setTexture later is shown whole.
    return make(new (std::nothrow) Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& filename) {
    return make(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithFile(filename); });
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return make(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithFile(filename, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return make(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return make(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return make(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return make(new (std::nothrow) Sprite(), [&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

// ---- initialisers ----

bool Sprite::init() { return initWithTexture(nullptr, Rect::ZERO, false); }

// The common end of all initialisers, and virtual, so a subclass that overrides it sees each way
// of creating a sprite.
bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // Cleared before setTexture, which looks at it to decide whether the whole texture should
    // become the rect. The setTextureRect call further down then puts the requested rect in place.
    m_hasRect = false;
    m_flippedX = m_flippedY = false;
    m_quad = Quad();
    setTexture(texture);
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) {
        engineLog("Sprite", "initWithTexture: no texture");
        return false;
    }
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()), false);
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) return false;  // the cache has logged why
    return initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) return false;
    return initWithTexture(texture, rect, false);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !frame->getTexture()) {
        engineLog("Sprite", "initWithSpriteFrame: no frame or its texture is missing");
        return false;
    }
    // This first pass treats the rect as untrimmed. setSpriteFrame then adds the offset and the
    // original size; the texture already matches by then, so it is not assigned again.
    if (!initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        engineLog("Sprite", "no sprite frame named '" + name + "'");
        return false;
    }
    return initWithSpriteFrame(frame);
}

// ---- texture and frame ----

void Sprite::setTexture(Texture2D* texture) {
    // Assigning the same texture changes nothing, not even the rect.
    if (m_texture == texture) return;
    // Stored before the updates because they read m_texture. An existing rect is kept, but its
    // coordinates depend on the texture size: a left edge at pixel 32 is u = 0.5 in a texture 64
    // wide and 0.25 in one 128 wide.
    m_texture = texture;
    updateBlendFromTexture();
    if (texture && !m_hasRect) setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
    updateQuadTexCoords();
}

void Sprite::setTexture(const std::string& filename) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    // On a failed load the sprite keeps its current texture, rect and offset.
    if (!texture) return;
    // A picture from a file is shown whole.
    m_unflippedOffset = Vec2::ZERO;
    setTexture(texture);
    // Needed besides setTexture, which keeps an existing rect and returns early when the texture
    // is the same. The offset was cleared beforehand because this call places the quad with it.
    setTextureRect(Rect(Vec2::ZERO, texture->getContentSize()));
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

// Does not touch m_unflippedOffset, so a caller with a new offset has to store it first, as
// setSpriteFrame does.
void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    m_rect = rect;
    m_rectRotated = rotated;
    m_hasRect = rect.size.width > 0.0f || rect.size.height > 0.0f;
    // The content size must be set before the vertices, which are placed relative to its centre.
    setContentSize(untrimmedSize);
    updateQuadVertices();
    updateQuadTexCoords();
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    m_unflippedOffset = frame->getOffset();
    Texture2D* texture = frame->getTexture();
    // The texture is assigned directly instead of through setTexture, which could first take the
    // whole texture as the rect or compute coordinates for the old rect. The setTextureRect call
    // below computes them once, for the new one.
    if (texture && texture != m_texture.get()) {
        m_texture = texture;
        updateBlendFromTexture();
    }
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        engineLog("Sprite", "no sprite frame named '" + name + "'");
        return;
    }
    setSpriteFrame(frame);
}

// Builds a new frame on each call, so comparing its pointer with another frame says nothing;
// isFrameDisplayed is there for that. The current content size is passed as the original size.
SpriteFrame* Sprite::getSpriteFrame() const {
    return SpriteFrame::createWithTexture(m_texture.get(), m_rect, m_rectRotated, m_unflippedOffset, m_contentSize);
}

// Compares texture and rect only; rotation, offset and original size play no part. Asking the
// frame for its texture may load it.
bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    return frame && frame->getTexture() == m_texture.get() && frame->getRect() == m_rect;
}

// ---- looks ----

void Sprite::setFlippedX(bool flipped) {
    if (m_flippedX == flipped) return;
    m_flippedX = flipped;
    // Both parts depend on the flip: the vertices mirror the trim offset, the texture coordinates
    // mirror the picture itself.
    updateQuadVertices();
    updateQuadTexCoords();
}

void Sprite::setFlippedY(bool flipped) {
    if (m_flippedY == flipped) return;
    m_flippedY = flipped;
    updateQuadVertices();
    updateQuadTexCoords();
}

// From here on a texture change no longer replaces the blend, though it still resets
// m_opacityModifyRGB.
void Sprite::setBlendFunc(const BlendFunc& blend) {
    m_blend = blend;
    m_blendSet = true;
}

// Holds until the texture changes, when updateBlendFromTexture sets the flag from the new
// texture's alpha.
void Sprite::setOpacityModifyRGB(bool modify) {
    if (m_opacityModifyRGB == modify) return;
    m_opacityModifyRGB = modify;
    updateQuadColor();
}

void Sprite::setGLProgram(GLProgram* program) { m_program = program; }

GLProgram* Sprite::getGLProgram() const {
    if (m_programState) return m_programState->getProgram();
    return m_program.get();
}

void Sprite::setProgramState(ProgramState* state) { m_programState = state; }

void Sprite::updateDisplayedColor(const Color3B& parentColor) {
    // The base call comes first because it refreshes the displayed colour that updateQuadColor
    // reads.
    Node::updateDisplayedColor(parentColor);
    updateQuadColor();
}

void Sprite::updateDisplayedOpacity(uint8_t parentOpacity) {
    Node::updateDisplayedOpacity(parentOpacity);
    updateQuadColor();
}

// Having no texture counts as premultiplied, in line with the member defaults. The colours are
// redone because the flag decides whether they are scaled by the opacity.
void Sprite::updateBlendFromTexture() {
    bool premultiplied = !m_texture || m_texture->hasPremultipliedAlpha();
    if (!m_blendSet) m_blend = premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    m_opacityModifyRGB = premultiplied;
    updateQuadColor();
}

// ---- the quad ----

void Sprite::updateQuadVertices() {
    // The drawn rect sits at the frame's offset from the content's centre; flipping mirrors the offset.
    Vec2 offset = m_unflippedOffset;
    if (m_flippedX) offset.x = -offset.x;
    if (m_flippedY) offset.y = -offset.y;
    // Half the size difference centres the rect, then the offset shifts it. A 60 x 40 rect in a
    // 100 x 80 content with offset (5, -10) starts at (25, 10) and ends at (85, 50). Flipped in x
    // it runs from 15 to 75, the mirror image within the width of 100.
    m_offsetPosition = Vec2(offset.x + (m_contentSize.width - m_rect.size.width) * 0.5f,
                            offset.y + (m_contentSize.height - m_rect.size.height) * 0.5f);
    float x1 = m_offsetPosition.x;
    float y1 = m_offsetPosition.y;
    float x2 = x1 + m_rect.size.width;
    float y2 = y1 + m_rect.size.height;
    m_quad.bl.x = x1, m_quad.bl.y = y1;
    m_quad.br.x = x2, m_quad.br.y = y1;
    m_quad.tl.x = x1, m_quad.tl.y = y2;
    m_quad.tr.x = x2, m_quad.tr.y = y2;
}

void Sprite::updateQuadTexCoords() {
    if (!m_texture) return;
    float width = static_cast<float>(m_texture->getPixelsWide());
    float height = static_cast<float>(m_texture->getPixelsHigh());
    // Texture rows run from the picture's top (v = 0) down.
    float atlasWidth = m_rectRotated ? m_rect.size.height : m_rect.size.width;
    float atlasHeight = m_rectRotated ? m_rect.size.width : m_rect.size.height;
    float left = m_rect.origin.x / width;
    float right = (m_rect.origin.x + atlasWidth) / width;
    float top = m_rect.origin.y / height;
    float bottom = (m_rect.origin.y + atlasHeight) / height;
    // In a turned frame the picture's width runs along v and its height along u, which is why a
    // flip in x swaps top and bottom here, and a flip in y swaps left and right.
    if (m_rectRotated) {
        // Stored turned 90 degrees clockwise: the picture's left edge is the atlas rect's top edge.
        if (m_flippedX) std::swap(top, bottom);
        if (m_flippedY) std::swap(left, right);
        m_quad.bl.u = left, m_quad.bl.v = top;
        m_quad.br.u = left, m_quad.br.v = bottom;
        m_quad.tl.u = right, m_quad.tl.v = top;
        m_quad.tr.u = right, m_quad.tr.v = bottom;
    } else {
        if (m_flippedX) std::swap(left, right);
        if (m_flippedY) std::swap(top, bottom);
        m_quad.bl.u = left, m_quad.bl.v = bottom;
        m_quad.br.u = right, m_quad.br.v = bottom;
        m_quad.tl.u = left, m_quad.tl.v = top;
        m_quad.tr.u = right, m_quad.tr.v = top;
    }
}

void Sprite::updateQuadColor() {
    Color4B color(m_displayedColor, m_displayedOpacity);
    if (m_opacityModifyRGB) {
        // Integer arithmetic that rounds down: 200 at opacity 128 gives 25600 / 255 = 100. The
        // product is formed as int, so 255 * 255 does not overflow before the division. Alpha
        // keeps the plain opacity.
        color.r = static_cast<uint8_t>(color.r * m_displayedOpacity / 255);
        color.g = static_cast<uint8_t>(color.g * m_displayedOpacity / 255);
        color.b = static_cast<uint8_t>(color.b * m_displayedOpacity / 255);
    }
    m_quad.bl.color = m_quad.br.color = m_quad.tl.color = m_quad.tr.color = color;
}

void Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    if (!m_texture || !renderer) return;
    QuadCommand command;
    command.globalZ = m_globalZOrder;
    command.texture = m_texture.get();
    command.program = m_program.get();
    command.programState = m_programState.get();
    command.blend = m_blend;
    // The command points at m_quad and at the caller's matrix, so both must stay valid for as long
    // as the command is read.
    command.quads = &m_quad;
    command.quadCount = 1;
    command.transform = &transform;
    renderer->addCommand(command);
}

}  // namespace eng
