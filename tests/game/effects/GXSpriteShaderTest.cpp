/*
 * Checks the shader sprites by rendering them to small images and comparing those with goldens,
 * with a plain sprite or with computed colours. The helper templates put a sprite of any shader
 * type on a generated picture, with a mask where its blend mode needs one, and the fixture draws
 * it over the shared background. Other tests look at program sharing, setting defaults, grey
 * switching and file loading. The goldens are named after the shader programs, so a sprite must
 * give the same picture as its program.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "game/effects/GXSpriteBlendEquation.h"
#include "game/effects/GXSpriteShaderBlendModes.h"
#include "game/effects/GXSpriteShaderBlur.h"
#include "game/effects/GXSpriteShaderBlurQuick.h"
#include "game/effects/GXSpriteShaderColorHSL.h"
#include "game/effects/GXSpriteShaderGray.h"
#include "tests/game/effects/ShaderTestPictures.h"
#include "tests/support/GLTestFixture.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/TestTextures.h"

using namespace shader_test;

namespace {

// A shader sprite of type T on `texture`, placed to cover the render.
template <typename T>
T* onTexture(eng::Texture2D* texture) {
    // The new object's reference passes to the autorelease pool, so callers get a borrowed pointer
    // and must not release it.
    T* sprite = new T();
    // EXPECT is used because the ASSERT macros return without a value, which doesn't compile in a
    // function that returns a pointer.
    EXPECT_TRUE(sprite->initWithTexture(texture));
    sprite->autorelease();
    sprite->setPosition(kSize / 2.0f, kSize / 2.0f);
    return sprite;
}

// Returning the base type gives every instantiation the same signature, so the functions can sit
// together in one case table.
template <typename T>
GXSpriteShader* masked() {
    T* sprite = onTexture<T>(pictureTexture());
    sprite->setMaskTexture(maskTexture());
    return sprite;
}

class GXSpriteShaderTest : public testing_support::GLTest {
protected:
    eng::RefPtr<eng::Image> draw(eng::Node* node) { return renderNode(node, kSize, kSize, kBackground); }

    // Compares the kSize square with a tolerance of 1 per channel for rounding. It stops at the
    // first difference, so a wholly wrong picture reports one position and not thousands.
    static bool samePixels(const eng::Image& a, const eng::Image& b) {
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                if (!testing_support::colorNear(testing_support::pixelAt(a, x, y),
                                                testing_support::pixelAt(b, x, y), 1)) {
                    ADD_FAILURE() << "first difference at " << x << ", " << y;
                    return false;
                }
            }
        }
        return true;
    }
};

// The case stores a function, not a sprite, so each sprite is made only when its turn comes in the
// loop.
struct MaskSpriteCase {
    const char* golden;
    std::function<GXSpriteShader*()> make;
};

// The sprites draw exactly what their programs draw (the goldens of the shader sources).
TEST_F(GXSpriteShaderTest, MaskSpritesDrawTheirBlendModes) {
    const MaskSpriteCase kCases[] = {
        {"gx_shader_hue", masked<GXSpriteShaderHue>},
        {"gx_shader_saturation", masked<GXSpriteShaderSaturation>},
        {"gx_shader_luminosity", masked<GXSpriteShaderLuminosity>},
        {"gx_shader_color", masked<GXSpriteShaderColor>},
        {"gx_shader_screen", masked<GXSpriteShaderScreen>},
        {"gx_shader_multiply", masked<GXSpriteShaderMultiply>},
        {"gx_shader_overlay", masked<GXSpriteShaderOverlay>},
    };
    for (const MaskSpriteCase& c : kCases) {
        SCOPED_TRACE(c.golden);
        GXSpriteShader* sprite = c.make();
        // OpenGL reports a uniform it can't find as -1, so a location of 0 or more means that the
        // program really has the mask uniform.
        EXPECT_GE(sprite->getMaskUniform(), 0);
        EXPECT_TRUE(testing_support::matchesGolden(*draw(sprite), c.golden));
    }
}

TEST_F(GXSpriteShaderTest, MaskSpriteWithoutAMaskShowsThePlainPicture) {
    eng::Texture2D* picture = pictureTexture();
    eng::Sprite* plain = eng::Sprite::createWithTexture(picture);
    plain->setPosition(kSize / 2.0f, kSize / 2.0f);
    // No mask is set on either shader sprite here, and both must then match an ordinary sprite on
    // the same texture.
    EXPECT_TRUE(samePixels(*draw(onTexture<GXSpriteShaderHue>(picture)), *draw(plain)));
    EXPECT_TRUE(samePixels(*draw(onTexture<GXSpriteShaderScreen>(picture)), *draw(plain)));
}

TEST_F(GXSpriteShaderTest, SpritesOfOneKindShareOneProgram) {
    GXSpriteShader* first = masked<GXSpriteShaderHue>();
    GXSpriteShader* second = masked<GXSpriteShaderHue>();
    // Stops here on null, since the lines below dereference the state.
    ASSERT_NE(first->getProgramState(), nullptr);
    EXPECT_NE(first->getProgramState(), second->getProgramState()) << "uniforms are per sprite";
    EXPECT_EQ(first->getProgramState()->getProgram(), second->getProgramState()->getProgram());
    EXPECT_EQ(first->getProgramState()->getProgram(), GXSpriteShader::getShader("hue"));
    EXPECT_NE(GXSpriteShader::getShader("hue"),
              masked<GXSpriteShaderSaturation>()->getProgramState()->getProgram());
}

TEST_F(GXSpriteShaderTest, ColorHslSpriteBindsItsColourAndScales) {
    auto* sprite = onTexture<GXSpriteShaderColorHSL>(pictureTexture());
    // The defaults are read before the setters run. The saturation scale is left at 1 for the
    // golden, while colour and luminosity scale change.
    EXPECT_EQ(sprite->getMaskColor(), eng::Color3B::BLACK);
    EXPECT_FLOAT_EQ(sprite->getSaturationScale(), 1.0f);
    sprite->setMaskColor(eng::Color3B(230, 30, 30));
    sprite->setLuminosityScale(2.0f);
    EXPECT_TRUE(testing_support::matchesGolden(*draw(sprite), "gx_shader_colorhsl_red"));
}

TEST_F(GXSpriteShaderTest, BlurSpritesMatchTheirProgramsAndIgnoreBadSettings) {
    auto* blur = onTexture<GXSpriteShaderBlur>(squareTexture());
    EXPECT_FLOAT_EQ(blur->getBlurRadius(), 5.0f);
    EXPECT_FLOAT_EQ(blur->getBlurSampleNum(), 3.0f);
    // A radius of 0, a negative radius and a sample count of 1 are refused without touching the
    // stored values, so the golden below is still drawn with radius 5 and 3 samples.
    blur->setBlurRadius(0.0f);
    blur->setBlurRadius(-2.0f);
    blur->setBlurSampleNum(1.0f);
    EXPECT_FLOAT_EQ(blur->getBlurRadius(), 5.0f);
    EXPECT_FLOAT_EQ(blur->getBlurSampleNum(), 3.0f) << "a sample count of 1 leaves the previous one";
    eng::RefPtr<eng::Image> general = draw(blur);
    EXPECT_TRUE(testing_support::matchesGolden(*general, "gx_shader_blur"));

    eng::RefPtr<eng::Image> quick = draw(onTexture<GXSpriteShaderBlurQuick>(squareTexture()));
    EXPECT_TRUE(testing_support::matchesGolden(*quick, "gx_shader_blur_quick"));

    blur->setBlurRadius(12.0f);
    blur->setBlurSampleNum(6.0f);
    // The white square covers x from 24 to 39, so x = 18 lies 6 pixels outside its left edge:
    // beyond the default radius of 5 but within 12. The surroundings are black, so red above 20
    // there can only come from the square.
    EXPECT_GT(testing_support::pixelAt(*draw(blur), 18, 32).r, 20) << "the new radius reaches further";
    EXPECT_EQ(GXSpriteShaderBlur::getShader(), GXSpriteShader::getShader("blur"));
    EXPECT_EQ(GXSpriteShaderBlurQuick::getShader(), GXSpriteShader::getShader("blurQuick"));
}

TEST_F(GXSpriteShaderTest, GreyingAShaderSpriteAndBack) {
    GXSpriteShader* sprite = masked<GXSpriteShaderHue>();
    sprite->setGrayEnabled(true, false);
    EXPECT_TRUE(testing_support::matchesGolden(*draw(sprite), "gx_shader_gray"));
    // Switching grey off has to bring back the sprite's own program with its mask, which is why
    // the second image is compared with the hue golden.
    sprite->setGrayEnabled(false, false);
    EXPECT_TRUE(testing_support::matchesGolden(*draw(sprite), "gx_shader_hue"));
}

TEST_F(GXSpriteShaderTest, GraySpriteIsGreyFromTheStart) {
    auto* sprite = onTexture<GXSpriteShaderGray>(pictureTexture());
    // The helper only runs initWithTexture, so onInit is called by hand. The create factory,
    // tested further down, gives a grey sprite without this call.
    sprite->onInit();
    EXPECT_TRUE(sprite->isGrayEnabled());
    EXPECT_EQ(sprite->getGLProgram(), GXSpriteShaderGray::getShader());
    EXPECT_TRUE(testing_support::matchesGolden(*draw(sprite), "gx_shader_gray"));
}

struct EquationCase {
    const char* name;
    std::function<void(GXSpriteBlendEquation*)> select;
    eng::Color4B expected;  // half-transparent grey (64, 64, 64, 128) over the background
};

// Worked from the background bytes (26, 26, 102, 255): half of them is about (13, 13, 51, 127).
// Adding gives 64 + 13 = 77 and 64 + 51 = 115, subtracting gives 51 and 13 with alpha 128 - 127 =
// 1, and the reverse goes below zero in each channel and is clamped to 0.
TEST_F(GXSpriteShaderTest, BlendEquationAppliesToTheSpriteAndEndsWithIt) {
    // Premultiplied blending: add gives src + dst/2, subtract src - dst/2, reverse dst/2 - src
    // (alpha too: the background's is 1).
    const EquationCase kCases[] = {
        {"add", [](GXSpriteBlendEquation* s) { s->setBlendGlFuncAdd(); }, {77, 77, 115, 255}},
        {"subtract", [](GXSpriteBlendEquation* s) { s->setBlendGlFuncSubtract(); }, {51, 51, 13, 1}},
        {"reverse subtract",
         [](GXSpriteBlendEquation* s) { s->setBlendGlFuncReverseSutract(); },
         {0, 0, 0, 0}},
    };
    for (const EquationCase& c : kCases) {
        SCOPED_TRACE(c.name);
        eng::Node* root = eng::Node::create();
        auto* sprite = new GXSpriteBlendEquation();
        ASSERT_TRUE(sprite->initWithTexture(testing_support::solidTexture({64, 64, 64, 128}, 8, 8)));
        sprite->autorelease();
        sprite->setPosition(4, 4);
        c.select(sprite);
        root->addChild(sprite);
        eng::Sprite* after =
            eng::Sprite::createWithTexture(testing_support::solidTexture({64, 64, 64, 128}, 8, 8));
        // The two 8 x 8 sprites cover x from 0 to 8 and from 16 to 24, so they don't overlap. This
        // one is added second and so drawn after the other, which is what would show a blend
        // equation left switched on.
        after->setPosition(20, 4);
        root->addChild(after);

        eng::RefPtr<eng::Image> image = renderNode(root, 32, 32, kBackground);
        // Node positions count y from the bottom and image rows from the top, so y = 4 in a render
        // 32 high is row 32 - 1 - 4 = 27.
        EXPECT_TRUE(testing_support::colorNear(testing_support::pixelAt(*image, 4, 27), c.expected, 2));
        EXPECT_TRUE(
            testing_support::colorNear(testing_support::pixelAt(*image, 20, 27), {77, 77, 115, 255}, 2))
            << "the next sprite blends by adding again";
    }
}

TEST_F(GXSpriteShaderTest, FactoriesLoadFilesAndRefuseMissingOnes) {
    // One of the golden images serves as a picture that is known to exist; its content doesn't
    // matter here.
    const std::string file = std::string(ZARVELLE_SOURCE_DIR) + "/tests/golden/gx_shader_hue.png";
    GXSpriteShaderHue* hue = GXSpriteShader::createWithFile<GXSpriteShaderHue>(file);
    ASSERT_NE(hue, nullptr);
    EXPECT_EQ(hue->getSpriteFileName(), file);
    EXPECT_EQ(hue->getProgramState()->getProgram(), GXSpriteShader::getShader("hue"));
    GXSpriteShaderGray* gray = GXSpriteShaderGray::create(file);
    ASSERT_NE(gray, nullptr);
    EXPECT_TRUE(gray->isGrayEnabled());
    EXPECT_NE(GXSpriteBlendEquation::create(file), nullptr);

    EXPECT_EQ(GXSpriteShader::createWithFile<GXSpriteShaderHue>("missing.png"), nullptr);
    EXPECT_EQ(GXSpriteShaderGray::create("missing.png"), nullptr);
    EXPECT_EQ(GXSpriteBlendEquation::create("missing.png"), nullptr);
}

}  // namespace
