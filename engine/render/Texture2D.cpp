/*
 * Creates GL textures, fills them with RGBA bytes and sets how they are sampled. The factories
 * construct an object, run an init method and let finish() hand it out or drop it. Whole pictures
 * go through upload(), which records the size only after GL has accepted the data; later partial
 * updates are checked against that size. Binds go through GLStateCache, so its record of the bound
 * texture stays in step with GL.
 */
#include "engine/render/Texture2D.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Image.h"

namespace eng {

namespace {

GLint toGL(Texture2D::Wrap wrap) {
    switch (wrap) {
        case Texture2D::Wrap::Repeat: return GL_REPEAT;
        case Texture2D::Wrap::MirroredRepeat: return GL_MIRRORED_REPEAT;
        case Texture2D::Wrap::ClampToEdge: break;
    }
    return GL_CLAMP_TO_EDGE;
}

// Hands out an initialised texture autoreleased, or frees it and returns null.
Texture2D* finish(Texture2D* texture, bool ok) {
    if (!ok) {
        // Drops the reference that came with new, so the destructor also frees a GL name that init
        // had already generated.
        texture->release();
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

// Clears stale errors so the next glGetError() speaks of the next call only.
void clearGLErrors() {
    // The bound ends the loop even if glGetError() keeps reporting an error, as it can without a
    // current context.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

}  // namespace

Texture2D* Texture2D::createWithImage(Image* image) {
    auto* texture = new Texture2D();
    return finish(texture, texture->initWithImage(image));
}

Texture2D* Texture2D::createWithData(const void* rgba, int width, int height, bool premultipliedAlpha) {
    auto* texture = new Texture2D();
    return finish(texture, texture->initWithData(rgba, width, height, premultipliedAlpha));
}

Texture2D* Texture2D::createEmpty(int width, int height) {
    return createWithData(nullptr, width, height, true);
}

Texture2D::~Texture2D() { GLStateCache::get().deleteTexture(m_name); }

bool Texture2D::initWithImage(Image* image) {
    if (!image || image->isEmpty()) {
        engineLog("Texture2D", "initWithImage needs a non-empty image");
        return false;
    }
    return initWithData(image->getData(), image->getWidth(), image->getHeight(), image->hasPremultipliedAlpha());
}

bool Texture2D::initWithData(const void* rgba, int width, int height, bool premultipliedAlpha) {
    if (width <= 0 || height <= 0) {
        engineLog("Texture2D", "size must be positive, got " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    // A second init keeps the existing name and replaces the picture under it.
    if (m_name == 0) glGenTextures(1, &m_name);
    if (m_name == 0) {
        engineLog("Texture2D", "glGenTextures failed: no current GL context?");
        return false;
    }
    m_premultiplied = premultipliedAlpha;
    if (!upload(rgba, width, height)) return false;
    // Needed even for default settings: GL's initial minification filter expects mipmaps, and with
    // only level 0 uploaded the texture would be incomplete and sample as black.
    applySampling();
    return true;
}

bool Texture2D::upload(const void* rgba, int width, int height) {
    GLStateCache::get().bindTexture2D(0, m_name);
    // Rows are tightly packed. With an alignment of 8 left by other code, a row of 3 pixels (12
    // bytes) would be read as 16 bytes and the picture would skew.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    clearGLErrors();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        engineLog("Texture2D", "glTexImage2D of " + std::to_string(width) + "x" + std::to_string(height) +
                                   " failed with GL error " + std::to_string(error));
        return false;
    }
    m_width = width;
    m_height = height;
    return true;
}

bool Texture2D::updateWithImage(Image* image) {
    if (!image || image->isEmpty() || m_name == 0) {
        engineLog("Texture2D", "updateWithImage needs a texture and a non-empty image");
        return false;
    }
    if (!upload(image->getData(), image->getWidth(), image->getHeight())) return false;
    // Set only after the upload, so after a refused one the flag still describes the old picture,
    // as the size does.
    m_premultiplied = image->hasPremultipliedAlpha();
    return true;
}

bool Texture2D::updateWithData(const void* rgba, int x, int y, int width, int height) {
    // An edge may touch the border: in a texture 64 wide, x = 60 with width 4 passes and width 5
    // is refused.
    if (!rgba || m_name == 0 || x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > m_width ||
        y + height > m_height) {
        engineLog("Texture2D", "updateWithData: the rectangle lies outside the texture");
        return false;
    }
    GLStateCache::get().bindTexture2D(0, m_name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The premultiplied flag is not touched, so the new pixels must have their alpha in the form
    // the texture already uses.
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return true;
}

void Texture2D::setFilter(Filter filter) {
    m_filter = filter;
    applySampling();
}

// OpenGL ES 2.0 itself allows the repeating modes only for power-of-two sides, such as 256x128;
// other sizes need ClampToEdge or an extension.
void Texture2D::setWrap(Wrap s, Wrap t) {
    m_wrapS = s;
    m_wrapT = t;
    applySampling();
}

void Texture2D::applySampling() {
    // Settings made before the texture exists stay in the members, and initWithData() applies them
    // later.
    if (m_name == 0) return;
    GLint filter = m_filter == Filter::Linear ? GL_LINEAR : GL_NEAREST;
    GLStateCache::get().bindTexture2D(0, m_name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, toGL(m_wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, toGL(m_wrapT));
}

}  // namespace eng
