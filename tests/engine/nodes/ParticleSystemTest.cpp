/*
 * Runs particle systems from property lists written on the spot and checks their counts, state and
 * rendered pixels. A test takes the fountain keys, overrides some, and passes them to load, which
 * writes the list, creates the system and puts it in the scene so that frames() can advance it.
 * SetUp has to prepare the encoded dot first, because fountain() embeds it. Broken lists are
 * expected to give an empty system and one log line rather than null. The base64 decoder is tested
 * on its own, without the fixture.
 */
#include "engine/nodes/ParticleSystemQuad.h"

#include <gtest/gtest.h>

#include "engine/io/FileUtils.h"
#include "engine/nodes/EmbeddedImage.h"
#include "tests/engine/nodes/NodesFixture.h"
#include "tests/engine/nodes/PixelBounds.h"
#include "tests/support/FileBuilders.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/LogCapture.h"

namespace {

using eng::Color4B;
using eng::ParticleSystem;
using eng::ParticleSystemQuad;
using eng::Vec2;

using Keys = testing_support::PlistKeys;   // key -> <real> value, or a <string> when quoted
using testing_support::base64;
using testing_support::gzip;

std::string plist(const Keys& keys) { return testing_support::plistOf(keys); }

class ParticleSystemTest : public testing_support::NodesTest {
protected:
    void SetUp() override {
        NodesTest::SetUp();
        // A soft white dot, 8x8, as the embedded texture.
        writePicture("dot.png", 8, 8, [](int x, int y) {
            float d = std::hypot(x - 3.5f, y - 3.5f);
            // The four middle pixels have d = 0.71 and alpha 212. The cut at 4 also keeps the
            // value in range: from 4.25 on, 255 - d * 60 would be negative and could not be
            // converted to a byte.
            return Color4B(255, 255, 255, d < 4.0f ? static_cast<uint8_t>(255 - d * 60) : 0);
        });
        // Builds the form an embedded texture takes in a list: the bytes of the picture file,
        // gzipped, then base64.
        m_dotData = base64(gzip(eng::FileUtils::getInstance()->getDataFromFile(scratch("dot.png"))));
    }

    // A fountain: 60 particles, upwards with spread, falling back, orange to blue.
    Keys fountain() const {
        // No file called embedded-dot.png is written, so the texture has to come from
        // textureImageData.
        return {{"maxParticles", "60"}, {"duration", "-1"}, {"emitterType", "0"}, {"angle", "90"},
                {"angleVariance", "30"}, {"speed", "100"}, {"speedVariance", "10"}, {"particleLifespan", "1.5"},
                {"particleLifespanVariance", "0.2"}, {"startColorRed", "1"}, {"startColorGreen", "0.6"},
                {"startColorBlue", "0"}, {"startColorAlpha", "1"}, {"finishColorRed", "0"},
                {"finishColorGreen", "0.3"}, {"finishColorBlue", "1"}, {"finishColorAlpha", "0.5"},
                {"startParticleSize", "10"}, {"finishParticleSize", "4"}, {"gravityx", "0"}, {"gravityy", "-90"},
                {"sourcePositionVariancex", "4"}, {"sourcePositionVariancey", "0"}, {"blendFuncSource", "770"},
                {"blendFuncDestination", "1"}, {"textureFileName", "\"embedded-dot.png"},
                {"textureImageData", "\"" + m_dotData}};
    }

    // The scene keeps the system alive, so the returned pointer is borrowed. A second call with
    // the same name overwrites the earlier list.
    ParticleSystemQuad* load(const Keys& keys, const std::string& name = "fx.plist") {
        writeText(name, plist(keys));
        ParticleSystemQuad* system = ParticleSystemQuad::create(name);
        m_scene->addChild(system);
        return system;
    }

    std::string m_dotData;
};

TEST_F(ParticleSystemTest, FountainAfterFixedFramesMatchesGolden) {
    ParticleSystemQuad* system = load(fountain());
    ASSERT_NE(system->getTexture(), nullptr);
    // The seed is set before the first frame, since particles emitted earlier would not depend on
    // it and the golden picture would vary.
    system->setRandomSeed(7);
    system->setPosition(64, 24);
    frames(60);
    EXPECT_TRUE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 30u);
    EXPECT_LE(system->getParticleCount(), 60u);
    auto image = renderNode(system, 128, 128);
    EXPECT_TRUE(testing_support::matchesGolden(*image, "particles_fountain"));
}

