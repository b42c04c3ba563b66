/*
 * Plays keyframe timelines on a real node tree and compares the node's properties with hand-worked
 * values at chosen frames. Small helpers build keyframes, put them on a track and run the action
 * on the root, from which the track finds its node by tag. Running an action does not start it: a
 * test then calls play or one of the goto methods, and steps the clock one timeline frame per 1/60
 * s. The easing function is tested apart, without nodes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "engine/timeline/ActionTimeline.h"
#include "engine/timeline/Frames.h"
#include "engine/timeline/Timeline.h"
#include "engine/timeline/TweenEasing.h"
#include "tests/support/GLTestFixture.h"

namespace {

using eng::ActionTimeline;
using eng::Frame;
using eng::Node;
using eng::Timeline;
using eng::Vec2;

// The tag that ties tracks to the animated node. It must not be 0, because a node with tag 0 is
// left alone.
constexpr int kTag = 7;

// The number itself is stored in the user data pointer, so nothing is allocated or owned and the
// pointer must not be followed. The step through intptr_t gives the integer the width of a
// pointer.
void tagNode(Node* node, int tag) { node->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(tag))); }

// Returns the concrete frame type, so a caller can go on to the setters of that kind without a
// cast.
template <typename T>
T* keyframe(T* frame, int index, bool tween = true, int tweenType = 0) {
    frame->setFrameIndex(index);
    frame->setTween(tween);
    frame->setTweenType(tweenType);
    return frame;
}

eng::PositionFrame* position(int index, float x, float y, int tweenType = 0) {
    auto* frame = keyframe(eng::PositionFrame::create(), index, true, tweenType);
    frame->setPosition(Vec2(x, y));
    return frame;
}

// Frames are added in the order given; callers list them by rising index. The tag decides which
// node the track drives.
Timeline* track(int tag, std::vector<Frame*> frames) {
    Timeline* timeline = Timeline::create();
    timeline->setActionTag(tag);
    for (Frame* frame : frames) timeline->addFrame(frame);
    return timeline;
}

class ActionTimelineTest : public testing_support::GLTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, since the next lines attach to its m_scene.
        GLTest::SetUp();
        m_root = Node::create();
        m_scene->addChild(m_root);
        m_node = eng::Sprite::create();
        tagNode(m_node, kTag);
        Node* holder = Node::create();  // the tracks find nodes at any depth
        holder->addChild(m_node);
        m_root->addChild(holder);
    }

    // A timeline of `duration` frames with one track for the tagged node, run on the root.
    ActionTimeline* run(std::vector<Frame*> frames, int duration = 60) {
        ActionTimeline* action = ActionTimeline::create();
        action->setDuration(duration);
        action->addTimeline(track(kTag, std::move(frames)));
        // The action gets its target here, before callers start playback, so the first frame has a
        // tree to work on.
        m_root->runAction(action);
        return action;
    }

    Node* m_root = nullptr;
    eng::Sprite* m_node = nullptr;
};

TEST_F(ActionTimelineTest, EveryFrameKindShowsItsValueAtExactFrames) {
    auto* scale0 = keyframe(eng::ScaleFrame::create(), 0);
    scale0->setPoint(Vec2(1, 1));
    auto* scale20 = keyframe(eng::ScaleFrame::create(), 20);
    scale20->setPoint(Vec2(3, 2));
    // This frame gets no point, so the expected rotation of 0 also checks the default. In the same
    // way anchor0 relies on (0, 0), alpha20 on full opacity and shown on being visible.
    auto* skew0 = keyframe(eng::RotationSkewFrame::create(), 0);
    auto* skew20 = keyframe(eng::RotationSkewFrame::create(), 20);
    // Equal skews on both axes amount to a plain rotation, which is why the test expects rotation
    // 40 and a skew of 0.
    skew20->setPoint(Vec2(40, 40));
    auto* anchor0 = keyframe(eng::AnchorPointFrame::create(), 0);
    auto* anchor20 = keyframe(eng::AnchorPointFrame::create(), 20);
    anchor20->setPoint(Vec2(1, 0.5f));
    auto* color0 = keyframe(eng::ColorFrame::create(), 0);
    color0->setColor(eng::Color3B(0, 0, 0));
    auto* color20 = keyframe(eng::ColorFrame::create(), 20);
    color20->setColor(eng::Color3B(200, 100, 50));
    auto* alpha0 = keyframe(eng::AlphaFrame::create(), 0);
    alpha0->setAlpha(0);
    auto* alpha20 = keyframe(eng::AlphaFrame::create(), 20);
    // Visibility and z order have no values in between, so these frames do not tween: they hold
    // until frame 10 and then switch.
    auto* hidden = keyframe(eng::VisibleFrame::create(), 0, false);
    hidden->setVisible(false);
    auto* shown = keyframe(eng::VisibleFrame::create(), 10, false);
    auto* z0 = keyframe(eng::ZOrderFrame::create(), 0, false);
    z0->setZOrder(3);
    auto* z10 = keyframe(eng::ZOrderFrame::create(), 10, false);
    z10->setZOrder(9);

    ActionTimeline* action = ActionTimeline::create();
    action->setDuration(20);
    for (Timeline* t : {track(kTag, {position(0, 0, 0), position(20, 100, 40)}), track(kTag, {scale0, scale20}),
                        track(kTag, {skew0, skew20}), track(kTag, {anchor0, anchor20}), track(kTag, {color0, color20}),
                        track(kTag, {alpha0, alpha20}), track(kTag, {hidden, shown}), track(kTag, {z0, z10})}) {
        action->addTimeline(t);
    }
    m_root->runAction(action);
    action->gotoFrameAndPlay(0, false);

    struct Expected {
        int frame;
        Vec2 position, scale;
        float rotation;
        Vec2 anchor;
        eng::Color3B color;
        uint8_t opacity;
        bool visible;
        int z;
    };
    // Frame 5 is a quarter of the way, so scale x is 1 + 0.25 * 2 = 1.5. Whole-number channels
    // round to the nearest: blue is 0.25 * 50 = 12.5, shown as 13, and opacity 0.25 * 255 = 63.75,
    // shown as 64.
    const Expected kFrames[] = {
        {0, {0, 0}, {1, 1}, 0, {0, 0}, {0, 0, 0}, 0, false, 3},
        {5, {25, 10}, {1.5f, 1.25f}, 10, {0.25f, 0.125f}, {50, 25, 13}, 64, false, 3},
        {10, {50, 20}, {2, 1.5f}, 20, {0.5f, 0.25f}, {100, 50, 25}, 128, true, 9},
        {20, {100, 40}, {3, 2}, 40, {1, 0.5f}, {200, 100, 50}, 255, true, 9},
    };
    int at = 0;
    for (const Expected& e : kFrames) {
        // The table holds absolute frames, so only the difference is stepped; the first row steps
        // none and sees what gotoFrameAndPlay showed at once.
        frames(e.frame - at);
        at = e.frame;
        SCOPED_TRACE(e.frame);
        EXPECT_EQ(action->getCurrentFrame(), e.frame);
        EXPECT_NEAR(m_node->getPositionX(), e.position.x, 1e-3);
        EXPECT_NEAR(m_node->getPositionY(), e.position.y, 1e-3);
        EXPECT_NEAR(m_node->getScaleX(), e.scale.x, 1e-4);
        EXPECT_NEAR(m_node->getScaleY(), e.scale.y, 1e-4);
        EXPECT_NEAR(m_node->getRotation(), e.rotation, 1e-3);
        EXPECT_NEAR(m_node->getSkewX(), 0.0f, 1e-4);
        EXPECT_NEAR(m_node->getAnchorPoint().x, e.anchor.x, 1e-4);
        EXPECT_NEAR(m_node->getAnchorPoint().y, e.anchor.y, 1e-4);
        EXPECT_EQ(m_node->getColor(), e.color);
        EXPECT_EQ(m_node->getOpacity(), e.opacity);
        EXPECT_EQ(m_node->isVisible(), e.visible);
        EXPECT_EQ(m_node->getLocalZOrder(), e.z);
    }
}

TEST_F(ActionTimelineTest, AKeyframeWithoutTweenHoldsItsValueUntilTheNext) {
    auto* first = position(0, 0, 0);
    // The tween flag of the earlier keyframe governs the stretch up to the next one. At frame 9 a
    // tween would already give 90.
    first->setTween(false);
    ActionTimeline* action = run({first, position(10, 100, 0)});
    action->gotoFrameAndPlay(0, false);
    frames(9);
    EXPECT_FLOAT_EQ(m_node->getPositionX(), 0.0f);
    frame();
    EXPECT_FLOAT_EQ(m_node->getPositionX(), 100.0f);
}

TEST_F(ActionTimelineTest, TextureKeyframesSwapThePicture) {
    const std::string folder = std::string(ZARVELLE_SOURCE_DIR) + "/tests/fixtures/render/";
    // The first keyframe is placed at 5, not 0, so that the start of the track has no keyframe of
    // its own.
    auto* palette = keyframe(eng::TextureFrame::create(), 5, false);
    palette->setTextureName(folder + "palette.png", false);
    auto* quadrants = keyframe(eng::TextureFrame::create(), 10, false);
    quadrants->setTextureName(folder + "quadrants_rgba.png", false);
    ActionTimeline* action = run({palette, quadrants});
    action->gotoFrameAndPlay(0, false);
    ASSERT_NE(m_node->getTexture(), nullptr);  // before its first keyframe a track shows that keyframe
    eng::Texture2D* first = m_node->getTexture();
    // The sprite takes on the size of its picture, both now and after the swap.
    EXPECT_EQ(m_node->getContentSize(), first->getContentSize());
    frames(10);
    ASSERT_NE(m_node->getTexture(), first);
    EXPECT_EQ(m_node->getContentSize(), m_node->getTexture()->getContentSize());
}

struct EaseCase {
    int type;
    // Control points for the custom curve as x, y pairs; left empty for types from the table.
    std::vector<float> points;
    float t;
    float expected;
};

TEST(TweenEasing, TypesFollowTheTableAndTheCustomCurve) {
    const float kPi = 3.14159265f;
    // At 0.5 the powers are easy to check: 0.25, 0.125 and 0.03125 are its square, cube and fifth
    // power. Types outside the table and unusable point lists must fall back to the unchanged
    // time. A custom curve may give just its two inner points, or four points including the ends
    // (0, 0) and (1, 1).
    const EaseCase kCases[] = {
        {0, {}, 0.3f, 0.3f},
        {1, {}, 0.5f, 1.0f - std::cos(0.5f * kPi / 2.0f)},  // sine in
        {2, {}, 0.5f, std::sin(0.5f * kPi / 2.0f)},          // sine out
        {4, {}, 0.5f, 0.25f},                                 // quadratic in
        {7, {}, 0.5f, 0.125f},                                // cubic in
        {13, {}, 0.5f, 0.03125f},                             // quintic in
        {23, {}, 1.0f, 1.0f},                                 // back out ends on 1 ...
        {26, {}, 1.0f, 1.0f},                                 // bounce out
        {28, {}, 0.3f, 0.3f},                                 // past the table: none
        {-5, {}, 0.3f, 0.3f},
        {eng::kTweenCustom, {0.0f, 0.0f, 1.0f, 1.0f}, 0.3f, 0.3f},  // a straight curve
        {eng::kTweenCustom, {0.42f, 0.0f, 0.58f, 1.0f}, 0.5f, 0.5f},  // symmetric in-out
        {eng::kTweenCustom, {0, 0, 0.42f, 0.0f, 0.58f, 1.0f, 1, 1}, 0.5f, 0.5f},  // all four points
        {eng::kTweenCustom, {0.5f}, 0.3f, 0.3f},               // an odd list: none
    };
    for (const EaseCase& c : kCases) {
        SCOPED_TRACE(c.type);
        EXPECT_NEAR(eng::tweenEase(c.type, c.t, c.points), c.expected, 1e-4);
    }
    // ... and back out overshoots on the way; the custom in-out is slow at first.
    EXPECT_GT(eng::tweenEase(23, 0.7f, {}), 1.0f);
    EXPECT_LT(eng::tweenEase(eng::kTweenCustom, 0.2f, {0.42f, 0.0f, 0.58f, 1.0f}), 0.2f);
}

TEST_F(ActionTimelineTest, EasedTweensReachEasedValuesAtFrames) {
    // The easing sits on the keyframe where the stretch begins. Halfway, 0.5 squared is 0.25,
    // giving 25 where a linear tween would give 50.
    ActionTimeline* action = run({position(0, 0, 0, 4), position(20, 100, 0)});  // quadratic in
    action->gotoFrameAndPlay(0, false);
    frames(10);
    EXPECT_NEAR(m_node->getPositionX(), 25.0f, 1e-3);
}

TEST_F(ActionTimelineTest, NamedRangesPlayOnceOrLoopWithTheirCallbacks) {
    // The two stretches have different slopes, 1 and 2 units per frame, so a position also tells
    // which range is playing.
    ActionTimeline* action = run({position(0, 0, 0), position(30, 30, 0), position(60, 90, 0)});
    action->addAnimationInfo({"aniShow", 0, 30});
    action->addAnimationInfo({"aniIdle", 30, 60});
    int lastFrames = 0;
    action->setLastFrameCallback([&lastFrames] { ++lastFrames; });

    action->play("aniIdle", false);
    EXPECT_FLOAT_EQ(m_node->getPositionX(), 30.0f);  // the start frame at once
    // Halfway from frame 30 to 60, x is halfway from 30 to 90.
    frames(15);
    EXPECT_FLOAT_EQ(m_node->getPositionX(), 60.0f);
    frames(15);
    EXPECT_FLOAT_EQ(m_node->getPositionX(), 90.0f);
    EXPECT_EQ(lastFrames, 1);
    EXPECT_FALSE(action->isPlaying());
    // After a range played once, further time must neither move the frame nor raise the callback
    // again.
    frames(10);
    EXPECT_EQ(action->getCurrentFrame(), 60);
    EXPECT_EQ(lastFrames, 1);

    action->play("aniShow", true);
    // Thirty frames reach the end of the range; a loop shows its start there, and the callback
    // still counts the pass.
    frames(30);
    EXPECT_EQ(action->getCurrentFrame(), 0);  // wrapped
    EXPECT_EQ(lastFrames, 2);
    // The 45 frames hold one more wrap after 30, hence one more callback, and leave 15 frames of
    // the next round.
    frames(45);
    EXPECT_EQ(action->getCurrentFrame(), 15);
    EXPECT_FLOAT_EQ(m_node->getPositionX(), 15.0f);
    EXPECT_EQ(lastFrames, 3);

    // An unknown name must leave the running loop alone, not stop it.
    action->play("missing", false);  // nothing changes
    EXPECT_TRUE(action->isPlaying());
    action->gotoFrameAndPause(45);
    EXPECT_FALSE(action->isPlaying());
    // Frame 45 lies midway between the keyframes at 30 and 60, so x is 60.
    EXPECT_FLOAT_EQ(m_node->getPositionX(), 60.0f);
    frames(5);
    EXPECT_EQ(action->getCurrentFrame(), 45);
}

TEST_F(ActionTimelineTest, FrameEventsArriveOnceEachEvenWhenAStepPassesSeveral) {
    std::vector<Frame*> events;
    // Frames 5 and 6 are neighbours, so one long step can pass both; 0 tests the start frame
    // itself.
    for (int index : {0, 5, 6, 20}) {
        auto* event = keyframe(eng::EventFrame::create(), index, false);
        event->setEvent("e" + std::to_string(index));
        events.push_back(event);
    }
    ActionTimeline* action = run(events, 30);
    std::vector<std::string> seen;
    // The cast is valid because the only track holds nothing but event frames.
    action->setFrameEventCallback([&seen](Frame* f) { seen.push_back(static_cast<eng::EventFrame*>(f)->getEvent()); });
    action->gotoFrameAndPause(10);  // going to a frame raises nothing
    EXPECT_TRUE(seen.empty());
    action->gotoFrameAndPlay(0, false);
    // Playing raises an event on the start frame at once, before any time has passed.
    EXPECT_EQ(seen, std::vector<std::string>{"e0"});
    frame(10.0 / 60.0);  // one long step over frames 5 and 6
    // Passed events come in frame order, and e0 is not raised again when the step leaves frame 0.
    EXPECT_EQ(seen, (std::vector<std::string>{"e0", "e5", "e6"}));
    frames(20);
    EXPECT_EQ(seen, (std::vector<std::string>{"e0", "e5", "e6", "e20"}));
    seen.clear();
    action->gotoFrameAndPlay(6, 30, false);  // an event before the start frame stays quiet
    EXPECT_EQ(seen, std::vector<std::string>{"e6"});

    seen.clear();
    action->gotoFrameAndPlay(6, 20, true);  // a loop reaches its end frame at every wrap
    // The range from 6 to 20 is 14 frames long, so 28 frames are two full rounds. Each wrap raises
    // e20 for the end and then e6 for the new start.
    frames(28);
    EXPECT_EQ(seen, (std::vector<std::string>{"e6", "e20", "e6", "e20", "e6"}));
    EXPECT_EQ(action->getCurrentFrame(), 6);
}

TEST_F(ActionTimelineTest, AnEventAfterTheStartIsRaisedWhenReachedNotWhenShownAhead) {
    // The track has no keyframe at the start, so its first keyframe is shown ahead of time from
    // frame 0. Showing it must not count as reaching it.
    auto* event = keyframe(eng::EventFrame::create(), 10, false);
    event->setEvent("late");
    ActionTimeline* action = run({event}, 30);
    int raised = 0;
    action->setFrameEventCallback([&raised](Frame*) { ++raised; });
    action->gotoFrameAndPlay(0, false);
    frames(9);
    EXPECT_EQ(raised, 0);
    // From frame 9 this step lands on 12 and never stops on 10, yet the event must be raised.
    frame(3.0 / 60.0);  // over it in one step
    EXPECT_EQ(raised, 1);
    frames(30);
    EXPECT_EQ(raised, 1);
}

TEST_F(ActionTimelineTest, TheTimeSpeedScalesTheFrameRate) {
    ActionTimeline* action = run({position(0, 0, 0), position(60, 60, 0)});
    action->setTimeSpeed(0.5f);
    action->gotoFrameAndPlay(0, false);
    // At half speed 20 steps of the clock advance the timeline by 10 frames.
    frames(20);
    EXPECT_EQ(action->getCurrentFrame(), 10);
    EXPECT_FLOAT_EQ(m_node->getPositionX(), 10.0f);
}

TEST_F(ActionTimelineTest, AClonePlaysOnItsOwnNodes) {
    ActionTimeline* action = run({position(0, 0, 0), position(10, 100, 0)});
    action->addAnimationInfo({"aniMove", 0, 10});
    action->setTimeSpeed(2.0f);
    Node* other = Node::create();
    eng::Sprite* twin = eng::Sprite::create();
    // The twin carries the same tag as the first node, so only the root an action runs on tells
    // them apart.
    tagNode(twin, kTag);
    other->addChild(twin);
    m_scene->addChild(other);

    ActionTimeline* copy = action->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getDuration(), 60);
    EXPECT_FLOAT_EQ(copy->getTimeSpeed(), 2.0f);
    ASSERT_TRUE(copy->isAnimationInfoExists("aniMove"));
    ASSERT_EQ(copy->getTimelines().size(), 1u);
    // Different addresses show that the frames were copied, not shared, so editing one action
    // leaves the other as it was.
    EXPECT_NE(copy->getTimelines()[0]->getFrames()[0].get(), action->getTimelines()[0]->getFrames()[0].get());
    other->runAction(copy);
    copy->play("aniMove", false);
    // At the copied speed of 2, five steps cover the ten frames of the range.
    frames(5);
    EXPECT_FLOAT_EQ(twin->getPositionX(), 100.0f);
    EXPECT_FLOAT_EQ(m_node->getPositionX(), 0.0f);  // the original was never played
}

TEST_F(ActionTimelineTest, ANodeWithActionTagZeroIsNeverAnimated) {
    tagNode(m_node, 0);
    ActionTimeline* action = ActionTimeline::create();
    action->setDuration(10);
    // Track and node both carry 0, so a bare comparison of tags would match and move the node to
    // (50, 50). Zero has to be ruled out explicitly.
    action->addTimeline(track(0, {position(0, 50, 50)}));
    m_root->runAction(action);
    action->gotoFrameAndPlay(0, false);
    EXPECT_EQ(m_node->getPosition(), Vec2(0, 0));
}

}  // namespace
