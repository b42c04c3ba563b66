/*
 * Shadows the GL state the renderer sets and skips calls that would change nothing. Each setter
 * compares its argument with the remembered value, calls GL only on a difference, then records the
 * new value and adds to m_changes. This holds only while state changes go through here; after
 * direct GL calls, invalidate() makes the cache forget everything. Objects are deleted here too,
 * so that no binding of a dead name is remembered.
 */
#include "engine/render/GLStateCache.h"

#include <cassert>

namespace eng {

namespace {

// Add shares the final return, which also gives the function a result for values outside the enum.
GLenum toGL(BlendEquation equation) {
    switch (equation) {
        case BlendEquation::Subtract: return GL_FUNC_SUBTRACT;
        case BlendEquation::ReverseSubtract: return GL_FUNC_REVERSE_SUBTRACT;
        case BlendEquation::Add: break;
    }
    return GL_FUNC_ADD;
}

}  // namespace

// One cache serves the whole process and describes a single context, so making another context
// current calls for invalidate().
GLStateCache& GLStateCache::get() {
    static GLStateCache cache;
    return cache;
}

// Sets each field to a value no real request uses, so the next setter call reaches GL whatever it
// asks for. Zero would not do: it is a valid name, meaning nothing bound. No GL call is made and
// m_changes is kept.
void GLStateCache::invalidate() {
    m_program = kUnknown;
    m_activeUnit = -1;
    for (GLuint& texture : m_textures) texture = kUnknown;
    m_arrayBuffer = kUnknown;
    m_elementBuffer = kUnknown;
    m_blendState = -1;
    m_blend = BlendFunc{kUnknown, kUnknown};
    m_blendEquation = -1;
    m_scissorState = -1;
    m_scissorBox[0] = m_scissorBox[1] = m_scissorBox[2] = m_scissorBox[3] = -1;
    m_viewport[0] = m_viewport[1] = m_viewport[2] = m_viewport[3] = -1;
    m_framebuffer = kUnknown;
}

void GLStateCache::useProgram(GLuint program) {
    if (program == m_program) return;
    glUseProgram(program);
    m_program = program;
    ++m_changes;
}

void GLStateCache::bindTexture2D(int unit, GLuint texture) {
    assert(unit >= 0 && unit < kMaxTextureUnits && "texture unit out of range");
    if (m_textures[unit] == texture) return;
    // The active unit is switched only when a bind will follow, and the switch is not counted in
    // m_changes.
    if (m_activeUnit != unit) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        m_activeUnit = unit;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    m_textures[unit] = texture;
    ++m_changes;
}

void GLStateCache::bindArrayBuffer(GLuint buffer) {
    if (buffer == m_arrayBuffer) return;
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    m_arrayBuffer = buffer;
    ++m_changes;
}

void GLStateCache::bindElementArrayBuffer(GLuint buffer) {
    if (buffer == m_elementBuffer) return;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    m_elementBuffer = buffer;
    ++m_changes;
}

// The on/off switch and the factors are tracked apart. From an unknown state, ADDITIVE counts two
// changes (enable, factors), DISABLE then one, and ADDITIVE again only one, since GL kept the
// factors while blending was off.
void GLStateCache::setBlendFunc(const BlendFunc& blend) {
    int state = blend.isDisabled() ? 0 : 1;
    if (state != m_blendState) {
        if (state) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
        m_blendState = state;
        ++m_changes;
    }
    if (state && blend != m_blend) {
        // A straight-alpha source adds its alpha as coverage, so what lands in a render texture
        // stays premultiplied (plain SRC_ALPHA would square the alpha).
        GLenum alphaSrc = blend.src == GL_SRC_ALPHA ? GL_ONE : blend.src;
        // For SRC_ALPHA, ONE_MINUS_SRC_ALPHA, a source alpha of 0.5 over an empty target leaves
        // 0.5; with SRC_ALPHA for alpha as well it would leave 0.25.
        glBlendFuncSeparate(blend.src, blend.dst, alphaSrc, blend.dst);
        m_blend = blend;
        ++m_changes;
    }
}

void GLStateCache::setBlendEquation(BlendEquation equation) {
    int value = static_cast<int>(equation);
    if (value == m_blendEquation) return;
    glBlendEquation(toGL(equation));
    m_blendEquation = value;
    ++m_changes;
}

// The box is given in framebuffer pixels from the lower left corner, as glScissor takes it.
void GLStateCache::setScissor(bool enabled, int x, int y, int width, int height) {
    int state = enabled ? 1 : 0;
    if (state != m_scissorState) {
        if (enabled) {
            glEnable(GL_SCISSOR_TEST);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        m_scissorState = state;
        ++m_changes;
    }
    // When off, the box arguments are ignored and the old box is kept, in GL and here; turning the
    // test on again with the same box costs just the enable.
    if (!enabled) return;
    if (m_scissorBox[0] == x && m_scissorBox[1] == y && m_scissorBox[2] == width && m_scissorBox[3] == height) return;
    glScissor(x, y, width, height);
    m_scissorBox[0] = x;
    m_scissorBox[1] = y;
    m_scissorBox[2] = width;
    m_scissorBox[3] = height;
    ++m_changes;
}

void GLStateCache::setViewport(int x, int y, int width, int height) {
    if (m_viewport[0] == x && m_viewport[1] == y && m_viewport[2] == width && m_viewport[3] == height) return;
    glViewport(x, y, width, height);
    m_viewport[0] = x;
    m_viewport[1] = y;
    m_viewport[2] = width;
    m_viewport[3] = height;
    ++m_changes;
}

void GLStateCache::bindFramebuffer(GLuint framebuffer) {
    if (framebuffer == m_framebuffer) return;
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    m_framebuffer = framebuffer;
    ++m_changes;
}

// Asks GL only when the binding is unknown, since a glGet can stall the driver. The answer may be
// nonzero even for the screen, so it is queried, not assumed to be 0.
GLuint GLStateCache::getFramebuffer() {
    if (m_framebuffer == kUnknown) {
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        m_framebuffer = static_cast<GLuint>(bound);
    }
    return m_framebuffer;
}

void GLStateCache::deleteTexture(GLuint texture) {
    if (texture == 0) return;
    glDeleteTextures(1, &texture);
    // GL resets the current context's bindings of a deleted texture to 0, and the cache follows.
    // Otherwise a new texture that received the same name would count as bound and never be.
    for (GLuint& bound : m_textures) {
        if (bound == texture) bound = 0;
    }
}

void GLStateCache::deleteProgram(GLuint program) {
    if (program == 0) return;
    glDeleteProgram(program);
    // A program stays in use until another is installed; forget it so the next use rebinds.
    if (m_program == program) m_program = kUnknown;
}

void GLStateCache::deleteBuffer(GLuint buffer) {
    if (buffer == 0) return;
    glDeleteBuffers(1, &buffer);
    // Both targets are checked because one buffer may be bound to both.
    if (m_arrayBuffer == buffer) m_arrayBuffer = 0;
    if (m_elementBuffer == buffer) m_elementBuffer = 0;
}

void GLStateCache::deleteFramebuffer(GLuint framebuffer) {
    if (framebuffer == 0) return;
    glDeleteFramebuffers(1, &framebuffer);
    // Deleting the bound framebuffer makes GL bind 0, so whoever needs another target must bind it
    // afterwards.
    if (m_framebuffer == framebuffer) m_framebuffer = 0;
}

}  // namespace eng
