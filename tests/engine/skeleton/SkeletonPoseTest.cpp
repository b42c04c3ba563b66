/*
 * Checks how a skeleton is posed, from single bones and curve segments up to a whole rig. The
 * first two tests need no file: one links two bones by hand, the other fills a curve directly. The
 * later ones read the rig, build a Skeleton over the data and ask for bone positions, shown
 * attachments and bounds. The data is kept in a local that outlives the skeleton built on it.
 */
#include "engine/skeleton/Skeleton.h"

#include <gtest/gtest.h>

#include "engine/skeleton/Curve.h"
#include "tests/support/SkeletonRig.h"

namespace {

using eng::skel::Bone;
using eng::skel::BoneData;
using eng::skel::Skeleton;
using testing_support::SkeletonTest;

using SkeletonPoseTest = SkeletonTest;

TEST(BoneTest, WorldTransformFollowsTheParentUnlessInheritanceIsOff) {
    BoneData parentData;
    parentData.rotation = 90.0f;
    parentData.scaleX = 2.0f;
    parentData.scaleY = 2.0f;
    parentData.x = 5.0f;
    const struct {
        bool inheritRotation, inheritScale;
        float worldRotation, worldScale;
    } cases[] = {{true, true, 135.0f, 2.0f}, {false, true, 45.0f, 2.0f}, {true, false, 135.0f, 1.0f}, {false, false, 45.0f, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.inheritRotation << c.inheritScale);
        BoneData childData;
        childData.parent = 0;
        childData.x = 10.0f;
        childData.rotation = 45.0f;
        childData.inheritRotation = c.inheritRotation;
        childData.inheritScale = c.inheritScale;
        Bone parent(parentData, nullptr);
        Bone child(childData, &parent);
        // The parent must be updated first, because the child's world transform is worked out from
        // the parent's.
        parent.updateWorldTransform();
        child.updateWorldTransform();
        // The position always goes through the parent's whole transform.
        EXPECT_NEAR(child.worldX, 5.0f, 1e-4);
        EXPECT_NEAR(child.worldY, 20.0f, 1e-4);
        EXPECT_NEAR(child.getWorldRotationX(), c.worldRotation, 1e-3);
        EXPECT_NEAR(child.getWorldScaleX(), c.worldScale, 1e-4);
        const eng::Vec2 tip = child.localToWorld(eng::Vec2(1.0f, 0.0f));
        // The image of a unit vector, less the bone's origin, is as long as the world scale.
        EXPECT_NEAR((tip - eng::Vec2(child.worldX, child.worldY)).length(), c.worldScale, 1e-4);
    }
}

TEST(CurveTest, LinearSteppedAndBezierSegments) {
    eng::skel::Curve curve;
    curve.resize(3);
    // A stepped segment stays at 0 until its end, even at 0.99. Segment 0 is left untouched to
    // show that linear is the default.
    curve.setStepped(1);
    curve.setBezier(2, 0.5f, 0.0f, 0.5f, 1.0f);  // ease in and out
    EXPECT_FLOAT_EQ(curve.apply(0, 0.25f), 0.25f);
    EXPECT_FLOAT_EQ(curve.apply(1, 0.99f), 0.0f);
    EXPECT_NEAR(curve.apply(2, 0.5f), 0.5f, 0.02f);
    EXPECT_LT(curve.apply(2, 0.2f), 0.2f);
    EXPECT_GT(curve.apply(2, 0.8f), 0.8f);
    EXPECT_FLOAT_EQ(curve.apply(2, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(curve.apply(9, 0.3f), 0.3f);  // no such segment: linear
}

TEST_F(SkeletonPoseTest, SetupPoseSkinsAndAttachments) {
    auto data = readRig();
    ASSERT_TRUE(data);
    Skeleton skeleton(*data);
    Bone* arm = skeleton.findBone("arm");
    ASSERT_TRUE(arm);
    // No update call is made here, so construction alone has to leave the world transforms ready.
    // Arm sits 10 along x from body, which is 20 above the root.
    EXPECT_NEAR(arm->worldX, 10.0f, 1e-4);
    EXPECT_NEAR(arm->worldY, 20.0f, 1e-4);
    EXPECT_NEAR(arm->getWorldRotationX(), 90.0f, 1e-3);
    EXPECT_EQ(skeleton.findSlot("body")->getAttachment()->getRegion()->name, "red");

    EXPECT_FALSE(skeleton.setSkin("purple"));
    // A new skin takes effect on attachments already shown: body turns from red to blue without
    // another call.
    ASSERT_TRUE(skeleton.setSkin("blue"));
    EXPECT_EQ(skeleton.findSlot("body")->getAttachment()->getRegion()->name, "blue");
    // Attachments the skin lacks come from the default skin.
    EXPECT_EQ(skeleton.findSlot("arm")->getAttachment()->getRegion()->name, "green");

    EXPECT_TRUE(skeleton.setAttachment("body", "white"));
    EXPECT_EQ(skeleton.findSlot("body")->getAttachment()->getRegion()->name, "white");
    EXPECT_FALSE(skeleton.setAttachment("body", "cape"));
    EXPECT_FALSE(skeleton.setAttachment("tail", "white"));
    EXPECT_TRUE(skeleton.setAttachment("body", ""));
    EXPECT_EQ(skeleton.findSlot("body")->getAttachment(), nullptr);
}

TEST_F(SkeletonPoseTest, BoundsEncloseEveryShownAttachment) {
    auto data = readRig();
    ASSERT_TRUE(data);
    Skeleton skeleton(*data);
    // body: 20 x 20 around (0, 20); arm: 10 x 10 turned 90 degrees around (10, 25); glow: (-5..5).
    const eng::Rect bounds = skeleton.getBounds();
    // The left edge comes from body, the bottom from glow and the right from arm (10 + 5); body
    // and arm both reach the top at 30.
    EXPECT_NEAR(bounds.getMinX(), -10.0f, 1e-4);
    EXPECT_NEAR(bounds.getMinY(), -5.0f, 1e-4);
    EXPECT_NEAR(bounds.getMaxX(), 15.0f, 1e-4);
    EXPECT_NEAR(bounds.getMaxY(), 30.0f, 1e-4);
    // With nothing shown the bounds must collapse to zero size, not keep the last box.
    for (auto& slot : skeleton.getSlots()) slot->setAttachment(nullptr);
    EXPECT_EQ(skeleton.getBounds().size, eng::Size::ZERO);
}

}  // namespace
