/*
 * Runs the MUtils action helpers on real nodes and samples position, scale, opacity and visibility
 * at chosen moments of simulated time. The checks sit between the phases of an action or a little
 * after its end, so changing a duration in a helper moves the values expected here. Helpers that
 * remove their node are checked through the parent or through a reference retained by the test.
 * The path tests cover both the reading of a path file into action lists and particles that travel
 * along one.
 */
#include <gtest/gtest.h>

#include "engine/actions/ActionBezier.h"
#include "engine/actions/ActionInstant.h"
#include "engine/nodes/ParticleSystem.h"
#include "game/framework/nodes/GXSprite.h"
#include "game/scenes/base/MUtils.h"
#include "tests/support/GameGLFixture.h"

namespace {

// Besides naming the file to load, this string is the name given to both the holder node and the
// particle system inside it, which is how the tests find them.
constexpr const char* kParticle = "particles/p001_005.plist";

class ActionsTest : public testing_support::GameGLTest {
protected:
    eng::Node* addNode(float x, float y) {
        eng::Node* node = eng::Node::create();
        node->setPosition(x, y);
        m_scene->addChild(node);
        return node;
    }
    // Counts 60 frames to the second. Adding a half rounds to the nearest frame, so a product just
    // under a whole number does not lose one: 0.45 s gives 27 frames.
    void seconds(float s) { frames(int(s * 60.0f + 0.5f)); }
};

// One way takes a second, so the scale is 1.1 after 1 s, 1.0 after 2 s and 1.1 again after 3 s,
// which shows that it repeats.
TEST_F(ActionsTest, BreathingScalesByTheFactorAndBackEverySecond) {
    eng::Node* node = addNode(0, 0);
    MUtils::runActionBreathing(node, 1.1f);
    seconds(1.0f);
    EXPECT_NEAR(node->getScaleX(), 1.1f, 1e-3);
    seconds(1.0f);
    EXPECT_NEAR(node->getScaleX(), 1.0f, 1e-3);
    seconds(1.0f);
    EXPECT_NEAR(node->getScaleY(), 1.1f, 1e-3);
}

TEST_F(ActionsTest, CountedJumpsHideTheShadowDuringEachHop) {
    eng::Node* node = addNode(50, 100);
    eng::Node* shadow = eng::Node::create();
    // The helper receives only the jumping node, so the shadow has to be reachable as its child.
    node->addChild(shadow, 0, "shadow");
    MUtils::runActionJump(node, 2);
    seconds(0.2f);
    EXPECT_FALSE(shadow->isVisible());
    EXPECT_NEAR(node->getPositionY(), 120.0f, 2.0f);  // within a frame of the top
    seconds(0.2f);
    EXPECT_NEAR(node->getPositionY(), 100.0f, 2.0f);
    // The total is now 0.85 s, just past two hops of about 0.4 s each, so the landing can be
    // checked far more strictly than the moments in mid-hop.
    seconds(0.45f);
    EXPECT_TRUE(shadow->isVisible());
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(node->getPositionY(), 100.0f, 1e-3);

    eng::Node* forever = addNode(0, 0);
    MUtils::runActionJump(forever, -1);
    // Ten seconds is long enough for about 25 hops, so an action still running means the count of
    // -1 has no end.
    seconds(10.0f);
    EXPECT_EQ(forever->getNumberOfRunningActions(), 1u);
    MUtils::runActionJump(addNode(0, 0), 0);  // no hops: nothing to run
}

TEST_F(ActionsTest, AFallingNodeRisesDropsFadingAndIsRemoved) {
    GXSprite* node = GXSprite::create();
    node->setPosition(10, 200);
    m_scene->addChild(node);
    // The action removes the node from its parent, which drops the parent's reference; this one
    // keeps the node readable for the last checks and is released at the end.
    node->retain();
    MUtils::runActionFalling(node);
    seconds(0.2f);
    EXPECT_NEAR(node->getPositionY(), 230.0f, 0.5f);
    seconds(0.25f);
    EXPECT_LT(node->getOpacity(), 200);
    // The total is 0.75 s. The node rose 30 from 200 to 230 and then dropped 100, ending at 130.
    seconds(0.3f);
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_NEAR(node->getPositionY(), 130.0f, 0.5f);
    node->release();
}

TEST_F(ActionsTest, VisibilityChangesNowOrLaterWithTheNodeDisabledMeanwhile) {
    GXSprite* sprite = GXSprite::create();
    m_scene->addChild(sprite);
    // A delay of zero takes effect inside the call, so no frame is run before the checks.
    MUtils::runActionVisible(sprite, false, 0.0f);
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_FALSE(sprite->isEnabled());

    MUtils::runActionVisible(sprite, true, 0.5f);
    EXPECT_FALSE(sprite->isVisible());
    EXPECT_FALSE(sprite->isEnabled());
    seconds(0.4f);
    EXPECT_FALSE(sprite->isVisible());
    seconds(0.15f);
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_TRUE(sprite->isEnabled());

    // Hiding with a delay disables the sprite at once although it stays visible until the 0.3 s
    // are over.
    MUtils::runActionVisible(sprite, false, 0.3f);
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_FALSE(sprite->isEnabled());
    seconds(0.35f);
    EXPECT_FALSE(sprite->isVisible());

    eng::Node* plain = addNode(0, 0);
    MUtils::runActionVisible(plain, false, 0.0f);
    EXPECT_FALSE(plain->isVisible());
}

TEST_F(ActionsTest, APathsTotalTimeIsSharedOutOverItsPoints) {
    // The XML declaration must be the very first characters of the file, so the raw string opens
    // with it. Each curve lists indices into the points, and the second curve uses point 2 and
    // then point 0.
    const std::string file = m_dir.write("path.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>curves</key><array><string>0,1,2</string><string>2,0</string></array>
<key>points</key><array>
<string>{0,0}|{0,-10}|{0,10}</string>
<string>{100,0}|{90,0}|{110,0}</string>
<string>{100,100}|{100,90}|{100,110}</string>
</array></dict></plist>)");
    const GXActionLists paths = MUtils::readBezierActionPlist(file, 1.2f, false);
    ASSERT_EQ(paths.size(), 2u);
    ASSERT_EQ(paths[0].size(), 3u);
    EXPECT_NE(dynamic_cast<eng::Place*>(paths[0][0].get()), nullptr);
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_NE(dynamic_cast<eng::BezierTo*>(paths[0][i].get()), nullptr);
        // The total is divided by the number of points, not of curves: 1.2 s over three points
        // gives 0.4 s here, and over two points 0.6 s in the second path.
        EXPECT_FLOAT_EQ(paths[0][i]->getDuration(), 0.4f);
    }
    ASSERT_EQ(paths[1].size(), 2u);
    EXPECT_FLOAT_EQ(paths[1][1]->getDuration(), 0.6f);
    EXPECT_TRUE(MUtils::readBezierActionPlist(m_dir.file("missing.plist"), 1.0f, false).empty());
}

