/*
 * Gives a node its own offscreen picture: a texture attached to a framebuffer, with a child sprite
 * that shows it. Creation builds the texture, attaches it, lays out the sprite and clears the
 * pixels, in that order, because attach() fills the m_target sizes that the later steps read.
 * Drawing is delegated: begin() opens a render-target group on the director's renderer, and clears
 * and end() go to that same renderer until the group is closed. The direct GL paths (attach,
 * clear, read back) bind the framebuffer through GLStateCache and put the previous binding back.
 */
#include "engine/render/RenderTexture.h"

#include <limits>
#include <new>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace eng {

namespace {

// Clears that come with begin() must run before anything drawn in the group, whatever its z.
constexpr float kFirstInGroup = -std::numeric_limits<float>::max();

}  // namespace

// A failed init deletes the half-built object, so the destructor must cope with whatever subset of
// the GL objects exists by then.
RenderTexture* RenderTexture::create(int width, int height, bool withDepthStencil) {
    auto* texture = new (std::nothrow) RenderTexture();
    if (texture && texture->initWithSize(width, height, withDepthStencil)) {
        texture->autorelease();
        return texture;
    }
    delete texture;
    return nullptr;
}

// The framebuffer is deleted through the cache because the cache tracks which one is bound; the
// renderbuffer is not tracked there and goes straight to GL.
RenderTexture::~RenderTexture() {
    GLStateCache& cache = GLStateCache::get();
    cache.deleteFramebuffer(m_target.framebuffer);
    if (m_depthStencil) glDeleteRenderbuffers(1, &m_depthStencil);
}

bool RenderTexture::initWithSize(int width, int height, bool withDepthStencil) {
    if (!Node::init()) return false;
    if (width <= 0 || height <= 0) {
        engineLog("RenderTexture", "size must be positive, got " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    m_texture = Texture2D::createEmpty(width, height);
    if (!m_texture) return false;
    m_withDepthStencil = withDepthStencil;
    glGenFramebuffers(1, &m_target.framebuffer);
    if (!attach()) return false;
    m_sprite = Sprite::createWithTexture(m_texture.get());
    if (!m_sprite) return false;
    m_sprite->setFlippedY(true);
    m_sprite->setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED);
    addChild(m_sprite.get());
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // Needs both the sprite and a successful attach(), since the size is read from m_target.
    layoutSprite();
    clearNow();
    return true;
}

void RenderTexture::clearNow() {
    // A new texture's contents are undefined until cleared; this needs no renderer yet.
    GLStateCache& cache = GLStateCache::get();
    GLuint previous = cache.getFramebuffer();
    cache.bindFramebuffer(m_target.framebuffer);
    // glClear is limited by the scissor box, so the test is switched off to reach every pixel of
    // the picture.
    cache.setScissor(false, 0, 0, 0, 0);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepthf(1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | (m_withDepthStencil ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0));
    cache.bindFramebuffer(previous);
}

// Also serves reattach(), so it takes the size from the texture as it is now, not from the size
// first asked for. m_target's size and projection change only once the framebuffer has proved
// complete; on failure they keep their old values.
bool RenderTexture::attach() {
    GLStateCache& cache = GLStateCache::get();
    GLuint previous = cache.getFramebuffer();
    int width = m_texture->getPixelsWide();
    int height = m_texture->getPixelsHigh();
    cache.bindFramebuffer(m_target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture->getName(), 0);
    if (m_withDepthStencil) {
        // The renderbuffer is generated once and reused; a later attach only gives it new storage,
        // so its size follows the texture's.
        if (!m_depthStencil) glGenRenderbuffers(1, &m_depthStencil);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depthStencil);
        glRenderbufferStorage(GL_RENDERBUFFER, 0x88F0 /* GL_DEPTH24_STENCIL8_OES */, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depthStencil);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depthStencil);
    }
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // The status has to be read while this framebuffer is bound, and the old binding returns
    // before the early exit, so success and failure leave the same state.
    cache.bindFramebuffer(previous);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        engineLog("RenderTexture", "framebuffer of " + std::to_string(width) + "x" + std::to_string(height) +
                                       " is incomplete (status " + std::to_string(status) + ")");
        return false;
    }
    m_target.width = width;
    m_target.height = height;
    // One unit is one pixel with y pointing up: at a width of 256, x = 0 maps to -1 in clip space,
    // 128 to 0 and 256 to 1.
    m_target.projection = Mat4::orthographic(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height),
                                             -1024.0f, 1024.0f);
    return true;
}