TEST_F(ParticleSystemTest, TheSeedDecidesEverything) {
    auto run = [this](uint32_t seed) {
        ParticleSystemQuad* system = load(fountain());
        system->setRandomSeed(seed);
        system->setPosition(64, 24);
        frames(30);
        auto image = renderNode(system, 128, 128);
        // Takes the system out of the scene so that each run starts from the same state.
        system->removeFromParent();
        return image;
    };
    auto first = run(3), again = run(3), other = run(4);
    // This form of std::equal reads as many bytes from the second image as the first one has,
    // which holds because each run renders 128x128.
    EXPECT_TRUE(std::equal(first->getData(), first->getData() + first->getDataLen(), again->getData()));
    EXPECT_FALSE(std::equal(first->getData(), first->getData() + first->getDataLen(), other->getData()));
}

TEST_F(ParticleSystemTest, RadiusModeKeepsParticlesOnTheCircle) {
    Keys keys = fountain();
    keys["emitterType"] = "1";
    // Equal radii leave a particle no way to move inwards or outwards; it can only turn about the
    // emitter.
    keys["maxRadius"] = "40";
    keys["minRadius"] = "40";
    keys["rotatePerSecond"] = "90";
    keys["startParticleSize"] = "4";
    keys["finishParticleSize"] = "4";
    keys["gravityy"] = "-500";   // ignored in radius mode
    ParticleSystemQuad* system = load(keys);
    system->setPosition(64, 64);
    frames(40);
    auto image = renderNode(system, 128, 128);
    // Without this check an empty picture would pass the loop below, which skips dark pixels.
    ASSERT_GT(testing_support::litPixelCount(*image, 20), 0);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            if (std::max({testing_support::pixelAt(*image, x, y).r, testing_support::pixelAt(*image, x, y).g,
                          testing_support::pixelAt(*image, x, y).b}) <= 20) continue;
            // The half-pixel offset measures from pixel centres. A particle of size 4 reaches 2
            // pixels to each side of the circle and about 2.8 at its corners, within the tolerance
            // of 4. Rows need no flipping because the emitter is in the middle of the image.
            float d = std::hypot(x + 0.5f - 64.0f, y + 0.5f - 64.0f);
            ASSERT_NEAR(d, 40.0f, 4.0f) << "a lit pixel off the circle at " << x << "," << y;
        }
    }
}

TEST_F(ParticleSystemTest, DurationStopsEmissionAndAutoRemoveLeavesTheParent) {
    Keys keys = fountain();
    keys["duration"] = "0.5";
    ParticleSystemQuad* system = load(keys);
    system->setAutoRemoveOnFinish(true);
    // Auto-removal drops the parent's reference, so the test holds its own to go on using the
    // system; the release at the end balances it.
    system->retain();
    // Twenty frames must fall short of the 0.5 second duration and forty must pass it, as they do
    // at 60 frames a second: 0.33 and 0.67 seconds.
    frames(20);
    EXPECT_TRUE(system->isActive());
    frames(20);
    EXPECT_FALSE(system->isActive());
    size_t left = system->getParticleCount();
    EXPECT_GT(left, 0u);
    frames(20);
    EXPECT_LE(system->getParticleCount(), left);   // no new ones
    // At that rate 180 frames make 3 seconds, while the last particle is gone after at most 0.5 +
    // 1.5 + 0.2 = 2.2 seconds.
    frames(120);
    EXPECT_EQ(system->getParticleCount(), 0u);
    EXPECT_EQ(system->getParent(), nullptr);

    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    system->release();
}

