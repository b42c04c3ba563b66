/*
 * Sends numbers that do not fit their destination through the engine's readers and pins down what
 * comes out. The rules differ by reader: Value gives the nearest end of the range, JSON gives the
 * caller's default, particle settings have a rule for each field, and the atlas and font loaders
 * refuse the file or lose a glyph. The tests are tables run in a loop, with the row traced so that
 * a failure names it. The file tests need the GL fixture and its scratch folder; the others work
 * in memory.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "engine/base/Value.h"
#include "engine/io/JsonDocument.h"
#include "engine/nodes/BitmapFont.h"
#include "engine/nodes/ParticleConfig.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "tests/engine/robustness/RobustnessFixture.h"
#include "tests/support/LogCapture.h"

namespace robustness {

namespace {

using eng::Value;

// Reals out of the integer range read as the nearest end of it, NaN as 0: never undefined.
// Finite doubles beyond float's range read as the largest float.
TEST(OddNumbersTest, NumbersBeyondTheirTypesRangeReadAsItsEnds) {
    struct Case {
        const char* name;
        Value value;
        int asInt;
        float asFloat;
    };
    // The edges matter most. 2^31 is one above INT_MAX, so it must be clamped, although a float
    // holds it exactly. -2147483648.5 is below INT_MIN as a real, but dropping the fraction gives
    // INT_MIN itself. As a float, 1e300 stops at FLT_MAX while infinity stays infinite. Text
    // follows the same integer rule as a real.
    const Case cases[] = {
        {"1e30", Value(1e30), INT_MAX, 1e30f},
        {"-1e30", Value(-1e30), INT_MIN, -1e30f},
        {"1e30 single precision", Value(1e30f), INT_MAX, 1e30f},
        {"1e300", Value(1e300), INT_MAX, FLT_MAX},
        {"-1e300", Value(-1e300), INT_MIN, -FLT_MAX},
        {"infinity", Value(HUGE_VAL), INT_MAX, HUGE_VALF},
        {"2^31", Value(2147483648.0), INT_MAX, 2147483648.0f},
        {"just inside", Value(-2147483648.5), INT_MIN, -2147483648.0f},
        {"text beyond the range", Value("99999999999"), INT_MAX, 99999999999.0f},
        {"negative text beyond the range", Value("-99999999999"), INT_MIN, -99999999999.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        EXPECT_FLOAT_EQ(c.value.asFloat(), c.asFloat);
    }
    // NaN has no nearest end, so as an integer it is 0, but as a float it stays NaN. isnan is
    // needed there because NaN is not equal even to itself.
    for (const Value& nan : {Value(std::nan("")), Value(std::nanf(""))}) {
        EXPECT_EQ(nan.asInt(), 0);
        EXPECT_TRUE(std::isnan(nan.asFloat()));
    }
}

// Layout and skeleton files are JSON: numbers beyond what an int or a float holds give the
// reader's default, and numbers beyond a double do not parse.
TEST(OddNumbersTest, JsonNumbersBeyondTheirTypesGiveTheDefault) {
    struct Case {
        const char* number;
        int asInt;
        float asFloat;
    };
    // No row holds -7 or -0.5, so seeing one proves that the default was used. 1e39 is above the
    // largest float (about 3.4e38) and gives both defaults; 2147483648 is too large for an int but
    // not for a float. -2147483648.9 loses its fraction and fits as INT_MIN. Numbers in quotes are
    // read like bare ones, except that nan and -inf give the default.
    const Case cases[] = {
        {"1e30", -7, 1e30f},     {"-1e30", -7, -1e30f},
        {"1e39", -7, -0.5f},     {"2147483648", -7, 2147483648.0f},
        {"\"1e30\"", -7, 1e30f}, {"\"nan\"", -7, -0.5f},
        {"\"-inf\"", -7, -0.5f}, {"-2147483648.9", INT_MIN, -2147483648.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        eng::JsonDocument doc;
        // Parsing succeeds for every row: the range is judged later, when a value is asked for as
        // an int or a float.
        ASSERT_TRUE(doc.parse(std::string("{\"v\": ") + c.number + "}"));
        EXPECT_EQ(doc.root().getInt("v", -7), c.asInt);
        EXPECT_FLOAT_EQ(doc.root().getFloat("v", -0.5f), c.asFloat);
    }
    // Captured after the loop, so only this parse is counted. A double ends near 1.8e308, so 1e400
    // fails in the parser itself, where 1e39 did not.
    testing_support::LogCapture log;
    eng::JsonDocument doc;
    EXPECT_FALSE(doc.parse("{\"v\": 1e400}"));
    EXPECT_EQ(log.lines().size(), 1u);
}

// The particle settings that become integers: counts, the emitter type and the blend factors.
TEST(OddNumbersTest, ParticleCountsTypesAndBlendFactorsStayInRange) {
    const double nan = std::nan("");
    struct Case {
        const char* name;
        double value;
        int maxParticles;
        eng::ParticleConfig::Mode mode;
        GLenum blendSource;
    };
    using Mode = eng::ParticleConfig::Mode;
    // One number goes into three settings. 1e30 gives the largest count and the largest GLenum,
    // and -1e30 gives 0 for both, since neither may be negative. Neither is a known emitter type,
    // and both end as Gravity. NaN gives 100 and GL_SRC_ALPHA, not an end of the range. 1.5 is cut
    // to 1, which as an emitter type is Radius.
    const Case cases[] = {
        {"1e30", 1e30, INT_MAX, Mode::Gravity, 0xFFFFFFFFu},
        {"-1e30", -1e30, 0, Mode::Gravity, 0},
        {"NaN", nan, 100, Mode::Gravity, GL_SRC_ALPHA},
        {"1.5", 1.5, 1, Mode::Radius, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::ValueMap map{{"maxParticles", Value(c.value)},
                          {"emitterType", Value(c.value)},
                          {"blendFuncSource", Value(c.value)}};
        // The test stops at the settings and creates no particle system, so a count of INT_MAX is
        // just a number here.
        const eng::ParticleConfig config = eng::ParticleConfig::fromValueMap(map);
        EXPECT_EQ(config.maxParticles, c.maxParticles);
        EXPECT_EQ(config.mode, c.mode);
        EXPECT_EQ(config.blend.src, c.blendSource);
    }
}

// A suite of its own, because GoogleTest does not let TEST and TEST_F share a suite name.
class OddNumbersInFilesTest : public RobustnessTest {};

// An atlas whose format number is a huge real is an unsupported format, said once.
TEST_F(OddNumbersInFilesTest, AnAtlasWithAHugeFormatNumberIsRefused) {
    // The texture exists, so a missing picture cannot be the reason for the refusal.
    write("grey.png", testing_support::ScratchDir::read(std::string(ZARVELLE_SOURCE_DIR) +
                                                        "/tests/fixtures/render/grey.png"));
    // 3e9 is above INT_MAX but would fit an unsigned 32-bit integer, so it tests a nearer edge
    // than 1e30.
    const char* formats[] = {"1e30", "-1e30", "3e9"};
    for (const char* format : formats) {
        SCOPED_TRACE(format);
        write("odd.plist", std::string("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                                       "<key>frames</key><dict><key>a.png</key><dict>"
                                       "<key>frame</key><string>{{0,0},{2,2}}</string></dict></dict>"
                                       "<key>metadata</key><dict><key>format</key><real>") +
                               format +
                               "</real><key>textureFileName</key><string>grey.png</string>"
                               "</dict></dict></plist>");
        testing_support::LogCapture log;
        EXPECT_FALSE(eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("odd.plist"));
        // The frame itself is well formed; a loader that added frames before judging the format
        // would leave it in the cache.
        EXPECT_EQ(eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("a.png"), nullptr);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("format"));
    }
}

// Bitmap-font numbers out of range: a page id beyond 0..255 (or a page above the font's folder)
// refuses the font with one line; odd glyph ids and page numbers only lose those glyphs.
TEST_F(OddNumbersInFilesTest, BitmapFontNumbersOutOfRangeNeverOverflow) {
    const std::string picture = testing_support::ScratchDir::read(std::string(ZARVELLE_SOURCE_DIR) +
                                                                  "/tests/fixtures/render/grey.png");
    write("page.png", picture);
    // The picture lies both in fonts/ and above it. The path "../page.png" therefore names a real
    // file, and that row is refused for where the path leads, not for a missing page.
    write("fonts/page.png", picture);
    const std::string goodPage = "page id=0 file=\"page.png\"\n";
    const std::string goodChar = "char id=65 x=0 y=0 width=2 height=2 xadvance=2 page=0\n";
    struct Case {
        const char* name;
        std::string text;
        bool loads;
    };
    const Case cases[] = {
        {"a page id of 1e30", "page id=1e30 file=\"page.png\"\n" + goodChar, false},
        {"a page id of -1", "page id=-1 file=\"page.png\"\n" + goodChar, false},
        {"a page id of -1e30", "page id=-1e30 file=\"page.png\"\n" + goodChar, false},
        {"a page above the font's folder", "page id=0 file=\"../page.png\"\n" + goodChar, false},
        {"a glyph id of 1e30", goodPage + goodChar + "char id=1e30 x=0 y=0 width=2 height=2 page=0\n", true},
        {"a glyph id of -1e30", goodPage + goodChar + "char id=-1e30 x=0 y=0 width=2 height=2 page=0\n",
         true},
        {"a glyph on page 1e30", goodPage + goodChar + "char id=66 x=0 y=0 width=2 height=2 page=1e30\n",
         true},
        {"a glyph on page -3", goodPage + goodChar + "char id=67 x=0 y=0 width=2 height=2 page=-3\n", true},
    };
    int serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row has its own file name, odd0.fnt, odd1.fnt and so on, so a font kept from an
        // earlier row cannot answer for a later one.
        const std::string name = "odd" + std::to_string(serial++) + ".fnt";
        write("fonts/" + name, "common lineHeight=2 base=2\n" + c.text);
        testing_support::LogCapture log;
        eng::BitmapFont* font = eng::BitmapFont::get("fonts/" + name);
        EXPECT_EQ(font != nullptr, c.loads);
        // Lost glyphs are dropped without a word, so a font that loads must log nothing.
        EXPECT_EQ(log.lines().size(), c.loads ? 0u : 1u);
        if (font) {
            // The good glyph, 65, must keep its texture whatever the bad line after it says.
            EXPECT_NE(font->glyph(65).texture, nullptr);
        }
    }
}

}  // namespace

}  // namespace robustness
