#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/base/Value.h"
#include "engine/nodes/ParticleConfig.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "tests/engine/robustness/RobustnessFixture.h"
#include "tests/support/LogCapture.h"

namespace robustness {

namespace {

using eng::Value;

// Reals out of the integer range read as the nearest end of it, NaN as 0: never undefined.
TEST(OddNumbersTest, NumbersBeyondTheIntegerRangeReadAsItsEnds) {
    struct Case {
        const char* name;
        Value value;
        int asInt;
    };
    const Case cases[] = {
        {"1e30", Value(1e30), INT_MAX},
        {"-1e30", Value(-1e30), INT_MIN},
        {"1e30 single precision", Value(1e30f), INT_MAX},
        {"NaN", Value(std::nan("")), 0},
        {"NaN single precision", Value(std::nanf("")), 0},
        {"infinity", Value(HUGE_VAL), INT_MAX},
        {"2^31", Value(2147483648.0), INT_MAX},
        {"just inside", Value(-2147483648.5), INT_MIN},
        {"text beyond the range", Value("99999999999"), INT_MAX},
        {"negative text beyond the range", Value("-99999999999"), INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.asInt(), c.asInt);
    }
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
        const eng::ParticleConfig config = eng::ParticleConfig::fromValueMap(map);
        EXPECT_EQ(config.maxParticles, c.maxParticles);
        EXPECT_EQ(config.mode, c.mode);
        EXPECT_EQ(config.blend.src, c.blendSource);
    }
}

class OddNumbersInFilesTest : public RobustnessTest {};

// An atlas whose format number is a huge real is an unsupported format, said once.
TEST_F(OddNumbersInFilesTest, AnAtlasWithAHugeFormatNumberIsRefused) {
    write("grey.png", testing_support::ScratchDir::read(std::string(ZARVELLE_SOURCE_DIR) +
                                                        "/tests/fixtures/render/grey.png"));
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
        EXPECT_EQ(eng::SpriteFrameCache::getInstance()->getSpriteFrameByName("a.png"), nullptr);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("format"));
    }
}

}  // namespace

}  // namespace robustness
