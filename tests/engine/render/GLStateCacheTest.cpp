/*
 * Checks the cache that stands between the engine and GL state. One test watches its change
 * counter to see when a setting is passed on; the others also ask GL itself what it holds. Where
 * textures are deleted without the cache, invalidate() follows, or its memory would no longer
 * match GL.
 */
#include <gtest/gtest.h>

#include "engine/render/GLStateCache.h"
#include "tests/support/GLTestFixture.h"

using eng::BlendFunc;
using eng::GLStateCache;

namespace {

using GLStateCacheTest = testing_support::GLTest;

// Starts at -1 because glGetIntegerv leaves the variable untouched on an error, and -1 matches
// none of the values expected here.
GLint glInteger(GLenum name) {
    GLint value = -1;
    glGetIntegerv(name, &value);
    return value;
}

TEST_F(GLStateCacheTest, ASettingReachesGLOnlyWhenItDiffers) {
    GLStateCache& cache = GLStateCache::get();
    GLuint textures[2];
    glGenTextures(2, textures);
    struct Case {
        const char* name;
        std::function<void()> set;
        std::function<void()> setOther;
    };
    // Some pairs differ in a single field, such as scissor height 4 against 5, so a comparison
    // that skipped that field would drop a needed call.
    const Case cases[] = {
        {"texture", [&] { cache.bindTexture2D(0, textures[0]); }, [&] { cache.bindTexture2D(0, textures[1]); }},
        {"texture on unit 3", [&] { cache.bindTexture2D(3, textures[0]); }, [&] { cache.bindTexture2D(3, 0); }},
        {"blend", [&] { cache.setBlendFunc(BlendFunc::ADDITIVE); }, [&] { cache.setBlendFunc(BlendFunc::ALPHA_PREMULTIPLIED); }},
        {"blend off", [&] { cache.setBlendFunc(BlendFunc::DISABLE); }, [&] { cache.setBlendFunc(BlendFunc::ADDITIVE); }},
        {"scissor", [&] { cache.setScissor(true, 1, 2, 3, 4); }, [&] { cache.setScissor(true, 1, 2, 3, 5); }},
        {"viewport", [&] { cache.setViewport(0, 0, 10, 10); }, [&] { cache.setViewport(0, 0, 10, 11); }},
        {"equation", [&] { cache.setBlendEquation(eng::BlendEquation::Subtract); },
         [&] { cache.setBlendEquation(eng::BlendEquation::Add); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        // Read only after the first set(), since whether that one reaches GL depends on the state
        // left before it.
        uint64_t changes = cache.getChangeCount();
        c.set();
        EXPECT_EQ(cache.getChangeCount(), changes);        // the same again: nothing sent
        c.setOther();
        EXPECT_GT(cache.getChangeCount(), changes);
        changes = cache.getChangeCount();
        cache.invalidate();
        c.setOther();
        EXPECT_GT(cache.getChangeCount(), changes);        // after invalidate() everything is sent again
    }
    glDeleteTextures(2, textures);
    cache.invalidate();
}

TEST_F(GLStateCacheTest, WhatTheCacheSetsIsWhatGLHas) {
    GLStateCache& cache = GLStateCache::get();
    cache.setBlendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_EQ(glInteger(GL_BLEND), GL_TRUE);
    EXPECT_EQ(glInteger(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);
    EXPECT_EQ(glInteger(GL_BLEND_DST_RGB), GL_ONE_MINUS_SRC_ALPHA);
    EXPECT_EQ(glInteger(GL_BLEND_SRC_ALPHA), GL_ONE);            // straight colour, alpha as coverage
    EXPECT_EQ(glInteger(GL_BLEND_DST_ALPHA), GL_ONE_MINUS_SRC_ALPHA);
    cache.setBlendFunc(BlendFunc{GL_ZERO, GL_ONE_MINUS_SRC_ALPHA});   // an eraser: alpha follows the colour
    EXPECT_EQ(glInteger(GL_BLEND_SRC_ALPHA), GL_ZERO);
    cache.setBlendFunc(BlendFunc::DISABLE);
    EXPECT_EQ(glInteger(GL_BLEND), GL_FALSE);
    cache.setScissor(true, 5, 6, 7, 8);
    GLint box[4];
    // GL writes four values here, x, y, width and height, so the single-value helper does not fit.
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[0], 5);
    EXPECT_EQ(box[3], 8);
    cache.setScissor(false, 0, 0, 0, 0);
    EXPECT_EQ(glInteger(GL_SCISSOR_TEST), GL_FALSE);
}

// Deleting a bound texture makes GL bind 0 in its place. Had the cache kept the old name, binding
// a new texture with the same number would look redundant and be skipped, leaving 0 bound. The
// bind must therefore count as a change whether or not GL reuses the name.
TEST_F(GLStateCacheTest, ADeletedTextureNameIsForgottenSoItsReuseGetsBound) {
    GLStateCache& cache = GLStateCache::get();
    GLuint first = 0;
    glGenTextures(1, &first);
    cache.bindTexture2D(0, first);
    cache.deleteTexture(first);
    GLuint second = 0;
    glGenTextures(1, &second);    // GL may hand out the same name again
    uint64_t changes = cache.getChangeCount();
    cache.bindTexture2D(0, second);
    EXPECT_GT(cache.getChangeCount(), changes);
    EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), static_cast<GLint>(second));
    cache.deleteTexture(second);
}

}  // namespace
