/*
 * Exercises a skeleton animation node on a small rig that is written to disk for each test:
 * loading and sharing of data, playback, events, slot opacity and pictures, geometry, bound nodes,
 * touch areas and cloning. The fixture puts the node at (32, 16) in a scene, and most expected
 * coordinates are that position plus a point of the rig, times the node's scale where one is set.
 * Time moves only through the frame helpers, so playback, fades and bound nodes change only once
 * frames have run. Drawing tests render the node alone and read single pixels.
 */
#include "game/effects/GXSkeletonAnimation.h"

#include <gtest/gtest.h>

#include "engine/events/Touch.h"
#include "engine/render/Image.h"
#include "engine/skeleton/NamedTextures.h"
#include "engine/skeleton/RegionAttachment.h"
#include "game/effects/GXSkeletonDataCache.h"
#include "tests/support/SkeletonRig.h"
#include "tests/support/TestTextures.h"

namespace {

using eng::Color4B;
using eng::Vec2;
using testing_support::colorNear;
using testing_support::pixelAt;

// Returns an AssertionResult instead of a bool so that a failure prints both points. Points less
// than 0.001 apart count as equal, which absorbs rounding in the transforms.
testing::AssertionResult near(const Vec2& actual, const Vec2& expected) {
    if (actual.distance(expected) < 1e-3f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", "
                                       << expected.y << ")";
}

// Compares the origin first and returns its message if it differs; otherwise the size is compared
// as if it were a point.
testing::AssertionResult near(const eng::Rect& actual, const eng::Rect& expected) {
    testing::AssertionResult origin = near(actual.origin, expected.origin);
    if (!origin) return origin;
    return near(Vec2(actual.size.width, actual.size.height), Vec2(expected.size.width, expected.size.height));
}

class GXSkeletonAnimationTest : public testing_support::SkeletonTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the scratch folder and the scene used below
        // come from the base class.
        SkeletonTest::SetUp();
        m_json = writeRig();
        m_node = GXSkeletonAnimation::createWithFile(m_json, m_dir.file("rig.atlas"));
        ASSERT_TRUE(m_node);
        m_node->setPosition(32, 16);
        m_scene->addChild(m_node);
    }
    // The cast is unchecked: the slot has to exist and hold a region, not a mesh or nothing at
    // all.
    const eng::skel::RegionAttachment* regionIn(const char* slot) const {
        return static_cast<const eng::skel::RegionAttachment*>(m_node->findSlot(slot)->getAttachment());
    }
    // The colour at (x, y) of the node drawn alone into 64 x 64, y up from the bottom.
    Color4B drawnAt(float x, float y) {
        auto image = renderNode(m_node, 64, 64, eng::Color4F(0, 0, 0, 1));
        // Image rows count from the top while y counts from the bottom, so y = 33 is row 30. With
        // the node at (32, 16), the point (27, 33) used below is (-5, 17) in the rig.
        return pixelAt(*image, static_cast<int>(x), 63 - static_cast<int>(y));
    }

    std::string m_json;
    GXSkeletonAnimation* m_node = nullptr;
};

TEST_F(GXSkeletonAnimationTest, CreationSharesCachedDataOrOwnsWhatItReads) {
    EXPECT_FALSE(m_node->isOwnsSkeletonData());
    EXPECT_EQ(m_node->getSharedData(), GXSkeletonDataCache::getInstance()->getSkeletonData(m_json));
    EXPECT_EQ(m_node->getSkeletonDataFile(), m_json);
    EXPECT_EQ(m_node->getAtlasFile(), m_dir.file("rig.atlas"));
    // The path without an extension leads to the same cached data as the full file names.
    auto* byName = GXSkeletonAnimation::createWithFile(m_dir.file("rig"));
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName->getSkeletonData(), m_node->getSkeletonData());
    // This way of creation goes past the cache: the node gets its own copy of the data and is
    // responsible for it.
    auto* owner = GXSkeletonAnimation::createReadingFiles(m_json, m_dir.file("rig.atlas"));
    ASSERT_TRUE(owner);
    EXPECT_TRUE(owner->isOwnsSkeletonData());
    EXPECT_NE(owner->getSkeletonData(), m_node->getSkeletonData());
    EXPECT_EQ(owner->getGXInstanceType(), 3);
    // Built on data that belongs to `owner`, without taking it over, so `owner` has to outlive
    // this node.
    auto* raw = GXSkeletonAnimation::createWithData(owner->getSkeletonData());
    ASSERT_TRUE(raw);
    EXPECT_FALSE(raw->isOwnsSkeletonData());
    EXPECT_EQ(GXSkeletonAnimation::createWithData(static_cast<GXSkeletonData*>(nullptr)), nullptr);
}

