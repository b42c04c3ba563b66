/*
 * Draws one generated character rig and compares it with golden images at fixed animation times.
 * SetUp points the file system at the project's assets and loads the rig, play steps its animation
 * by hand, and draw renders it over a fixed background. Because the girl is never added to the
 * scene, her pose depends only on the updates the test makes. TearDown destroys the data cache and
 * restores the resource root.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/io/FileUtils.h"
#include "engine/render/Image.h"
#include "game/effects/GXSkeletonAnimation.h"
#include "game/effects/GXSkeletonDataCache.h"
#include "tests/support/GLTestFixture.h"
#include "tests/support/GoldenImage.h"

namespace {

// The generated girl rigs, drawn at fixed times of their animations and compared with goldens.
class GXSkeletonGirlTest : public testing_support::GLTest {
protected:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 560;

    void SetUp() override {
        GLTest::SetUp();
        // This has to come before the girl is created, as her path is relative to the assets
        // directory.
        eng::FileUtils::getInstance()->setDefaultResourceRootPath(std::string(ZARVELLE_SOURCE_DIR) + "/assets");
        m_girl = GXSkeletonAnimation::createWithFile("game/spine/girl001");
        ASSERT_TRUE(m_girl);
        m_girl->setPosition(kWidth / 2.0f, 10.0f);
    }
    void TearDown() override {
        GXSkeletonDataCache::destroyInstance();
        eng::FileUtils::getInstance()->setDefaultResourceRootPath("");
        GLTest::TearDown();
    }
    // Advances the girl alone (not in the scene) by `seconds` in frames of 1/60 s.
    void play(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame, so a product slightly below a
        // whole number doesn't lose one. For example 0.3 s gives 18 steps and 0.05 s gives 3.
        for (int i = 0, n = static_cast<int>(seconds * 60.0f + 0.5f); i < n; ++i) m_girl->update(1.0f / 60.0f);
    }
    eng::RefPtr<eng::Image> draw() { return renderNode(m_girl, kWidth, kHeight, eng::Color4F(1.0f, 0.95f, 0.97f, 1.0f)); }

    GXSkeletonAnimation* m_girl = nullptr;
};

TEST_F(GXSkeletonGirlTest, HasTheSlotsAndAnimationsTheScenesUse) {
    for (const char* slot : {"face", "hair", "dress", "stockings", "shoes", "tiara", "necklace", "earrings", "prop"}) {
        SCOPED_TRACE(slot);
        EXPECT_TRUE(m_girl->findSlot(slot));
    }
    for (const char* animation : {"idle", "blink", "happy", "talk"}) {
        SCOPED_TRACE(animation);
        EXPECT_TRUE(m_girl->getAnimation(animation));
    }
    EXPECT_FLOAT_EQ(m_girl->getAnimationEventTime("happy", "hop", "up"), 0.3f);
}

TEST_F(GXSkeletonGirlTest, IdleAndHappyAtFixedTimes) {
    const struct {
        const char* animation;
        float time;
        const char* golden;
    } cases[] = {
        {"idle", 1.0f, "skeleton_girl_idle_1s"},
        {"happy", 0.3f, "skeleton_girl_happy_0_3s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        // Both cases use the same girl, so happy starts after one second of idle, with no mix set
        // by this test.
        m_girl->playAnimation(c.animation, true);
        play(c.time);
        EXPECT_TRUE(testing_support::matchesGolden(*draw(), c.golden));
    }
}

TEST_F(GXSkeletonGirlTest, MixHalfWayFromIdleToHappy) {
    // The mix time is set before happy starts. Playing 0.2 s of the 0.4 s mix then stops half way
    // between the two animations.
    m_girl->setAnimationMix("idle", "happy", 0.4f);
    m_girl->playAnimation("idle", true);
    play(1.0f);
    m_girl->playAnimation("happy", false);
    play(0.2f);
    EXPECT_TRUE(testing_support::matchesGolden(*draw(), "skeleton_girl_mix_idle_happy_half"));
}

TEST_F(GXSkeletonGirlTest, SwappedDressAndBlinkingEyes) {
    m_girl->setSlotTexture("dress", "showcase/shelf/item_dress.png");  // stretched into the dress box
    m_girl->playAnimation("blink", false, 1);
    // Three frames into the blink, so the golden shows the eyes part way through the animation
    // together with the new dress.
    play(0.05f);
    EXPECT_TRUE(testing_support::matchesGolden(*draw(), "skeleton_girl_swapped_dress"));
}

}  // namespace
