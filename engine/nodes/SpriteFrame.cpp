/*
 * Describes a picture inside a texture and creates such descriptions autoreleased. A frame holds
 * its texture directly or only a file name, which getTexture turns into a texture on demand.
 */
#include "engine/nodes/SpriteFrame.h"

#include "engine/render/TextureCache.h"

namespace eng {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
    auto* frame = new SpriteFrame();
    frame->m_texture = texture;
    frame->m_rect = rect;
    frame->m_rotated = rotated;
    frame->m_offset = offset;
    frame->m_originalSize = originalSize;
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::create(const std::string& textureFilename, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize) {
    // The texture stays null here; the file name stored next is what getTexture loads from.
    SpriteFrame* frame = createWithTexture(nullptr, rect, rotated, offset, originalSize);
    frame->m_textureFilename = textureFilename;
    return frame;
}

Texture2D* SpriteFrame::getTexture() {
    // A failed load leaves m_texture null, so the next call tries again.
    if (!m_texture && !m_textureFilename.empty()) m_texture = TextureCache::getInstance()->addImage(m_textureFilename);
    return m_texture.get();
}

SpriteFrame* SpriteFrame::clone() const {
    // Reads m_texture directly, so cloning does not trigger a load; the copied name lets the clone
    // load later.
    SpriteFrame* copy = createWithTexture(m_texture.get(), m_rect, m_rotated, m_offset, m_originalSize);
    copy->m_textureFilename = m_textureFilename;
    return copy;
}

}  // namespace eng