TEST_F(GXSkeletonAnimationTest, PlaysByNameAndRemembersWhatStarted) {
    // A track on which nothing has been started counts as completed, and one that was never used
    // counts as not looping.
    EXPECT_TRUE(m_node->isSkeletonAniCompleted());
    EXPECT_FALSE(m_node->isAnimationLoop(5));
    // An unknown animation name gives null and starts nothing.
    EXPECT_EQ(m_node->playAnimation("dance", true), nullptr);
    ASSERT_TRUE(m_node->playAnimation("swap", false, 1));
    EXPECT_EQ(m_node->getAnimationName(1), "swap");
    EXPECT_EQ(m_node->getPlayingAnimationName(1), "swap");
    EXPECT_FALSE(m_node->isAnimationLoop(1));
    EXPECT_FALSE(m_node->isSkeletonAniCompleted(1));
    // One frame is 1/60 s, so 31 frames are just over half a second, enough for "swap" to end.
    frames(31);
    EXPECT_TRUE(m_node->isSkeletonAniCompleted(1));
    // A queued animation is remembered once it starts.
    m_node->playAnimation("wave", true);
    m_node->addAnimation("swap", false, 0, 0.0f);
    EXPECT_EQ(m_node->getAnimationName(0), "wave");
    // "wave" lasts one second and 61 frames go just past it. The queued animation takes over there
    // although "wave" was started as a loop.
    frames(61);
    EXPECT_EQ(m_node->getAnimationName(0), "swap");
    m_node->stopAnimation(1);
    EXPECT_EQ(m_node->getPlayingAnimationName(1), "");
    // Stopping empties the playing name only; the name of the last started animation stays
    // available.
    EXPECT_EQ(m_node->getAnimationName(1), "swap");
    m_node->stopAllAnimation();
    EXPECT_EQ(m_node->getPlayingAnimationName(0), "");
}

TEST_F(GXSkeletonAnimationTest, ReversePlayRunsBackFromJustBeforeTheEnd) {
    eng::skel::TrackEntry* entry = m_node->playAnimationReverse("wave", false);
    ASSERT_TRUE(entry);
    // Reverse play starts slightly before the end of the one-second animation and lets a negative
    // time scale carry the time back.
    EXPECT_NEAR(entry->time, 0.99f, 1e-4);
    EXPECT_FLOAT_EQ(m_node->getTimeScale(), -1.0f);
    frames(30);
    // Thirty frames are half a second: 0.99 - 0.5 = 0.49.
    EXPECT_NEAR(entry->time, 0.49f, 1e-3);
    // "wave" turns the arm from 90 degrees by another 90 over its second, so at 0.49 it stands
    // near 134.1.
    EXPECT_NEAR(m_node->findBone("arm")->rotation, 90.0f + 0.49f * 90.0f, 0.2f);
    // Playing forwards again makes the time scale positive.
    m_node->playAnimation("wave", false);
    EXPECT_FLOAT_EQ(m_node->getTimeScale(), 1.0f);
    entry = m_node->playAnimationReverse("wave", true);
    // A reversed loop begins at a very large time, which leaves thousands of passes to run back
    // through. Floats are about 0.001 apart at this size, hence the wider tolerance.
    EXPECT_NEAR(entry->time, 9999.99f, 1e-2);
    // Pausing one entry stops its time alone; pausing all, further down, works through the node's
    // time scale, which becomes 0.
    m_node->pauseAnimation(entry);
    frames(5);
    EXPECT_NEAR(entry->time, 9999.99f, 1e-2);
    m_node->seekAnimation(entry, 0.25f);
    EXPECT_FLOAT_EQ(entry->time, 0.25f);
    m_node->pauseAllAnimation();
    EXPECT_FLOAT_EQ(m_node->getTimeScale(), 0.0f);
    // Resuming takes the scale to continue with, so the speed from before the pause is not
    // restored by itself.
    m_node->resumeAllAnimation(2.0f);
    EXPECT_FLOAT_EQ(m_node->getTimeScale(), 2.0f);
}