void RenderTexture::layoutSprite() {
    Size size(static_cast<float>(m_target.width), static_cast<float>(m_target.height));
    setContentSize(size);
    m_sprite->setTextureRect(Rect(Vec2::ZERO, size));
    // The sprite sits at the centre of the content: a 200x100 picture puts it at (100, 50).
    m_sprite->setPosition(size.width * 0.5f, size.height * 0.5f);
}

bool RenderTexture::reattach() {
    // The group recorded by begin() carries a copy of m_target, so a new size could not reach a
    // group that is already open.
    if (m_begun) {
        engineLog("RenderTexture", "reattach: not while begun");
        return false;
    }
    if (!attach()) return false;
    layoutSprite();
    return true;
}

Renderer* RenderTexture::renderer() const {
    Renderer* renderer = Director::getInstance()->getRenderer();
    if (!renderer) engineLog("RenderTexture", "the director has no renderer; nothing is drawn");
    return renderer;
}

// ---- drawing ----

void RenderTexture::setImmediateMode(bool immediate) {
    // end() decides by m_immediate whether to close an immediate block, so the mode has to be the
    // one begin() saw.
    if (m_begun) {
        engineLog("RenderTexture", "setImmediateMode: not while begun");
        return;
    }
    m_immediate = immediate;
}

void RenderTexture::begin() {
    if (m_begun) {
        engineLog("RenderTexture", "begin: already begun");
        return;
    }
    Renderer* target = renderer();
    if (!target) return;
    // The immediate block is opened first so that the group is recorded inside the block's own
    // queue; end() closes them in the reverse order.
    if (m_immediate) target->beginImmediate();
    target->pushRenderTargetGroup(m_globalZOrder, m_target);
    m_begun = true;
    // Kept so that clears and end() reach the renderer holding the open group, even if the
    // director is given another one meanwhile.
    m_beganWith = target;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) { beginWithClear(r, g, b, a, 1.0f, 0); }

void RenderTexture::beginWithClear(float r, float g, float b, float a, float depth, int stencil) {
    begin();
    // begin() returns nothing; m_begun still being false is how its failure shows.
    if (!m_begun) return;
    ClearRequest request;
    request.mask = GL_COLOR_BUFFER_BIT;
    if (m_withDepthStencil) request.mask |= GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    request.color = Color4F(r, g, b, a);
    request.depth = depth;
    request.stencil = stencil;
    m_beganWith->addClear(kFirstInGroup, request);
}

void RenderTexture::end() {
    if (!m_begun) {
        engineLog("RenderTexture", "end: not begun");
        return;
    }
    m_beganWith->popGroup();
    // In immediate mode this is where the drawing happens, so the group has to be popped before
    // it.
    if (m_immediate) m_beganWith->endImmediate();
    m_begun = false;
    m_beganWith = nullptr;
}

// Within begin/end only colour is erased, and the clear sorts by m_globalZOrder among the group's
// commands: what was recorded earlier at the same z is wiped, what comes later stays. Outside, it
// becomes a begin/end pair of its own, which also resets depth to 1 and stencil to 0 when those
// buffers exist.
void RenderTexture::clear(float r, float g, float b, float a) {
    if (m_begun) {
        ClearRequest request;
        request.mask = GL_COLOR_BUFFER_BIT;
        request.color = Color4F(r, g, b, a);
        m_beganWith->addClear(m_globalZOrder, request);
        return;
    }
    beginWithClear(r, g, b, a);
    end();
}

// ---- the picture ----

bool RenderTexture::readPixels(Image& image, bool flipToTopDown) const {
    int width = m_target.width;
    int height = m_target.height;
    // An image that already has the right size is reused, so repeated reads into one image need no
    // new initialisation.
    if (image.getWidth() != width || image.getHeight() != height) {
        if (!image.initWithSize(width, height)) return false;
    }
    GLStateCache& cache = GLStateCache::get();
    GLuint previous = cache.getFramebuffer();
    cache.bindFramebuffer(m_target.framebuffer);
    // With alignment 1, GL writes the rows without padding between them: a row of 3 RGBA pixels
    // takes 12 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.getData());
    cache.bindFramebuffer(previous);
    GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        engineLog("RenderTexture", "glReadPixels failed with GL error " + std::to_string(error));
        return false;
    }
    image.setPremultipliedAlpha(true);
    if (flipToTopDown) image.flipVertically();
    return true;
}

Image* RenderTexture::newImage(bool flipToTopDown) const {
    Image* image = Image::create();
    return readPixels(*image, flipToTopDown) ? image : nullptr;
}

// Asks for the rows top first, and a failed read returns false before any file is written.
bool RenderTexture::saveToFile(const std::string& fullPath, bool withAlpha) const {
    Image* image = newImage(true);
    return image && image->saveToFile(fullPath, withAlpha);
}

}  // namespace eng
