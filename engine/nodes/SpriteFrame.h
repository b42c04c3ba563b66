#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace eng {

// One picture inside a texture: its rectangle in pixels (origin at the texture's top-left, the
// size as drawn, before any rotation), whether the atlas stores it turned 90 degrees clockwise,
// and the trimming: the untrimmed source size and the offset of the trimmed rectangle's centre
// from the source's centre (y up).
class SpriteFrame : public Ref {
public:
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);  // the whole rect, untrimmed
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                          const Size& originalSize);
    // A frame whose texture is loaded through the texture cache when first asked for.
    static SpriteFrame* create(const std::string& textureFilename, const Rect& rect, bool rotated,
                               const Vec2& offset, const Size& originalSize);

    Texture2D* getTexture();                       // loads a named texture on first use; may be null
    void setTexture(Texture2D* texture) { m_texture = texture; }
    const std::string& getTextureFilename() const { return m_textureFilename; }
    const Rect& getRect() const { return m_rect; }
    void setRect(const Rect& rect) { m_rect = rect; }
    bool isRotated() const { return m_rotated; }
    void setRotated(bool rotated) { m_rotated = rotated; }
    const Vec2& getOffset() const { return m_offset; }
    void setOffset(const Vec2& offset) { m_offset = offset; }
    const Size& getOriginalSize() const { return m_originalSize; }
    void setOriginalSize(const Size& size) { m_originalSize = size; }

    SpriteFrame* clone() const;                    // autoreleased copy

private:
    SpriteFrame() = default;

    RefPtr<Texture2D> m_texture;
    std::string m_textureFilename;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_offset;
    Size m_originalSize;
};

}  // namespace eng
