/*
 * Draws a picture as a three by three grid of quads, so that it can be enlarged without distorting
 * its corners. The factories find a texture, and initWithTexture stores it with its rect, rotation
 * and cap insets. Changes to the size, the insets or the displayed colour only raise m_quadsDirty;
 * the next draw has updateQuads rebuild the nine quads, with texCoord supplying the texture side,
 * and submits them as one command. Blend and program are read at draw time, so changing them needs
 * no rebuild.
 */
#include "engine/nodes/Scale9Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace eng {

Scale9Sprite* Scale9Sprite::create(const std::string& filename, const Rect& capInsets) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) return nullptr;   // the cache has logged
    auto* sprite = new Scale9Sprite();
    sprite->initWithTexture(texture, Rect(Vec2(), texture->getContentSize()), false, capInsets);
    sprite->autorelease();
    return sprite;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    // getTexture may load a named texture at this point, so an existing frame can still yield
    // none; both cases share the log line below.
    Texture2D* texture = frame ? frame->getTexture() : nullptr;
    if (!texture) {
        engineLog("Scale9Sprite", "needs a sprite frame with a texture");
        return nullptr;
    }
    auto* sprite = new Scale9Sprite();
    sprite->initWithTexture(texture, frame->getRect(), frame->isRotated(), capInsets);
    sprite->autorelease();
    return sprite;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        engineLog("Scale9Sprite", "no sprite frame named " + name);
        return nullptr;
    }
    return createWithSpriteFrame(frame, capInsets);
}

bool Scale9Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Rect& capInsets) {
    init();
    setAnchorPoint(Vec2(0.5f, 0.5f));
    m_texture = texture;
    m_rect = rect;
    m_rotated = rotated;
    m_capInsets = capInsets;
    // The size starts as the picture's own. Calling the base version skips the dirty mark, which a
    // new sprite already has set.
    Node::setContentSize(rect.size);
    return true;
}

void Scale9Sprite::setBlendFunc(const BlendFunc& blend) {
    m_blend = blend;
    m_blendSet = true;
}

