#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/GLProgram.h"
#include "engine/render/ProgramState.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

namespace eng {

class SpriteFrame;

// A textured rectangle: a texture (or a frame of an atlas) drawn with the node's colour and
// opacity. The content size is the frame's untrimmed size; a trimmed frame is drawn at its offset
// inside it. Texture rectangles are in pixels with the origin at the texture's top-left corner.
//
// Blending follows the texture until setBlendFunc() is called: premultiplied textures blend with
// (ONE, ONE_MINUS_SRC_ALPHA) and get their colour multiplied by the opacity, others with
// (SRC_ALPHA, ONE_MINUS_SRC_ALPHA). A sprite draws one QuadCommand; sprites that follow each other
// with the same texture, program and blend share a draw call.
class Sprite : public Node {
public:
    static Sprite* create();                                             // no texture: draws nothing
    static Sprite* create(const std::string& filename);                  // the whole picture
    static Sprite* create(const std::string& filename, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);   // from SpriteFrameCache

    // ---- initialisers (for subclasses; all return false with one log line on failure) ----
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithTexture(Texture2D* texture);
    virtual bool initWithFile(const std::string& filename);
    virtual bool initWithFile(const std::string& filename, const Rect& rect);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);

    // ---- texture and frame ----
    virtual void setTexture(Texture2D* texture);   // a sprite without a rect takes the whole texture
    void setTexture(const std::string& filename);  // through TextureCache
    Texture2D* getTexture() const { return m_texture.get(); }
    virtual void setTextureRect(const Rect& rect);  // not rotated; the content size becomes the rect size
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return m_rect; }
    bool isTextureRectRotated() const { return m_rectRotated; }
    virtual void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& name);  // from SpriteFrameCache; unknown names log and keep the frame
    SpriteFrame* getSpriteFrame() const;            // a new frame describing what is shown (autoreleased)
    bool isFrameDisplayed(SpriteFrame* frame) const;
    const Vec2& getOffsetPosition() const { return m_offsetPosition; }  // of the drawn rect in the content

    // ---- looks ----
    void setFlippedX(bool flipped);
    bool isFlippedX() const { return m_flippedX; }
    void setFlippedY(bool flipped);
    bool isFlippedY() const { return m_flippedY; }
    virtual void setBlendFunc(const BlendFunc& blend);  // kinds that draw through another sprite pass it on
    const BlendFunc& getBlendFunc() const { return m_blend; }
    void setOpacityModifyRGB(bool modify);
    bool isOpacityModifyRGB() const { return m_opacityModifyRGB; }
    void setGLProgram(GLProgram* program);           // null = the default program
    GLProgram* getGLProgram() const;
    void setProgramState(ProgramState* state);       // uniforms of its own; overrides setGLProgram
    ProgramState* getProgramState() const { return m_programState.get(); }

    void updateDisplayedColor(const Color3B& parentColor) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;

    const Quad& getQuad() const { return m_quad; }   // in the sprite's own space
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    Sprite() = default;
    bool init() override;

    void updateQuadVertices();
    void updateQuadTexCoords();
    void updateQuadColor();
    void updateBlendFromTexture();

    RefPtr<Texture2D> m_texture;
    Rect m_rect;
    bool m_rectRotated = false;
    bool m_hasRect = false;
    Vec2 m_unflippedOffset;           // frame offset, y up
    Vec2 m_offsetPosition;
    Quad m_quad;
    bool m_flippedX = false;
    bool m_flippedY = false;
    BlendFunc m_blend = BlendFunc::ALPHA_PREMULTIPLIED;
    bool m_blendSet = false;
    bool m_opacityModifyRGB = true;
    RefPtr<GLProgram> m_program;
    RefPtr<ProgramState> m_programState;
};

}  // namespace eng