TEST_F(GXSkeletonAnimationTest, EventTimesAndMixes) {
    const struct {
        const char* animation;
        const char* event;
        const char* text;
        int timeline;
        float time;
    } cases[] = {
        {"wave", "step", nullptr, -1, 0.5f}, {"wave", "step", "right", -1, 0.75f}, {"wave", "step", "up", -1, -1.0f},
        {"wave", "jump", nullptr, -1, -1.0f}, {"walk", "step", nullptr, -1, -1.0f}, {"wave", "step", nullptr, 0, -1.0f},
        {"wave", "step", nullptr, 2, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.animation << " " << c.event << " " << (c.text ? c.text : "-") << " " << c.timeline);
        EXPECT_FLOAT_EQ(m_node->getAnimationEventTime(c.animation, c.event, c.text, c.timeline), c.time);
    }
    EXPECT_TRUE(m_node->getEvent("step"));
    EXPECT_EQ(m_node->getEvent("jump"), nullptr);
    const char* const names[] = {"wave", "swap", "fade"};
    m_node->setAnimationMix(names, 3, 0.25f);
    const auto* state = m_node->getState();
    // The list names "wave" before "fade", yet the mix also holds from "fade" to "wave". An
    // animation paired with itself, as on the next line, gets no mix.
    EXPECT_FLOAT_EQ(state->getMix(m_node->getAnimation("fade"), m_node->getAnimation("wave")), 0.25f);
    EXPECT_FLOAT_EQ(state->getMix(m_node->getAnimation("swap"), m_node->getAnimation("swap")), 0.0f);
}

TEST_F(GXSkeletonAnimationTest, SlotOpacityAndFades) {
    EXPECT_EQ(m_node->getSlotOpacity("arm"), 128);
    EXPECT_EQ(m_node->getSlotOpacity("tail"), 255);
    m_node->slotFadeTo("body", 0.0f, 0);  // no duration: unchanged
    m_node->slotFadeTo("body", 1.0f, 255);  // already there: no fade
    frames(10);
    EXPECT_EQ(m_node->getSlotOpacity("body"), 255);
    m_node->slotFadeOut("body", 0.5f);
    // 15 of the 30 frames of this fade, so about half of 255 is left.
    frames(15);
    EXPECT_NEAR(m_node->getSlotOpacity("body"), 127, 2);
    frames(20);  // passes the target: held at it
    EXPECT_EQ(m_node->getSlotOpacity("body"), 0);
    m_node->setSlotOpacity("body", 51);
    frames(5);
    // If the fade were still active, it would pull the opacity back to 0 in these five frames.
    EXPECT_EQ(m_node->getSlotOpacity("body"), 51);  // the finished fade is gone
    m_node->slotFadeIn("body", 1.0f);
    frames(6);
    m_node->stopSlotFadeTo("body");
    // Kept as a reference because the exact value after 6 frames does not matter, only that it no
    // longer moves.
    const int stopped = m_node->getSlotOpacity("body");
    frames(6);
    EXPECT_EQ(m_node->getSlotOpacity("body"), stopped);
    m_node->slotFadeIn("body", 1.0f);
    // Cleared before a single frame has run, so the new fade never gets to change the opacity.
    m_node->clearSlotFadeTo();
    frames(6);
    EXPECT_EQ(m_node->getSlotOpacity("body"), stopped);
}

