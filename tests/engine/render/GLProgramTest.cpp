/*
 * Checks shader programs by drawing with them and reading the screen back. A program is built from
 * source or fetched from the program cache, wrapped in a ProgramState that holds its uniform
 * values, and drawn over the screen by drawWith(), whose centre pixel is compared with a colour
 * worked out by hand. The default program doubles as the sign of failure: createWithSources()
 * returns it when the sources do not build, so pointer comparisons tell the two outcomes apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/ProgramState.h"
#include "engine/render/Renderer.h"
#include "tests/support/GLTestFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestTextures.h"

using eng::Color4B;
using eng::GLProgram;
using eng::GLProgramCache;
using eng::Mat4;
using eng::Rect;
using eng::RefPtr;
using testing_support::colorNear;
using testing_support::pixelAt;

namespace {


// Shows one uniform as the fragment colour, chosen by u_mode.
const char* const kUniformProbe = R"(
precision mediump float;
varying mediump vec2 v_texCoord;
uniform int u_mode;
uniform float u_f;
uniform vec2 u_v2;
uniform vec3 u_v3;
uniform vec4 u_v4;
uniform mat4 u_m;
uniform sampler2D u_mask;
void main() {
    if (u_mode == 0) gl_FragColor = vec4(u_f, 0.0, 0.0, 1.0);
    else if (u_mode == 1) gl_FragColor = vec4(u_v2, 0.0, 1.0);
    else if (u_mode == 2) gl_FragColor = vec4(u_v3, 1.0);
    else if (u_mode == 3) gl_FragColor = u_v4;
    else if (u_mode == 4) gl_FragColor = u_m * vec4(0.0, 1.0, 0.0, 0.0);
    else gl_FragColor = texture2D(u_mask, v_texCoord);
}
)";

class GLProgramTest : public testing_support::GLTest {
protected:
    // Fills the screen with one quad drawn with `state`, and returns the centre pixel.
    Color4B drawWith(eng::ProgramState* state, eng::Texture2D* texture) {
        return pixelAt(*drawFullScreen(texture, state), 64, 64);
    }
};

// Broken sources must yield the cached default program itself, so a caller can draw without
// checking the result. The log count shows that a failure is told once, not again for a later
// stage.
TEST_F(GLProgramTest, AShaderThatDoesNotCompileFallsBackToTheDefaultProgramWithOneLogLine) {
    struct Case {
        const char* name;
        std::string vertex;
        std::string fragment;
        const char* logged;
    };
    // The first two sources lack a semicolon, so one stage fails to compile. In the third both
    // stages compile and only the link fails, over a varying the vertex shader does not provide.
    const Case cases[] = {
        {"fragment syntax", GLProgram::kVertexShader, "void main() { gl_FragColor = vec4(1.0) }", "fragment shader does not compile"},
        {"vertex syntax", "attribute vec4 a_position; void main() { gl_Position = a_position }", "void main() {}",
         "vertex shader does not compile"},
        {"undeclared varying", GLProgram::kVertexShader,
         "precision mediump float; varying vec3 v_missing; void main() { gl_FragColor = vec4(v_missing, 1.0); }",
         "does not link"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::LogCapture log;
        GLProgram* program = GLProgram::createWithSources(c.vertex, c.fragment);
        EXPECT_EQ(program, GLProgramCache::getInstance()->getDefaultProgram());
        // Ends the test on a mismatch, because the message below indexes lines()[0], which an
        // empty log does not have.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.count("D/eng: GLProgram: "), 1u);
        EXPECT_TRUE(log.contains(c.logged)) << log.lines()[0];
        EXPECT_TRUE(log.contains("; drawing with the default program instead"));
    }
    // The fallback draws like the default program: texture times vertex colour.
    testing_support::LogCapture quiet;
    RefPtr<eng::ProgramState> state(eng::ProgramState::create(
        GLProgram::createWithSources(GLProgram::kVertexShader, "this is not GLSL")));
    EXPECT_TRUE(colorNear(drawWith(state.get(), testing_support::solidTexture(Color4B(10, 200, 30, 255))),
                          Color4B(10, 200, 30, 255)));
}

TEST_F(GLProgramTest, ProgramStateSendsEachKindOfUniform) {
    GLProgram* program = GLProgram::createWithSources(GLProgram::kVertexShader, kUniformProbe);
    // Without this check a probe that failed to build would fall back to the default program, and
    // the wrong colours further down would hide the cause.
    ASSERT_NE(program, GLProgramCache::getInstance()->getDefaultProgram());
    RefPtr<eng::ProgramState> state(eng::ProgramState::create(program));
    // Values run column by column, so indices 4 to 7 are the second column. Multiplying by (0, 1,
    // 0, 0) picks out that column, 0.2, 0.4, 0.6, 1.0, which is 51, 102, 153, 255 in bytes. A
    // transposed upload would show (0, 0.4, 0, 0).
    float matrix[16] = {};
    matrix[4] = 0.2f;   // second column: what u_m * (0, 1, 0, 0) shows
    matrix[5] = 0.4f;
    matrix[6] = 0.6f;
    matrix[7] = 1.0f;
    state->setUniformFloat("u_f", 0.5f);
    state->setUniformVec2("u_v2", eng::Vec2(0.25f, 0.75f));
    state->setUniformVec3("u_v3", 1.0f, 0.5f, 0.0f);
    state->setUniformVec4("u_v4", eng::Color4F(0.0f, 0.0f, 1.0f, 1.0f));
    state->setUniformMat4("u_m", Mat4(matrix));
    eng::Texture2D* mask = testing_support::solidTexture(Color4B(0, 255, 255, 255));
    state->setUniformTexture("u_mask", mask);
    state->setUniformFloat("u_not_in_the_shader", 1.0f);   // ignored

    // Every value reads back as set; names never set, or set as another kind, read as nothing.
    float f = -1.0f;
    EXPECT_TRUE(state->getUniformFloat("u_f", f));
    EXPECT_EQ(f, 0.5f);
    eng::Vec2 v2;
    EXPECT_TRUE(state->getUniformVec2("u_v2", v2));
    EXPECT_EQ(v2, eng::Vec2(0.25f, 0.75f));
    float v3[3] = {};
    EXPECT_TRUE(state->getUniformVec3("u_v3", v3));
    EXPECT_EQ(std::vector<float>(v3, v3 + 3), (std::vector<float>{1.0f, 0.5f, 0.0f}));
    eng::Color4F v4;
    EXPECT_TRUE(state->getUniformVec4("u_v4", v4));
    EXPECT_EQ(v4, eng::Color4F(0.0f, 0.0f, 1.0f, 1.0f));
    Mat4 m;
    EXPECT_TRUE(state->getUniformMat4("u_m", m));
    EXPECT_EQ(std::vector<float>(m.m, m.m + 16), std::vector<float>(matrix, matrix + 16));
    EXPECT_EQ(state->getUniformTexture("u_mask"), mask);
    // A marker value: failed reads must leave the caller's variable alone, so after them mode is
    // still 42 and f still 0.5.
    int mode = 42;
    EXPECT_FALSE(state->getUniformInt("u_mode", mode)) << "not set yet";
    EXPECT_FALSE(state->getUniformFloat("u_not_in_the_shader", f));
    EXPECT_FALSE(state->getUniformInt("u_f", mode)) << "a float is no int";
    EXPECT_EQ(state->getUniformTexture("u_f"), nullptr);
    EXPECT_EQ(mode, 42);
    EXPECT_EQ(f, 0.5f);
    struct Case {
        int mode;
        Color4B expected;
    };
    // Expected bytes are the uniform times 255, rounded: 0.25 gives 63.75, so 64, and 0.75 gives
    // 191.25, so 191.
    const Case cases[] = {
        {0, Color4B(128, 0, 0, 255)},   {1, Color4B(64, 191, 0, 255)},   {2, Color4B(255, 128, 0, 255)},
        {3, Color4B(0, 0, 255, 255)},   {4, Color4B(51, 102, 153, 255)}, {5, Color4B(0, 255, 255, 255)},
    };
    // The command's own texture is on unit 0, the mask on unit 1: they must not be confused.
    eng::Texture2D* own = testing_support::solidTexture(Color4B(255, 0, 0, 255));
    // One state serves all the draws with only u_mode changing, so a changed value has to reach
    // the shader again. In mode 5 a mix-up of units would show the red texture instead of the cyan
    // mask.
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        state->setUniformInt("u_mode", c.mode);
        ASSERT_TRUE(state->getUniformInt("u_mode", mode));
        EXPECT_EQ(mode, c.mode);
        EXPECT_TRUE(colorNear(drawWith(state.get(), own), c.expected));
    }
}

// Asking twice for a name must give the same pointer, which is how the test sees that nothing is
// compiled anew. A program added by hand is then found under its name like the built-in ones.
TEST_F(GLProgramTest, BuiltInProgramsAreCompiledOnceAndUnknownNamesGiveNull) {
    GLProgramCache* cache = GLProgramCache::getInstance();
    for (const char* name : {GLProgramCache::kPositionTextureColor, GLProgramCache::kPositionColor,
                             GLProgramCache::kPositionTextureColorAlphaTest, GLProgramCache::kPositionTextureGrey}) {
        SCOPED_TRACE(name);
        GLProgram* program = cache->getProgram(name);
        ASSERT_NE(program, nullptr);
        EXPECT_EQ(cache->getProgram(name), program);
        EXPECT_NE(program->getProgram(), 0u);
    }
    EXPECT_EQ(cache->getProgram("NoSuchProgram"), nullptr);
    GLProgram* custom = GLProgram::createWithSources(GLProgram::kVertexShader, kUniformProbe);
    cache->addProgram(custom, "probe");
    EXPECT_EQ(cache->getProgram("probe"), custom);
}

TEST_F(GLProgramTest, GreyAndAlphaTestProgramsShadeAsDocumented) {
    GLProgramCache* cache = GLProgramCache::getInstance();
    eng::Texture2D* orange = testing_support::solidTexture(Color4B(255, 128, 0, 255));
    RefPtr<eng::ProgramState> grey(eng::ProgramState::create(cache->getProgram(GLProgramCache::kPositionTextureGrey)));
    // Red 255, green 128 and blue 0 give 76.245 + 75.136 + 0 = 151.381; adding 0.5 before the cast
    // rounds to the nearest integer, here 151.
    int luminance = static_cast<int>(0.299f * 255 + 0.587f * 128 + 0.0f + 0.5f);
    EXPECT_TRUE(colorNear(drawWith(grey.get(), orange), Color4B(luminance, luminance, luminance, 255)));

    RefPtr<eng::ProgramState> alphaTest(
        eng::ProgramState::create(cache->getProgram(GLProgramCache::kPositionTextureColorAlphaTest)));
    // Alpha 40 of 255 is about 0.157, so the same texture lies below the first threshold, 0.5, and
    // above the second, 0.1.
    eng::Texture2D* faint = testing_support::solidTexture(Color4B(40, 40, 40, 40));
    alphaTest->setUniformFloat("u_alphaThreshold", 0.5f);
    EXPECT_TRUE(colorNear(drawWith(alphaTest.get(), faint), Color4B(0, 0, 0, 255)));    // discarded: the clear shows
    alphaTest->setUniformFloat("u_alphaThreshold", 0.1f);
    EXPECT_TRUE(colorNear(drawWith(alphaTest.get(), faint), Color4B(40, 40, 40, 40)));  // drawn, blending off
}

}  // namespace
