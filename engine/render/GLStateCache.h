#pragma once

#include <GLES2/gl2.h>

#include <cstdint>

#include "engine/render/BlendFunc.h"

namespace eng {

// The GL state the engine changes most often, remembered so that a change reaches GL only when
// the value differs. Everything in the engine that binds textures, programs or buffers, or sets
// blending or the scissor, goes through here; code that calls GL directly for these must call
// invalidate() afterwards. One cache for the process, main (GL) thread only.
class GLStateCache {
public:
    static constexpr int kMaxTextureUnits = 8;

    static GLStateCache& get();

    // Forgets everything, so the next call of each setter reaches GL. Needed after a new context
    // is made current and after raw GL calls that bypassed the cache.
    void invalidate();

    void useProgram(GLuint program);
    void bindTexture2D(int unit, GLuint texture);   // activates the unit, then binds
    void bindArrayBuffer(GLuint buffer);
    void bindElementArrayBuffer(GLuint buffer);
    void setBlendFunc(const BlendFunc& blend);       // (ONE, ZERO) disables blending
    void setBlendEquation(BlendEquation equation);
    void setScissor(bool enabled, int x, int y, int width, int height);  // box ignored when disabled
    void setViewport(int x, int y, int width, int height);
    void bindFramebuffer(GLuint framebuffer);
    GLuint getFramebuffer();                         // the bound one, asked of GL once after invalidate()

    // Deleting through the cache forgets the name, so a new object that reuses it gets bound.
    void deleteTexture(GLuint texture);
    void deleteProgram(GLuint program);
    void deleteBuffer(GLuint buffer);
    void deleteFramebuffer(GLuint framebuffer);      // a bound one leaves framebuffer 0 bound

    // Number of state changes that reached GL since the cache was created; for tests.
    uint64_t getChangeCount() const { return m_changes; }

private:
    GLStateCache() { invalidate(); }

    static constexpr GLuint kUnknown = 0xFFFFFFFFu;

    GLuint m_program;
    int m_activeUnit;
    GLuint m_textures[kMaxTextureUnits];
    GLuint m_arrayBuffer;
    GLuint m_elementBuffer;
    int m_blendState;          // -1 unknown, 0 off, 1 on
    BlendFunc m_blend;
    int m_blendEquation;       // -1 unknown, else the BlendEquation value
    int m_scissorState;        // -1 unknown, 0 off, 1 on
    int m_scissorBox[4];
    int m_viewport[4];
    GLuint m_framebuffer;
    uint64_t m_changes = 0;
};

}  // namespace eng