TEST_F(GXSkeletonAnimationTest, SlotTexturesReplaceThePictureInItsBox) {
    eng::Texture2D* yellow = testing_support::solidTexture(Color4B(255, 255, 0, 255), 8, 8);
    m_node->setSlotTexture("body", yellow);
    // The shared key is free again right after the call, so the texture is not left registered
    // under it.
    EXPECT_EQ(eng::skel::NamedTextures::get(GXSkeletonAnimation::kSlotTextureKey), nullptr);
    EXPECT_EQ(m_node->getOwnAttachmentCount(), 1u);
    EXPECT_EQ(regionIn("body")->getName(), "gxattachment");
    // The texture is 8 pixels wide but is stretched to the box of the picture it replaces.
    EXPECT_FLOAT_EQ(regionIn("body")->width, 20.0f);  // the red picture's box
    EXPECT_TRUE(colorNear(drawnAt(27, 33), Color4B(255, 255, 0, 255)));
    eng::Texture2D* cyan = testing_support::solidTexture(Color4B(0, 255, 255, 255), 4, 4);
    m_node->setSlotTexture("body", cyan, true);
    EXPECT_EQ(m_node->getOwnAttachmentCount(), 1u);  // the first one was disposed
    // Flipped: the top edge of the picture is drawn at the bottom.
    EXPECT_GT(regionIn("body")->getOffsets()[1], regionIn("body")->getOffsets()[3]);
    EXPECT_TRUE(colorNear(drawnAt(27, 33), Color4B(0, 255, 255, 255)));
    // "tail" has no picture whose box could be used, so no attachment is made for it. The missing
    // file on the next line also removes the one in "body", which together gives the count of 0.
    m_node->setSlotTexture("tail", cyan);
    m_node->setSlotTexture("body", "pictures/none.png");
    EXPECT_EQ(m_node->getOwnAttachmentCount(), 0u);
    m_node->setSlotTexture("body", m_dir.file("page.png"));
    EXPECT_EQ(m_node->getOwnAttachmentCount(), 1u);
    m_node->clearSlotTexture("body");
    EXPECT_EQ(m_node->getOwnAttachmentCount(), 0u);
    // Clearing leaves the slot empty instead of bringing the red picture back, so the background
    // shows at that point.
    EXPECT_EQ(m_node->findSlot("body")->getAttachment(), nullptr);
    EXPECT_TRUE(colorNear(drawnAt(27, 33), Color4B(0, 0, 0, 255)));
}

TEST_F(GXSkeletonAnimationTest, PaintingIntoARegionChangesTheSharedPage) {
    eng::RefPtr<eng::Image> image(new eng::Image());
    // Gives up the reference that came with new, leaving the RefPtr to keep the image alive.
    image->release();
    // 16 x 16 pixels of four bytes each, all 255: opaque white.
    std::vector<uint8_t> white(16 * 16 * 4, 255);
    ASSERT_TRUE(image->initWithRawData(white.data(), 16, 16, true));
    // Refused because "tail" holds no region that could be painted.
    EXPECT_FALSE(m_node->setSlotAttachmentTexture("tail", "", image.get()));
    EXPECT_TRUE(m_node->setSlotAttachmentTexture("body", "red", image.get()));
    EXPECT_TRUE(colorNear(drawnAt(27, 33), Color4B(255, 255, 255, 255)));
    // Every node on that atlas shows it.
    auto* other = GXSkeletonAnimation::createWithFile(m_json, m_dir.file("rig.atlas"));
    other->setPosition(32, 16);
    auto picture = renderNode(other, 64, 64, eng::Color4F(0, 0, 0, 1));
    EXPECT_TRUE(colorNear(pixelAt(*picture, 27, 63 - 33), Color4B(255, 255, 255, 255)));
    // A null image is accepted and blanks the region, so the point reads as the black background.
    // The cast settles which overload is meant.
    EXPECT_TRUE(m_node->setSlotAttachmentTexture("body", "", static_cast<eng::Image*>(nullptr)));
    EXPECT_TRUE(colorNear(drawnAt(27, 33), Color4B(0, 0, 0, 255)));
    eng::RefPtr<eng::Image> small(new eng::Image());
    small->release();
    ASSERT_TRUE(small->initWithRawData(white.data(), 4, 4, true));
    // The 4 x 4 image is refused where the 16 x 16 one was accepted for the same region.
    EXPECT_FALSE(m_node->setSlotAttachmentTexture("body", "red", small.get()));
    EXPECT_FALSE(m_node->setSlotAttachmentTexture("body", "red", m_dir.file("none.png")));
}