TEST_F(ActionsTest, AParticleWithoutAPathSitsOnOneHolderAndRestarts) {
    eng::Node* node = addNode(0, 0);
    MUtils::runActionParticle(node, kParticle, eng::Vec2(40, 60), 7);
    eng::Node* holder = node->getChildByName(kParticle);
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->getLocalZOrder(), 7);
    EXPECT_EQ(holder->getPosition(), eng::Vec2(40, 60));
    auto* particle = dynamic_cast<eng::ParticleSystem*>(holder->getChildByName(kParticle));
    ASSERT_NE(particle, nullptr);
    seconds(0.5f);
    // Stopping it first makes the later isActive check prove a restart rather than a system that
    // never stopped.
    particle->stopSystem();
    ASSERT_FALSE(particle->isActive());

    MUtils::runActionParticle(node, kParticle, eng::Vec2(10, 20), 7);
    EXPECT_EQ(node->getChildrenCount(), 1u);
    EXPECT_EQ(holder->getChildrenCount(), 1u);
    EXPECT_EQ(holder->getPosition(), eng::Vec2(10, 20));
    EXPECT_TRUE(particle->isActive());
}

TEST_F(ActionsTest, ParticlesAlongPathsFollowThemAndAreRemovedAfterwards) {
    eng::Node* node = addNode(0, 0);
    MUtils::runActionParticle(node, kParticle, eng::Vec2::ZERO, 3, "game/bezier/p004_005.plist", 2.0f, false);
    // Asserted, not just expected, because the next line indexes the first child.
    ASSERT_EQ(node->getChildrenCount(), 1u);  // the file holds one path
    eng::Node* holder = node->getChildren()[0];
    EXPECT_EQ(holder->getName(), kParticle);
    frame();
    EXPECT_NEAR(holder->getPositionX(), 561.5f, 20.0f);  // starts on the path's first point
    seconds(2.0f);
    EXPECT_NEAR(holder->getPositionX(), 681.5f, 0.5f);
    EXPECT_NEAR(holder->getPositionY(), 515.0f, 0.5f);
    auto* particle = dynamic_cast<eng::ParticleSystem*>(holder->getChildByName(kParticle));
    ASSERT_NE(particle, nullptr);
    EXPECT_FALSE(particle->isActive());
    // The holder is removed during this wait and nothing here retains it, so holder and particle
    // must not be used afterwards.
    seconds(0.6f);
    EXPECT_EQ(node->getChildrenCount(), 0u);

    // Without a total the path takes 0.5 s a segment: four segments here.
    MUtils::runActionParticle(node, kParticle, eng::Vec2::ZERO, 3, "game/bezier/p004_005.plist");
    // Four segments of 0.5 s last 2.0 s, so at 1.9 s the holder is still travelling.
    seconds(1.9f);
    ASSERT_EQ(node->getChildrenCount(), 1u);
    seconds(0.7f);
    EXPECT_EQ(node->getChildrenCount(), 0u);
}

}  // namespace