// Works the blend out on each call until setBlendFunc has run; m_blend is not read before that.
// Having no texture counts as premultiplied.
BlendFunc Scale9Sprite::getBlendFunc() const {
    if (m_blendSet) return m_blend;
    bool premultiplied = !m_texture || m_texture->hasPremultipliedAlpha();
    return premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

void Scale9Sprite::setCapInsets(const Rect& insets) {
    m_capInsets = insets;
    m_quadsDirty = true;
}

void Scale9Sprite::setContentSize(const Size& size) {
    Node::setContentSize(size);
    m_quadsDirty = true;
}

// The quads carry the displayed colour.
void Scale9Sprite::updateDisplayedColor(const Color3B& parentColor) {
    // The old value is kept so that a parent update which leaves the result unchanged does not
    // cost a rebuild.
    const Color3B before = m_displayedColor;
    Node::updateDisplayedColor(parentColor);
    if (m_displayedColor != before) m_quadsDirty = true;
}

void Scale9Sprite::updateDisplayedOpacity(uint8_t parentOpacity) {
    const uint8_t before = m_displayedOpacity;
    Node::updateDisplayedOpacity(parentOpacity);
    if (m_displayedOpacity != before) m_quadsDirty = true;
}

// Takes a point of the upright picture. For a rotated 30 x 40 rect at (10, 20), the picture's
// top-left (0, 0) lies at texture pixel (50, 20) and its top-right (30, 0) at (50, 50), before the
// division by the texture size.
Vec2 Scale9Sprite::texCoord(float s, float t) const {
    float w = static_cast<float>(m_texture->getPixelsWide());
    float h = static_cast<float>(m_texture->getPixelsHigh());
    // A rotated frame is stored turned a quarter clockwise: its top edge runs down the right side.
    if (m_rotated) return Vec2((m_rect.origin.x + m_rect.size.height - t) / w, (m_rect.origin.y + s) / h);
    return Vec2((m_rect.origin.x + s) / w, (m_rect.origin.y + t) / h);
}

void Scale9Sprite::updateQuads() {
    if (!m_texture) return;
    const Size& original = m_rect.size;
    Rect insets = m_capInsets;
    // One empty dimension is enough to replace the insets in both directions.
    if (insets.size.width <= 0.0f || insets.size.height <= 0.0f) {
        insets = Rect(original.width / 3.0f, original.height / 3.0f, original.width / 3.0f, original.height / 3.0f);
    }
    // left is clamped first and right gets only what remains, so together they cannot exceed the
    // picture and the middle column cannot become negative. The rows work the same way.
    float left = clampf(insets.getMinX(), 0.0f, original.width);
    float right = clampf(original.width - insets.getMaxX(), 0.0f, original.width - left);
    float top = clampf(insets.getMinY(), 0.0f, original.height);
    float bottom = clampf(original.height - insets.getMaxY(), 0.0f, original.height - top);
    // Picture columns and rows (t from the top), and where they land (y up).
    float sx[4] = {0.0f, left, original.width - right, original.width};
    float ty[4] = {0.0f, top, original.height - bottom, original.height};
    // With side columns of 10 and 10 and a content width of 12, the scale is 12 / 20 = 0.6: px
    // becomes 0, 6, 6, 12 and the middle column has no width. The check for a positive sum avoids
    // dividing by zero.
    float shrinkX = left + right > m_contentSize.width && left + right > 0.0f ? m_contentSize.width / (left + right) : 1.0f;
    float shrinkY = top + bottom > m_contentSize.height && top + bottom > 0.0f ? m_contentSize.height / (top + bottom) : 1.0f;
    float px[4] = {0.0f, left * shrinkX, m_contentSize.width - right * shrinkX, m_contentSize.width};
    float py[4] = {m_contentSize.height, m_contentSize.height - top * shrinkY, bottom * shrinkY, 0.0f};

    // Premultiplied pictures take the opacity into the colour as well.
    float alpha = m_texture->hasPremultipliedAlpha() ? m_displayedOpacity / 255.0f : 1.0f;
    if (!m_quads) m_quads = std::make_unique<std::array<Quad, 9>>();
    Color4B color(static_cast<uint8_t>(std::lround(m_displayedColor.r * alpha)),
                  static_cast<uint8_t>(std::lround(m_displayedColor.g * alpha)),
                  static_cast<uint8_t>(std::lround(m_displayedColor.b * alpha)), m_displayedOpacity);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            auto corner = [&](int c, int r) {
                Vec2 uv = texCoord(sx[c], ty[r]);
                return Vertex{px[c], py[r], 0.0f, color, uv.x, uv.y};
            };
            // Row 0 is the top one, because py starts at the full height where ty starts at 0;
            // index 4 is the centre. Neighbours read their shared corners from the same array
            // entries, so their edges coincide.
            Quad& quad = (*m_quads)[row * 3 + col];
            quad.tl = corner(col, row);
            quad.tr = corner(col + 1, row);
            quad.bl = corner(col, row + 1);
            quad.br = corner(col + 1, row + 1);
        }
    }
}

void Scale9Sprite::draw(Renderer* renderer, const Mat4& transform, uint32_t /*flags*/) {
    if (!m_texture) return;
    // The flag starts out true and updateQuads allocates m_quads, so the pointer is set before the
    // command reads it.
    if (m_quadsDirty) {
        updateQuads();
        m_quadsDirty = false;
    }
    QuadCommand command;
    command.globalZ = m_globalZOrder;
    command.texture = m_texture.get();
    command.blend = getBlendFunc();
    command.program = m_program.get();
    command.quads = m_quads->data();
    command.quadCount = 9;
    command.transform = &transform;
    renderer->addCommand(command);
}

}  // namespace eng
