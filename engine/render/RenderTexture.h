#pragma once

#include <GLES2/gl2.h>

#include <string>

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace eng {

class Image;
class Renderer;
class Sprite;

// A picture that nodes can be drawn into: a texture with its own framebuffer (RGBA8, and a
// depth 24 / stencil 8 buffer unless asked not to), shown by a child sprite.
//
// Drawing: begin(), visit nodes with the director's renderer (coordinates are the picture's
// pixels, origin at its bottom-left), end(). In queued mode (the default) that records a
// render-target group into the renderer's queue, drawn when the renderer next renders; in
// immediate mode end() draws it at once and clear() clears at once, untouched by the frame's queue.
//
// The texture holds its rows bottom first (as GL draws them), so the sprite shows it flipped in
// y; newImage()/readPixels() turn the rows top first unless asked not to, and an image read
// unflipped can be put back with getTexture()->updateWithImage() followed by reattach().
//
// The node's content size is the picture's size and its anchor the centre; the sprite is placed
// so that it covers the content. Main (GL) thread only.
class RenderTexture : public Node {
public:
    static RenderTexture* create(int width, int height, bool withDepthStencil = true);  // null + log on failure
    ~RenderTexture() override;

    // ---- drawing ----
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void beginWithClear(float r, float g, float b, float a, float depth, int stencil);
    void end();
    void clear(float r, float g, float b, float a);     // inside begin/end it joins the drawing
    bool isBegun() const { return m_begun; }
    void setImmediateMode(bool immediate);               // not while begun
    bool isImmediateMode() const { return m_immediate; }

    // ---- the picture ----
    Sprite* getSprite() const { return m_sprite.get(); }
    Texture2D* getTexture() const { return m_texture.get(); }
    int getPixelsWide() const { return m_target.width; }
    int getPixelsHigh() const { return m_target.height; }
    // Reads what has reached GL (flush a queued texture with Renderer::render() first) into
    // `image`, which is resized when its size differs. False + log on failure.
    bool readPixels(Image& image, bool flipToTopDown = true) const;
    Image* newImage(bool flipToTopDown = true) const;   // autoreleased, or null
    bool saveToFile(const std::string& fullPath, bool withAlpha = true) const;  // .png or .jpg by extension
    // Attaches the texture to the framebuffer again, taking its current size: needed after the
    // texture's pixels were replaced with an image (whose size may differ).
    bool reattach();

protected:
    RenderTexture() = default;
    bool initWithSize(int width, int height, bool withDepthStencil);

private:
    Renderer* renderer() const;
    bool attach();
    void layoutSprite();
    void clearNow();

    RefPtr<Texture2D> m_texture;
    RefPtr<Sprite> m_sprite;             // also a child; held so that removing children cannot free it
    RenderTarget m_target;
    GLuint m_depthStencil = 0;
    bool m_withDepthStencil = true;
    bool m_begun = false;
    bool m_immediate = false;
    Renderer* m_beganWith = nullptr;
};

}  // namespace eng