TEST_F(ParticleSystemTest, FreeParticlesStayBehindGroupedOnesFollow) {
    struct Case {
        const char* name;
        ParticleSystem::PositionType type;
        bool followsEmitter;
    };
    // Relative particles follow the system's parent rather than the system. The parent here is the
    // scene, which does not move, so they stay behind like free ones.
    const Case cases[] = {{"free", ParticleSystem::PositionType::Free, false},
                          {"relative", ParticleSystem::PositionType::Relative, false},
                          {"grouped", ParticleSystem::PositionType::Grouped, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Keys keys = fountain();
        // Without speed or gravity a particle rests where it was born, and a lifespan of about 10
        // seconds outlasts the test.
        keys["speed"] = "0";
        keys["speedVariance"] = "0";
        keys["gravityy"] = "0";
        keys["particleLifespan"] = "10";
        keys["maxParticles"] = "20";
        ParticleSystemQuad* system = load(keys);
        system->setPositionType(c.type);
        system->setPosition(32, 64);
        frames(30);
        system->setPosition(96, 64);
        // Emission stops before the next frame, or new particles at x = 96 would widen the lit
        // area of the ones left at 32.
        system->stopSystem();
        frames(1);
        eng::Rect ink = testing_support::litBounds(*renderNode(system, 128, 128), 20);
        // Particles start up to 4 pixels to either side of the emitter, so the middle may be off
        // by that much.
        EXPECT_NEAR(ink.getMidX(), c.followsEmitter ? 96 : 32, 6);
        system->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, MissingKeysTakeDefaults) {
    // With no embedded data, the texture is found by name next to the list.
    ParticleSystemQuad* system = load({{"textureFileName", "\"dot.png"}});
    ASSERT_NE(system->getTexture(), nullptr);
    const eng::ParticleConfig& config = system->getConfig();
    EXPECT_EQ(config.maxParticles, 100);
    EXPECT_EQ(config.duration, eng::ParticleConfig::kDurationForever);
    EXPECT_EQ(config.mode, eng::ParticleConfig::Mode::Gravity);
    frames(10);
    EXPECT_TRUE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, BadInputLogsOneLineAndGivesAnEmptySystem) {
    struct Case {
        const char* name;
        Keys keys;
        const char* logged;
    };
    // The list lies in inner/, so both "outside" cases name the dot picture that SetUp really
    // wrote: they are refused for where the path leads, not because a file is missing. The six
    // bytes in the second case are valid base64 but no picture.
    const Case cases[] = {
        {"bad base64", {{"maxParticles", "10"}, {"textureImageData", "\"not*base64!"}}, "base64"},
        {"not compressed picture", {{"maxParticles", "10"}, {"textureImageData", "\"" + base64({1, 2, 3, 4, 5, 6})}}, "picture"},
        {"no texture at all", {{"maxParticles", "10"}, {"textureFileName", "\"gone.png"}}, "gone.png"},
        {"a texture above the list's folder", {{"maxParticles", "10"}, {"textureFileName", "\"../dot.png"}}, "outside"},
        {"a texture by absolute path",
         {{"maxParticles", "10"}, {"textureFileName", "\"" + scratch("dot.png")}}, "outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeText("inner/bad.plist", plist(c.keys));
        // Opened anew for each case, so the count of one line covers this load alone.
        testing_support::LogCapture log;
        ParticleSystemQuad* system = ParticleSystemQuad::create("inner/bad.plist");
        ASSERT_NE(system, nullptr);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains(c.logged));
        m_scene->addChild(system);
        frames(10);
        EXPECT_FALSE(system->isActive());
        EXPECT_EQ(system->getParticleCount(), 0u);
        // With a threshold of 0, a single pixel that is not pure black would be counted.
        EXPECT_EQ(testing_support::litPixelCount(*renderNode(system, 32, 32), 0), 0);
        system->removeFromParent();
    }
    testing_support::LogCapture log;
    EXPECT_NE(ParticleSystemQuad::create("no-such.plist"), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(EmbeddedImageTest, Base64DecodesPaddingAndRejectsJunk) {
    struct Case {
        const char* text;
        bool ok;
        std::vector<uint8_t> bytes;
    };
    // Four characters carry three bytes, and each = stands for one byte less: in "TQ==" T is 19
    // and Q is 16, whose first eight bits make 77, 'M'. A line break is skipped. Data after
    // padding, a lone character (six bits, less than a byte) and characters outside the alphabet
    // are refused.
    const Case cases[] = {
        {"TWFu", true, {'M', 'a', 'n'}}, {"TWE=", true, {'M', 'a'}}, {"TQ==", true, {'M'}},
        {"TW\nFu", true, {'M', 'a', 'n'}}, {"TQ=x", false, {}}, {"T", false, {}}, {"@@@@", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<uint8_t> out;
        EXPECT_EQ(eng::EmbeddedImage::decodeBase64(c.text, out), c.ok);
        // What a refused text leaves in the output is not part of the check.
        if (c.ok) {
            EXPECT_EQ(out, c.bytes);
        }
    }
}

}  // namespace