TEST_F(GXSkeletonAnimationTest, SlotAndBoneGeometry) {
    const Vec2 anchor = m_node->getSlotAnchorPoint("arm");  // green sits 5 along its bone, 10 wide
    EXPECT_NEAR(anchor.x, 0.0f, 1e-5);
    EXPECT_NEAR(anchor.y, 0.5f, 1e-5);
    EXPECT_EQ(m_node->getSlotAnchorPoint("tail"), Vec2::ZERO);
    Vec2 position;
    eng::Size size;
    float rotation = 0;
    ASSERT_TRUE(m_node->getSlotInfo("arm", position, position, size, rotation));
    // The arm starts at (10, 20) in the rig; adding the node's position (32, 16) gives (42, 36).
    EXPECT_TRUE(near(position, Vec2(42, 36)));
    EXPECT_EQ(size, eng::Size(10, 10));
    EXPECT_FLOAT_EQ(rotation, 90.0f);
    EXPECT_FALSE(m_node->getSlotInfo("tail", position, position, size, rotation));
    // Positions from this call and the next are in the node's own space, so neither its position
    // nor its scale is part of them.
    EXPECT_TRUE(near(m_node->getBonePosition("arm"), Vec2(10, 20)));
    EXPECT_TRUE(near(m_node->getSlotPosition("body"), Vec2(0, 20)));
    m_node->setScale(2.0f);
    // The scale applies to the rig's coordinates but not to the node's position: 32 + 2 * 10 = 52
    // and 16 + 2 * 20 = 56.
    EXPECT_TRUE(near(m_node->getBoneWorldPosition("arm"), Vec2(52, 56)));
    EXPECT_TRUE(near(m_node->getSlotWorldPosition("arm"), Vec2(52, 56)));
}

TEST_F(GXSkeletonAnimationTest, BoundNodesFollowBonesWhateverTheirParentDoes) {
    eng::Node* holder = eng::Node::create();
    // Moved, shrunk and turned on purpose: binding has to undo all three for the hat to land on
    // the bone.
    holder->setPosition(100, 50);
    holder->setScale(0.5f);
    holder->setRotation(30.0f);
    m_scene->addChild(holder);
    eng::Node* hat = eng::Node::create();
    holder->addChild(hat);
    EXPECT_FALSE(m_node->bindNodeToBone(hat, "tail"));
    ASSERT_TRUE(m_node->bindNodeToBone(hat, "arm", Vec2(0, 2), true, 10.0f, true, 1.0f));
    m_node->setScale(2.0f);
    // Bound nodes are placed while a frame runs, so the scale set after binding is already taken
    // into account.
    frame();
    // The arm's origin (10, 20) plus the offset, seen from the skeleton's parent.
    const Vec2 world = hat->getParent()->convertToWorldSpace(hat->getPosition());
    EXPECT_NEAR(world.x, 32 + 2 * 10, 1e-3);
    // The offset is added in the skeleton's axes and is not turned with the arm: y is 20 + 2 = 22,
    // which gives 16 + 2 * 22 = 60.
    EXPECT_NEAR(world.y, 16 + 2 * 22, 1e-3);
    // The node's rotation runs opposite to the bone's, so the arm's 90 degrees count as -90.
    // Adding the 10 asked for and taking off the holder's 30 gives -110.
    EXPECT_NEAR(hat->getRotation(), -90.0f + 10.0f - 30.0f, 1e-3);
    // The skeleton's scale of 2 divided by the holder's 0.5 gives 4, which shows as 2 in the
    // world.
    EXPECT_NEAR(hat->getScaleX(), 2.0f / 0.5f, 1e-4);
    m_node->removeBindNode(hat);
    EXPECT_EQ(m_node->getBindNodeCount(), 0u);
    // Following a slot's picture: its centre, 5 along the arm.
    EXPECT_FALSE(m_node->bindNodeToSlotAttachment(hat, "glow"));  // a mesh cannot be followed
    ASSERT_TRUE(m_node->bindNodeToSlotAttachment(hat, "arm"));
    frame();
    const Vec2 centre = hat->getParent()->convertToWorldSpace(hat->getPosition());
    EXPECT_NEAR(centre.x, 32 + 2 * 10, 1e-3);
    // The arm points straight up, so 5 along it raises y from 20 to 25 and leaves x at 10.
    EXPECT_NEAR(centre.y, 16 + 2 * 25, 1e-3);
}

