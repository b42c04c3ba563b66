/*
 * Draws a test picture through the effect shaders and compares the pixels with the same formulas
 * worked out on the CPU, then with stored golden images. A table pairs each mask blend shader with
 * its reference function, and the fixture turns a shader source into a program state, renders a
 * sprite with it and checks the centre of every block. The blur tests use a white square instead,
 * where the expected values can be worked out by hand. Programs are cached by name, so within one
 * test a name has to stand for a single source.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/GLProgram.h"
#include "engine/render/ProgramState.h"
#include "game/effects/GXShaderProgramCache.h"
#include "game/effects/GXShaderSources.h"
#include "tests/game/effects/ShaderTestPictures.h"
#include "tests/support/GLTestFixture.h"
#include "tests/support/GoldenImage.h"

using namespace shader_test;

namespace {

// The colour is added to the background without being multiplied by alpha, so it has to be
// premultiplied already, just as the shader writes it.
struct Output {
    Rgb rgb;
    double alpha;
};

// What a fragment gives for texel t and mask texel m (both as stored, 0..1).
using Reference = std::function<Output(const eng::Color4B& t, const eng::Color4B& m)>;

// Shared by the four HSL modes: both texels are converted to HSL, `mix` chooses the parts, and the
// result goes back to RGB. Alpha always comes from the picture, never from the mask.
Output hslBlend(const eng::Color4B& t, const eng::Color4B& m,
                const std::function<Rgb(const Rgb&, const Rgb&)>& mix) {
    // A fully transparent picture or mask texel leaves the picture's colour as it is, with no trip
    // through HSL.
    if (t.a == 0 || m.a == 0) return {toRgb(t), t.a / 255.0};
    return {hslToRgb(mix(rgbToHsl(toRgb(t)), rgbToHsl(toRgb(m)))), t.a / 255.0};
}

// Applies `blend` to red, green and blue separately, with the picture as first argument and the
// mask as second. Unlike hslBlend it makes no exception for a transparent mask.
Output perChannel(const eng::Color4B& t, const eng::Color4B& m, double (*blend)(double, double)) {
    Rgb a = toRgb(t), b = toRgb(m);
    return {{blend(a[0], b[0]), blend(a[1], b[1]), blend(a[2], b[2])}, t.a / 255.0};
}

// The fragment drawn premultiplied over the opaque background.
eng::Color4B overBackground(const Output& out) {
    Rgb bg = toRgb(kBackgroundBytes);
    // The background shows through by what alpha leaves over: with alpha 0.5, colour 0.25 and
    // background 0.5 the result is 0.25 + 0.5 * 0.5 = 0.5.
    double keep = 1.0 - out.alpha;
    return toBytes({out.rgb[0] + bg[0] * keep, out.rgb[1] + bg[1] * keep, out.rgb[2] + bg[2] * keep}, 1.0);
}

// The name serves three purposes: cache key of the program, suffix of the golden image and label
// in a failure message.
struct MaskCase {
    const char* name;
    const char* source;
    Reference reference;
};

// The order matters. The tint test takes entry 0 as hue, and the transparent mask test stops at
// "screen", so the HSL modes have to stay in front of it.
const MaskCase kMaskCases[] = {
    {"hue", GXShaderSources::kHue,
     [](auto& t, auto& m) {
         // The Rgb triples hold hue, saturation and luminosity here, in that order: a is the
         // picture and b the mask.
         return hslBlend(t, m, [](const Rgb& a, const Rgb& b) { return Rgb{b[0], a[1], a[2]}; });
     }},
    {"saturation", GXShaderSources::kSaturation,
     [](auto& t, auto& m) {
         return hslBlend(t, m, [](const Rgb& a, const Rgb& b) { return Rgb{a[0], b[1], a[2]}; });
     }},
    {"luminosity", GXShaderSources::kLuminosity,
     [](auto& t, auto& m) {
         return hslBlend(t, m, [](const Rgb& a, const Rgb& b) { return Rgb{a[0], a[1], b[2]}; });
     }},
    {"color", GXShaderSources::kColor,
     [](auto& t, auto& m) {
         return hslBlend(t, m, [](const Rgb& a, const Rgb& b) { return Rgb{b[0], b[1], a[2]}; });
     }},
    {"screen", GXShaderSources::kScreen,
     [](auto& t, auto& m) {
         // The plain product of both channels, so 0.5 and 0.5 give 0.25.
         Output out = perChannel(t, m, [](double a, double b) { return a * b; });
         // The only entry whose alpha depends on the mask: it is the product of both alphas.
         // Dividing by 255.0 first keeps the sum in floating point.
         out.alpha = t.a / 255.0 * m.a / 255.0;
         return out;
     }},
    {"multiply", GXShaderSources::kMultiply,
     [](auto& t, auto& m) {
         // Multiplies the distances from white, so 0.5 and 0.5 give 0.75.
         return perChannel(t, m, [](double a, double b) { return 1.0 - (1.0 - a) * (1.0 - b); });
     }},
    {"overlay", GXShaderSources::kOverlay,
     [](auto& t, auto& m) {
         return perChannel(t, m, [](double a, double b) {
             // The picture's channel picks the branch. A mask value of 0.5 changes nothing in
             // either: 0.25 gives 2 * 0.25 * 0.5 = 0.25, and 0.75 gives 1 - 2 * 0.25 * 0.5 = 0.75.
             return a < 0.5 ? 2.0 * a * b : 1.0 - 2.0 * (1.0 - a) * (1.0 - b);
         });
     }},
};

class GXShaderSourcesTest : public testing_support::GLTest {
protected:
    // The picture drawn through `program` with `state`'s uniforms over the background.
    eng::RefPtr<eng::Image> draw(eng::ProgramState* state, eng::Texture2D* texture = nullptr,
                                 const eng::Color3B& color = eng::Color3B::WHITE) {
        eng::Sprite* sprite = eng::Sprite::createWithTexture(texture ? texture : pictureTexture());
        // Centred so that the picture covers the target and pixel (x, y) shows texel (x, y), which
        // the comparisons rely on.
        sprite->setPosition(kSize / 2.0f, kSize / 2.0f);
        sprite->setColor(color);
        sprite->setProgramState(state);
        return renderNode(sprite, kSize, kSize, kBackground);
    }

    // The cache goes by name: if the name is already known, the program stored under it is
    // returned and `source` is ignored. Each call still creates a state of its own for the
    // uniforms.
    eng::ProgramState* stateFor(const std::string& name, const char* source) {
        return eng::ProgramState::create(GXShaderProgramCache::addShader(name, source));
    }

    // Every block centre of `image` against `expected(x, y)`.
    static void expectBlocks(const eng::Image& image, const std::function<eng::Color4B(int, int)>& expected,
                             int tolerance) {
        // Starting half a block in and moving by whole blocks keeps the samples away from block
        // borders, where neighbouring colours could mix.
        for (int y = kBlock / 2; y < kSize; y += kBlock) {
            for (int x = kBlock / 2; x < kSize; x += kBlock) {
                SCOPED_TRACE("texel " + std::to_string(x) + ", " + std::to_string(y));
                EXPECT_TRUE(testing_support::colorNear(testing_support::pixelAt(image, x, y), expected(x, y),
                                                       tolerance));
            }
        }
    }
};

TEST_F(GXShaderSourcesTest, MaskBlendModesFollowTheirFormulasAndMatchTheGoldens) {
    for (const MaskCase& mode : kMaskCases) {
        SCOPED_TRACE(mode.name);
        eng::ProgramState* state = stateFor(mode.name, mode.source);
        state->setUniformTexture("u_mask", maskTexture());
        eng::RefPtr<eng::Image> image = draw(state);
        expectBlocks(
            *image,
            [&](int x, int y) { return overBackground(mode.reference(pictureTexel(x, y), maskTexel(x, y))); },
            3);
        EXPECT_TRUE(testing_support::matchesGolden(*image, std::string("gx_shader_") + mode.name));
    }
}

TEST_F(GXShaderSourcesTest, HslModesShowThePlainPictureWhereTheMaskIsTransparent) {
    for (const MaskCase& mode : kMaskCases) {
        // Relies on the order of kMaskCases. From this entry on, the modes do not leave the
        // picture alone under a transparent mask.
        if (std::string(mode.name) == "screen") break;  // the HSL modes come first
        SCOPED_TRACE(mode.name);
        eng::ProgramState* state = stateFor(mode.name, mode.source);
        state->setUniformTexture("u_mask", maskTexture());
        eng::RefPtr<eng::Image> image = draw(state);
        // Starts in the second row of blocks. The expected value below assumes alpha 1.0, so the
        // rows visited here have to be opaque in the picture.
        for (int y = kBlock + 4; y < kSize; y += kBlock) {
            int x = 6 * kBlock + 4;  // the mask's transparent column
            EXPECT_TRUE(testing_support::colorNear(testing_support::pixelAt(*image, x, y),
                                                   overBackground({toRgb(pictureTexel(x, y)), 1.0}), 2));
        }
    }
}

TEST_F(GXShaderSourcesTest, VertexColourTintsTheResult) {
    eng::ProgramState* state = stateFor("hue", GXShaderSources::kHue);
    state->setUniformTexture("u_mask", maskTexture());
    eng::RefPtr<eng::Image> image = draw(state, nullptr, eng::Color3B(255, 0, 128));
    int x = 3 * kBlock + 4, y = 4 * kBlock + 4;
    Output out = kMaskCases[0].reference(pictureTexel(x, y), maskTexel(x, y));
    // The tint multiplies the blended colour channel by channel: red times 1, green times 0, blue
    // times 128 / 255, about 0.5. Alpha is left as it was.
    out.rgb = {out.rgb[0], 0.0, out.rgb[2] * 128.0 / 255.0};
    EXPECT_TRUE(testing_support::colorNear(testing_support::pixelAt(*image, x, y), overBackground(out), 3));
}

struct HslSetting {
    const char* golden;
    eng::Color3B maskColor;
    float saturationScale;
    float luminosityScale;
};

TEST_F(GXShaderSourcesTest, ColorHslRecoloursByTheMaskColourAndScales) {
    const HslSetting kSettings[] = {
        {"gx_shader_colorhsl_red", {230, 30, 30}, 1.0f, 2.0f},
        {"gx_shader_colorhsl_teal_pale", {20, 160, 160}, 0.5f, 1.5f},
        {"gx_shader_colorhsl_violet_dark", {120, 40, 200}, 2.0f, 1.0f},
    };
    for (const HslSetting& setting : kSettings) {
        SCOPED_TRACE(setting.golden);
        // All three settings share one program through the cached name; only the uniforms differ
        // from pass to pass.
        eng::ProgramState* state = stateFor("colorhsl", GXShaderSources::kColorHSL);
        state->setUniformFloat("s_scale", setting.saturationScale);
        state->setUniformFloat("l_scale", setting.luminosityScale);
        // The uniform takes channels from 0 to 1, so the bytes are converted first. The same
        // triple then feeds the reference formula, which keeps both sides on equal input.
        Rgb mask = toRgb(eng::Color4B(setting.maskColor, 255));
        state->setUniformVec3("c_mask", static_cast<float>(mask[0]), static_cast<float>(mask[1]),
                              static_cast<float>(mask[2]));
        eng::RefPtr<eng::Image> image = draw(state);
        Rgb m = rgbToHsl(mask);
        expectBlocks(
            *image,
            [&](int x, int y) {
                eng::Color4B texel = pictureTexel(x, y);
                Rgb t = rgbToHsl(toRgb(texel));
                // Hue comes from the mask alone; saturation and luminosity are products, scaled
                // and capped at 1. The red mask (230, 30, 30) has saturation 0.8 and luminosity
                // 0.51, so with scales 1 and 2 a texel with 0.5 for both gives 0.4 and 0.51, while
                // a white texel reaches 1.02 and is cut to 1.
                Rgb hsl{m[0], std::min(1.0, m[1] * t[1] * setting.saturationScale),
                        std::min(1.0, t[2] * m[2] * setting.luminosityScale)};
                return overBackground({hslToRgb(hsl), texel.a / 255.0});
            },
            3);
        EXPECT_TRUE(testing_support::matchesGolden(*image, setting.golden));
    }
}

TEST_F(GXShaderSourcesTest, GrayShowsLuminanceAndKeepsAlpha) {
    eng::RefPtr<eng::Image> image = draw(stateFor("gray", GXShaderSources::kGray));
    expectBlocks(
        *image,
        [](int x, int y) {
            eng::Color4B texel = pictureTexel(x, y);
            Rgb c = toRgb(texel);
            // The weights add up to 1, so white stays white and black stays black, while pure
            // green becomes 0.587.
            double grey = 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
            return overBackground({{grey, grey, grey}, texel.a / 255.0});
        },
        2);
    EXPECT_TRUE(testing_support::matchesGolden(*image, "gx_shader_gray"));
}

// Blur of the white square with the general shader's uniforms for radius r and n samples.
eng::ProgramState* blurState(eng::ProgramState* state, float radius, float samples) {
    // Despite its name, this uniform receives the size of one texel in texture coordinates, not
    // the number of pixels.
    state->setUniformVec2("resolution", eng::Vec2(1.0f / kSize, 1.0f / kSize));
    state->setUniformFloat("blurRadius", radius);
    state->setUniformFloat("sampleNum", samples);
    // Spreads the samples over the radius: 5 / 3 gives steps of 1.67 texels, 12 / 6 gives steps of
    // 2. The step has to be set again whenever the radius or the sample count changes.
    state->setUniformFloat("sampleStep", radius / samples);
    return state;
}

TEST_F(GXShaderSourcesTest, BlurSpreadsTheSquareAsATent) {
    eng::RefPtr<eng::Image> image =
        draw(blurState(stateFor("blur", GXShaderSources::kBlur), 5.0f, 3.0f), squareTexture());
    // Deep inside and far outside the square nothing changes; at its edge the tent mixes
    // white and black: along the row through the middle, the left edge column (x = 24) sees
    // sample offsets -3.3, -1.7, 0, 1.7, 3.3 texels, so the three right ones (weights 5, 3.33,
    // 1.67 of 15) land on white.
    EXPECT_TRUE(
        testing_support::colorNear(testing_support::pixelAt(*image, 32, 32), {255, 255, 255, 255}, 1));
    EXPECT_TRUE(testing_support::colorNear(testing_support::pixelAt(*image, 4, 4), {0, 0, 0, 255}, 1));
    // A sample weighs the radius minus its distance: 5, 3.33 and 1.67 on the lit side make 10, and
    // the two dark ones add 5 for a total of 15. The edge is therefore 255 * 10 / 15 = 170.
    uint8_t edge = static_cast<uint8_t>(std::lround(255.0 * 10.0 / 15.0));
    EXPECT_TRUE(
        testing_support::colorNear(testing_support::pixelAt(*image, 24, 32), {edge, edge, edge, 255}, 3));
    EXPECT_TRUE(testing_support::matchesGolden(*image, "gx_shader_blur"));
}

TEST_F(GXShaderSourcesTest, BlurWithRadiusFiveAndThreeSamplesEqualsBlurQuick) {
    eng::RefPtr<eng::Image> general =
        draw(blurState(stateFor("blur", GXShaderSources::kBlur), 5.0f, 3.0f), squareTexture());
    eng::ProgramState* quick = stateFor("blurQuick", GXShaderSources::kBlurQuick);
    // The quick shader is given no radius or sample count, so this is the one uniform to set.
    quick->setUniformVec2("resolution", eng::Vec2(1.0f / kSize, 1.0f / kSize));
    eng::RefPtr<eng::Image> fast = draw(quick, squareTexture());
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Every pixel is compared here, not just block centres, and the assertion ends the
            // test at the first difference instead of reporting thousands.
            ASSERT_TRUE(testing_support::colorNear(testing_support::pixelAt(*fast, x, y),
                                                   testing_support::pixelAt(*general, x, y), 1))
                << "at " << x << ", " << y;
        }
    }
    EXPECT_TRUE(testing_support::matchesGolden(*fast, "gx_shader_blur_quick"));
}

TEST_F(GXShaderSourcesTest, LargerBlurRadiusSpreadsFurther) {
    eng::RefPtr<eng::Image> narrow =
        draw(blurState(stateFor("blur", GXShaderSources::kBlur), 5.0f, 3.0f), squareTexture());
    eng::RefPtr<eng::Image> wide =
        draw(blurState(stateFor("blur", GXShaderSources::kBlur), 12.0f, 6.0f), squareTexture());
    // Six texels left of the square: out of reach of radius 5, lit by radius 12.
    EXPECT_TRUE(testing_support::colorNear(testing_support::pixelAt(*narrow, 18, 32), {0, 0, 0, 255}, 1));
    // With steps of 2 the samples at distance 6, 8 and 10 reach the square from x = 18. Their
    // weights 6, 4 and 2 are 12 of 72 along the row, about 42 of 255, and the limit of 20 leaves
    // room for vertical samples that miss the square. Radius 5 reaches only 3.3 texels.
    EXPECT_GT(testing_support::pixelAt(*wide, 18, 32).r, 20);
}

TEST_F(GXShaderSourcesTest, ProgramCacheCompilesOncePerName) {
    // Holds only if the cache starts empty for this test, since other tests here also use the name
    // "hue".
    EXPECT_EQ(GXShaderProgramCache::getShader("hue"), nullptr);
    eng::GLProgram* first = GXShaderProgramCache::addShader("hue", GXShaderSources::kHue);
    ASSERT_NE(first, nullptr);
    // OpenGL reports -1 for a uniform that the linked program does not use, so a location of 0 or
    // more shows that the mask is really read.
    EXPECT_GE(first->getUniformLocation("u_mask"), 0);
    // A different source under a known name is not compiled; the first program comes back.
    EXPECT_EQ(GXShaderProgramCache::addShader("hue", GXShaderSources::kGray), first);
    EXPECT_EQ(GXShaderProgramCache::getShader("hue"), first);
}

}  // namespace
