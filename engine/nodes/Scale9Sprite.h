#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/GLProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

namespace eng {

class SpriteFrame;

// A picture stretched in nine parts: the corners keep their size, the edges stretch along one
// axis and the centre along both. The cap insets are the centre part, in pixels of the original
// picture with y from its top edge; zero insets mean the middle third each way. The content
// size (the preferred size) is what the picture is stretched to; when it is smaller than the
// corners, the corners shrink in proportion.
class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create(const std::string& filename, const Rect& capInsets = Rect::ZERO);  // null + log when missing
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect::ZERO);

    void setCapInsets(const Rect& insets);
    const Rect& getCapInsets() const { return m_capInsets; }
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return m_contentSize; }
    const Size& getOriginalSize() const { return m_rect.size; }
    Texture2D* getTexture() const { return m_texture.get(); }
    // Blending follows the texture's alpha until set; the program is the default one until set.
    void setBlendFunc(const BlendFunc& blend);
    BlendFunc getBlendFunc() const;
    void setGLProgram(GLProgram* program) { m_program = program; }   // null = the default program
    GLProgram* getGLProgram() const { return m_program.get(); }

    void setContentSize(const Size& size) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    Scale9Sprite() = default;

private:
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Rect& capInsets);
    Vec2 texCoord(float s, float t) const;   // frame pixels (t from the top) to texture coordinates
    void updateQuads();     // drawing does it when a setter has marked them dirty

    RefPtr<Texture2D> m_texture;
    Rect m_rect;            // of the picture in the texture, in pixels, as drawn
    bool m_rotated = false;
    Rect m_capInsets;
    std::unique_ptr<std::array<Quad, 9>> m_quads;  // made when first drawn
    bool m_quadsDirty = true;  // size, insets or displayed colour changed since they were built
    BlendFunc m_blend;
    bool m_blendSet = false;
    RefPtr<GLProgram> m_program;
};

}  // namespace eng