TEST_F(GXSkeletonAnimationTest, TouchAreaIsTheSkeletonsBoxOrTheGivenSize) {
    // In the rig's space this touch is (-5, 17), inside the box from (-10, -5) to (15, 30); the
    // next one is (28, 44) and misses it.
    EXPECT_TRUE(m_node->containsTouchLocation(eng::Touch::create(0, Vec2(27, 33))));
    EXPECT_FALSE(m_node->containsTouchLocation(eng::Touch::create(0, Vec2(60, 60))));
    EXPECT_TRUE(near(m_node->getContentRectInNode(), eng::Rect(-10, -5, 25, 35)));
    m_node->setScale(2.0f);
    EXPECT_TRUE(near(Vec2(m_node->getContentScaleSize().width, m_node->getContentScaleSize().height), Vec2(50, 70)));
    // The corner (-10, -5) doubled and moved by (32, 16) is (12, 6), and the size 25 x 35 doubles
    // to 50 x 70.
    EXPECT_TRUE(near(m_node->getContentRectInWorld(), eng::Rect(12, 6, 50, 70)));
    m_node->setAnchorPoint(Vec2(0.5f, 0.0f));
    m_node->setTouchAbleSize(eng::Size(40, 40));
    // The anchor shifts the given size: half of 40 to the left and nothing downwards. The node's
    // scale of 2 does not enter this rectangle.
    EXPECT_TRUE(near(m_node->getCustomizeTouchRect(), eng::Rect(-20, 0, 40, 40)));
}

TEST_F(GXSkeletonAnimationTest, ClonesShareDataAndCopyProperties) {
    m_node->setOpacity(100);
    m_node->setRotation(15.0f);
    m_node->setOnClick([](eng::Node*, GXTouchEvent*) {});
    auto* copy = static_cast<GXSkeletonAnimation*>(m_node->clone(true, false));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getSharedData(), m_node->getSharedData());
    EXPECT_EQ(copy->getSkeletonDataFile(), m_json);
    EXPECT_EQ(copy->getOpacity(), 100);
    EXPECT_FLOAT_EQ(copy->getRotation(), 15.0f);
    EXPECT_TRUE(copy->isClickAble());
    // Without copied properties the clone keeps the default opacity of 255 instead of 100, while
    // the data is still shared.
    auto* bare = m_node->cloneWithSkeletonData(false, false);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->getSkeletonData(), m_node->getSkeletonData());
    EXPECT_EQ(bare->getOpacity(), 255);
    auto* owner = GXSkeletonAnimation::createReadingFiles(m_json, m_dir.file("rig.atlas"));
    auto* fromFiles = static_cast<GXSkeletonAnimation*>(owner->clone(false, false));
    ASSERT_TRUE(fromFiles);
    // The original owns private data, but its clone is built from the same files through the cache
    // and so does not depend on the original.
    EXPECT_EQ(fromFiles->getSharedData(), GXSkeletonDataCache::getInstance()->getSkeletonData(m_json));
}

}  // namespace
