/*
 * Tests how a layout plays the animation timeline described in its JSON. Small string builders
 * assemble a node tree, keyframe tracks and named frame ranges; the layout is loaded from them,
 * one of its play methods is called, and node positions are checked after a set number of frames.
 * The layout keeps a master timeline, and playing runs a clone of it as an action under a fixed
 * tag, which is how the tests count what is running. One frame step moves a timeline on by one
 * frame, 60 to the second, so expected positions follow directly from the keyframes.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/timeline/Frames.h"
#include "game/framework/layout/GXActionTimeline.h"
#include "game/framework/layout/GXLayerJson.h"
#include "game/framework/nodes/GXSprite.h"
#include "tests/game/framework/layout/LayoutFixture.h"
#include "tests/support/LogCapture.h"

namespace {

using eng::Vec2;
using testing_support::LogCapture;

// rest is pasted in just before the closing brace, so it must start with a comma when it isn't
// empty. The action tag is what ties the node to its tracks.
std::string sprite(const std::string& name, int actionTag, const std::string& rest = "") {
    return "{\"ctype\": \"SpriteObjectData\", \"Name\": \"" + name + "\", \"ActionTag\": " +
           std::to_string(actionTag) + ", \"FileData\": {\"Path\": \"a.png\"}" + rest + "}";
}

std::string root(const std::string& children) {
    return "{\"ctype\": \"LayerObjectData\", \"Name\": \"root\", \"Children\": [" + children + "]}";
}

// Each key is {frame, x, y}. The frames text is still empty only for the first key, so commas go
// between the entries and not before them.
std::string positions(int tag, const std::vector<std::array<int, 3>>& keys) {
    std::string frames;
    for (const auto& k : keys) {
        frames += std::string(frames.empty() ? "" : ",") + "{\"FrameIndex\": " + std::to_string(k[0]) +
                  ", \"X\": " + std::to_string(k[1]) + ", \"Y\": " + std::to_string(k[2]) + "}";
    }
    return "{\"ActionTag\": " + std::to_string(tag) + ", \"Property\": \"Position\", \"Frames\": [" + frames + "]}";
}

// Returns two JSON members without enclosing braces, so the text is only valid inside an object.
std::string animation(int duration, const std::string& tracks, const std::string& list) {
    return "\"Animation\": {\"Duration\": " + std::to_string(duration) + ", \"Speed\": 1.0, \"Timelines\": [" + tracks +
           "]}, \"AnimationList\": [" + list + "]";
}

std::string range(const char* name, int start, int end) {
    return std::string("{\"Name\": \"") + name + "\", \"StartIndex\": " + std::to_string(start) +
           ", \"EndIndex\": " + std::to_string(end) + "}";
}

// mover (tag 1) goes 0 -> 30 -> 90 in x over frames 0, 30, 60; other (tag 2) only in aniShow;
// third (tag 3) has keyframes at 20 and 40, across the two ranges; still has action tag 0.
class TimelineLayoutTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        // The track for tag 0 would move a node to (99, 99). It is there to show that the untagged
        // node called still isn't caught by it.
        std::string tracks = positions(1, {{0, 0, 0}, {30, 30, 0}, {60, 90, 0}}) + "," +
                             positions(2, {{0, 10, 10}, {20, 20, 20}}) + "," + positions(3, {{20, 0, 0}, {40, 40, 0}}) +
                             "," + positions(0, {{0, 99, 99}}) +
                             ",{\"ActionTag\": 1, \"Property\": \"FrameEvent\", \"Frames\": [{\"FrameIndex\": 30, "
                             "\"Value\": \"mid\", \"Tween\": false}]}";
        m_layout = load(root(sprite("mover", 1) + "," + sprite("other", 2) + "," + sprite("third", 3) + "," +
                             sprite("still", 0, ", \"Position\": {\"X\": 7, \"Y\": 7}")),
                        animation(60, tracks, range("aniShow", 0, 30) + "," + range("aniIdle", 30, 60)));
        ASSERT_NE(m_layout, nullptr);
        ASSERT_NE(m_layout->getActionTimeline(), nullptr);
    }

    Vec2 at(const char* name) const { return m_layout->getSubNode(name)->getPosition(); }
    // Looks for the timeline tag on the layout itself, so actions on its child nodes don't count.
    size_t running() const { return m_layout->getNumberOfRunningActionsByTag(GXLayerJson::kTagTimeline); }

    GXLayerJson* m_layout = nullptr;
};

TEST_F(TimelineLayoutTest, LoadingShowsFrameZeroAndDurationsFollowTheRanges) {
    EXPECT_EQ(at("mover"), Vec2(0, 0));
    EXPECT_EQ(at("other"), Vec2(10, 10));
    EXPECT_EQ(at("third"), Vec2(0, 0));
    EXPECT_EQ(at("still"), Vec2(7, 7));  // action tag 0 is never animated
    EXPECT_EQ(m_layout->getActionTimeline()->getTag(), GXLayerJson::kTagTimeline);
    // Each range spans 30 frames, and 30 / 60 is 0.5 s. An empty or null name means the whole 60
    // frames, and an unknown name gives 0.
    EXPECT_FLOAT_EQ(m_layout->getAnimationDuration("aniShow"), 0.5f);
    EXPECT_FLOAT_EQ(m_layout->getAnimationDuration("aniIdle"), 0.5f);
    EXPECT_FLOAT_EQ(m_layout->getAnimationDuration(""), 1.0f);
    EXPECT_FLOAT_EQ(m_layout->getAnimationDuration(nullptr), 1.0f);
    EXPECT_FLOAT_EQ(m_layout->getAnimationDuration("missing"), 0.0f);
}

TEST_F(TimelineLayoutTest, PlayingANamedRangeRunsAClonePlayingOnceOnTheManualClock) {
    // The first flag stops timelines that are already running and the second one loops. The two
    // null arguments leave out the callbacks.
    GXActionTimeline* clone = m_layout->playAnimation("aniIdle", true, false, nullptr, nullptr);
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, m_layout->getActionTimeline());
    EXPECT_EQ(clone->getTag(), GXLayerJson::kTagTimeline);
    // No frame has run yet: playing applies the start frame of the range, 30, at once.
    EXPECT_EQ(at("mover"), Vec2(30, 0));
    frames(15);
    // Fifteen steps lead to frame 45, half way between the keys at 30 (x = 30) and 60 (x = 90).
    EXPECT_EQ(at("mover"), Vec2(60, 0));
    frames(15);
    EXPECT_EQ(at("mover"), Vec2(90, 0));
    // The range ends after 30 steps, and this extra one lets the finished action be removed before
    // the count is taken.
    frame();
    EXPECT_EQ(running(), 0u);  // played once: done and gone
    EXPECT_EQ(at("mover"), Vec2(90, 0));

    m_layout->playAnimation("aniShow", true, true, nullptr, nullptr);
    // The range is 30 frames long, so 45 steps are one full round and 15 frames more, which puts
    // mover at x = 15.
    frames(45);
    EXPECT_EQ(at("mover"), Vec2(15, 0));  // looping
    EXPECT_EQ(running(), 1u);
    m_layout->stopAllAnimation();
    EXPECT_EQ(running(), 0u);

    LogCapture log;
    EXPECT_EQ(m_layout->playAnimation("aniNone", true, false, nullptr, nullptr), nullptr);
    EXPECT_EQ(log.count("no animation named aniNone"), 1u);
    EXPECT_NE(m_layout->playAnimation("", true, false, nullptr, nullptr), nullptr);  // the whole timeline
    EXPECT_EQ(at("mover"), Vec2(0, 0));
}

TEST_F(TimelineLayoutTest, StopOthersRestartsWhileWithoutItClonesRunTogether) {
    m_layout->playAnimation("aniShow", true, false, nullptr, nullptr);
    m_layout->playAnimation("aniShow", true, false, nullptr, nullptr);
    // The second play stopped the first, so one clone is left. The third play passes false and is
    // added beside it.
    EXPECT_EQ(running(), 1u);
    m_layout->playAnimation("aniShow", false, false, nullptr, nullptr);
    EXPECT_EQ(running(), 2u);
}

TEST_F(TimelineLayoutTest, PlayAnimationOnlyLeavesNodesOfOtherRangesWhereTheyAre) {
    struct Case {
        const char* label;
        std::function<GXActionTimeline*()> play;
        Vec2 other;  // animated in aniShow only
        Vec2 third;  // keyframes at 20 and 40, across the ranges
    };
    // At frame 30 other is past its last key at 20, so a plain play holds it at (20, 20), while
    // the two restricted plays leave it at (50, 50). For third, frame 30 is half way between its
    // keys at 20 and 40, so x = 20. playAnimationFramesOnly uses only keys inside the range, so
    // third starts from its key at 40.
    const Case kCases[] = {
        {"playAnimation", [this] { return m_layout->playAnimation("aniIdle", true, false, nullptr, nullptr); },
         Vec2(20, 20), Vec2(20, 0)},
        {"playAnimationOnly", [this] { return m_layout->playAnimationOnly("aniIdle", true, false, nullptr, nullptr); },
         Vec2(50, 50), Vec2(20, 0)},
        {"playAnimationFramesOnly",
         [this] { return m_layout->playAnimationFramesOnly("aniIdle", true, false, nullptr, nullptr); }, Vec2(50, 50),
         Vec2(40, 0)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        // No track contains this position, so a node that was left alone can be told from one that
        // was set. It is put back for each case because the first one moves the node.
        m_layout->getSubNode("other")->setPosition(50, 50);
        GXActionTimeline* clone = c.play();
        ASSERT_NE(clone, nullptr);
        EXPECT_EQ(at("other"), c.other);
        EXPECT_EQ(at("third"), c.third);
        EXPECT_EQ(at("mover"), Vec2(30, 0));
    }
}

TEST_F(TimelineLayoutTest, TheCallbackRunsBeforeTheFirstFrameAndCanListenToEvents) {
    // A position that no keyframe gives, so the callback can show whether the first frame had been
    // applied when it ran.
    m_layout->getSubNode("mover")->setPosition(77, 0);
    Vec2 seenInCallback;
    std::vector<std::string> events;
    int lastFrames = 0;
    GXActionTimeline* clone = m_layout->playAnimation("aniIdle", true, false, nullptr, [&](GXActionTimeline* t) {
        seenInCallback = at("mover");
        // The cast relies on the layout having only FrameEvent keys as event frames. Both
        // listeners capture locals of this test by reference, so those must outlive the clone's
        // playing.
        t->setFrameEventCallback([&events](eng::Frame* f) { events.push_back(static_cast<eng::EventFrame*>(f)->getEvent()); });
        t->setLastFrameCallback([&lastFrames] { ++lastFrames; });
    });
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(seenInCallback, Vec2(77, 0));
    EXPECT_EQ(events, std::vector<std::string>{"mid"});  // the event on the start frame
    frames(30);
    // Thirty steps take the clone from frame 30 to its end at 60, and the last frame is reported
    // once.
    EXPECT_EQ(lastFrames, 1);
}

TEST_F(TimelineLayoutTest, KeyframePositionEditsOnTheCloneBeforePlaying) {
    struct Case {
        const char* label;
        std::function<void(GXActionTimeline*)> edit;
        int frame;
        Vec2 mover;
        Vec2 other;
    };
    // The offset is added to each key: (0, 0) becomes (1, 2) and (10, 10) becomes (11, 12). The
    // last key of mover is at frame 60, so at frame 30 it is still at (30, 0), while that of other
    // is at 20 and already holds (300, 0). Index 1 is the second key, at frame 30 for mover and 20
    // for other, so both stand at (50, 0) by frame 30.
    const Case kCases[] = {
        {"offset", [](GXActionTimeline* t) { t->setPositionFrameOffset(Vec2(1, 2)); }, 0, Vec2(1, 2), Vec2(11, 12)},
        {"offset by name", [](GXActionTimeline* t) { t->setPositionFrameOffset("mover", Vec2(1, 2)); }, 0, Vec2(1, 2),
         Vec2(10, 10)},
        {"last keyframe", [](GXActionTimeline* t) { t->setLastKeyframePosition(Vec2(300, 0)); }, 30, Vec2(30, 0),
         Vec2(300, 0)},
        {"index-th keyframe", [](GXActionTimeline* t) { t->setKeyframePosition(1, Vec2(50, 0)); }, 30, Vec2(50, 0),
         Vec2(50, 0)},
        {"first keyframe from the node", [](GXActionTimeline* t) { t->setFirstKeyframePosition(); }, 0, Vec2(6, 6),
         Vec2(6, 6)},
    };
    // Each case plays a new clone, and edits must stay in the clone they were made on. If they
    // reached the master, the second offset would add up to (2, 4) for mover.
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        m_layout->getSubNode("mover")->setPosition(6, 6);
        m_layout->getSubNode("other")->setPosition(6, 6);
        // The edit goes in through the callback, after binding, before the first frame.
        m_layout->playAllAnimation(true, false, nullptr, c.edit);
        frames(c.frame);
        EXPECT_EQ(at("mover"), c.mover);
        EXPECT_EQ(at("other"), c.other);
    }
}

TEST_F(LayoutTest, ALayoutWithoutADurationHasNoTimeline) {
    // The track and the range are valid, and only the duration of 0 prevents the timeline. Mover
    // therefore stays at (0, 0) and never takes its key at (5, 5).
    GXLayerJson* layout = load(root(sprite("mover", 1)), animation(0, positions(1, {{0, 5, 5}}), range("aniShow", 0, 10)));
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->getActionTimeline(), nullptr);
    eng::Node* node = layout->getSubNode("mover");
    EXPECT_EQ(layout->playAllAnimation(true, false, nullptr, nullptr), nullptr);
    EXPECT_EQ(layout->playAnimation("aniShow", true, false, nullptr, nullptr), nullptr);
    EXPECT_EQ(layout->playAnimationOnly("aniShow", true, false, nullptr, nullptr), nullptr);
    EXPECT_EQ(layout->playAnimationFramesOnly("aniShow", true, false, nullptr, nullptr), nullptr);
    EXPECT_EQ(layout->playAnimationRelative(node, "aniShow", true, false, nullptr), nullptr);
    EXPECT_FLOAT_EQ(layout->getAnimationDuration("aniShow"), 0.0f);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));
    EXPECT_EQ(layout->getNumberOfRunningActionsByTag(GXLayerJson::kTagTimeline), 0u);
}

TEST_F(LayoutTest, RelativePlayFliesANodeInFromWhereItStands) {
    GXLayerJson* layout = load(root(sprite("mover", 1)),
                               animation(30, positions(1, {{0, 0, 50}, {30, 0, 0}}), range("aniFly", 0, 30)));
    ASSERT_NE(layout, nullptr);
    GXSprite* stranger = GXSprite::create("b.png", true);  // not in the layout, no action tag
    stranger->setPosition(100, 100);
    m_scene->addChild(stranger);
    GXActionTimeline* clone = layout->playAnimationRelative(stranger, "aniFly", true, false, nullptr);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->getAnimationTarget(), stranger);
    // Track positions are added to where the node stood when the play began: (100, 100) plus the
    // first key (0, 50). Half way the offset is 25, and at the end it is 0, so the node lands
    // where it started.
    EXPECT_EQ(stranger->getPosition(), Vec2(100, 150));
    frames(15);
    EXPECT_EQ(stranger->getPosition(), Vec2(100, 125));
    frames(15);
    EXPECT_EQ(stranger->getPosition(), Vec2(100, 100));
    EXPECT_EQ(layout->getSubNode("mover")->getPosition(), Vec2(0, 50));  // the layout's own node is left

    stranger->setPosition(10, 10);
    ASSERT_NE(layout->playAnimationRelative(stranger, nullptr, true, false, nullptr), nullptr);  // the whole timeline
    // The base is taken again at each play, so the new start is (10, 10) plus (0, 50).
    EXPECT_EQ(stranger->getPosition(), Vec2(10, 60));
}

TEST_F(LayoutTest, ANestedLayoutRunsItsOwnTimelineFromAnInnerActionKeyframe) {
    // The file has to exist before the outer layout is loaded, as that layout names it as its
    // child.
    writeLayout("eye.json", root(sprite("eye", 5)),
                animation(10, positions(5, {{0, 0, 0}, {10, 10, 0}}), range("aniBlink", 0, 10)));
    struct Case {
        const char* type;
        int frames;
        float eyeX;
    };
    // The inner range is 10 frames long and moves the eye one unit per frame. After 12 steps the
    // loop is at 12 - 10 = 2, the single play holds its end at 10, and the single frame stays at
    // the index given below, 4.
    const Case kCases[] = {{"LoopAction", 12, 2.0f}, {"NoLoopAction", 12, 10.0f}, {"SingleFrame", 12, 4.0f}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.type);
        std::string inner = std::string("{\"ActionTag\": 9, \"Property\": \"ActionValue\", \"Frames\": [{\"FrameIndex\": 0, "
                                        "\"InnerActionType\": \"") +
                            c.type + "\", \"CurrentAniamtionName\": \"aniBlink\", \"SingleFrameIndex\": 4}]}";
        // The outer track for tag 5 must not reach inside the nested layout.
        GXLayerJson* layout = load(
            root("{\"ctype\": \"ProjectNodeObjectData\", \"Name\": \"face\", \"ActionTag\": 9, \"FileData\": {\"Path\": "
                 "\"eye.json\"}}"),
            animation(60, inner + "," + positions(5, {{0, 99, 99}}), range("aniAll", 0, 60)));
        ASSERT_NE(layout, nullptr);
        GXLayerJson* face = layout->getSubLayerJson("face");
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->getNumberOfRunningActionsByTag(GXLayerJson::kTagTimeline), 0u);  // loading starts nothing
        ASSERT_NE(layout->playAllAnimation(true, false, nullptr, nullptr), nullptr);
        EXPECT_EQ(face->getNumberOfRunningActionsByTag(GXLayerJson::kTagTimeline), 1u);
        frames(c.frames);
        EXPECT_FLOAT_EQ(face->getSubNode("eye")->getPositionX(), c.eyeX);
        // The outer track for the same tag has y = 99, so a y of 0 shows that tags are matched
        // within one layout only.
        EXPECT_FLOAT_EQ(face->getSubNode("eye")->getPositionY(), 0.0f);
        // Takes the layout out of the scene, so it doesn't go on running during the frames of the
        // next case.
        layout->removeFromParent();
    }
}

TEST_F(LayoutTest, TimelineKeysAreReadForEveryFrameKind) {
    // The first nine tracks have at most a key at frame 0, so loading alone applies them and the
    // checks need no playing. The order matters, since tracks are looked up by index further down.
    std::string frames =
        "{\"ActionTag\": 1, \"Property\": \"VisibleForFrame\", \"Frames\": [{\"FrameIndex\": 0, \"Value\": false}]},"
        "{\"ActionTag\": 1, \"Property\": \"Scale\", \"Frames\": [{\"FrameIndex\": 0, \"X\": 2.555, \"Y\": 3}]},"
        "{\"ActionTag\": 1, \"Property\": \"RotationSkew\", \"Frames\": [{\"FrameIndex\": 0, \"X\": 30, \"Y\": 30}]},"
        "{\"ActionTag\": 1, \"Property\": \"CColor\", \"Frames\": [{\"FrameIndex\": 0, \"Color\": {\"R\": 1, \"G\": 2}}]},"
        "{\"ActionTag\": 1, \"Property\": \"Alpha\", \"Frames\": [{\"FrameIndex\": 0, \"Value\": 90}]},"
        "{\"ActionTag\": 1, \"Property\": \"AnchorPoint\", \"Frames\": [{\"FrameIndex\": 0, \"X\": 0.25, \"Y\": 1}]},"
        "{\"ActionTag\": 1, \"Property\": \"ZOrder\", \"Frames\": [{\"FrameIndex\": 0, \"Value\": 77}]},"
        "{\"ActionTag\": 1, \"Property\": \"FileData\", \"Frames\": [{\"FrameIndex\": 0, \"TextureFile\": "
        "{\"Type\": \"Normal\", \"Path\": \"b.png\"}}]},"
        "{\"ActionTag\": 1, \"Property\": \"Bogus\", \"Frames\": [{\"FrameIndex\": 0}]},"
        "{\"ActionTag\": 1, \"Property\": \"Position\", \"Frames\": [{\"FrameIndex\": 0, \"X\": 0, \"Tween\": true, "
        "\"EasingData\": {\"Type\": -1}, \"Points\": [{\"X\": 0.42, \"Y\": 0}, {\"X\": 0.58, \"Y\": 1}]}, "
        "{\"FrameIndex\": 10, \"X\": 100}]}";
    GXLayerJson* layout = load(root(sprite("s", 1)), animation(10, frames, ""));
    ASSERT_NE(layout, nullptr);
    eng::Node* s = layout->getSubNode("s");
    EXPECT_FALSE(s->isVisible());
    // The third decimal is cut off and not rounded: 2.555 is read as 2.55.
    EXPECT_FLOAT_EQ(s->getScaleX(), 2.55f);
    EXPECT_FLOAT_EQ(s->getScaleY(), 3.0f);
    EXPECT_FLOAT_EQ(s->getRotation(), 30.0f);
    // The key leaves out B, and a missing channel counts as 255.
    EXPECT_EQ(s->getColor(), eng::Color3B(1, 2, 255));
    EXPECT_EQ(s->getOpacity(), 90);
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.25f, 1.0f));
    EXPECT_EQ(s->getLocalZOrder(), 77);
    EXPECT_EQ(s->getContentSize(), eng::Size(18, 18));  // b.png
    GXActionTimeline* master = layout->getActionTimeline();
    ASSERT_EQ(master->getTimelines().size(), 10u);
    EXPECT_TRUE(master->getTimelines()[8]->getFrames().empty());  // an unknown property keeps an empty track
    const eng::Frame* eased = master->getTimelines()[9]->getFrames()[0].get();
    EXPECT_EQ(eased->getTweenType(), -1);
    // The curve's control points are flattened into x, y pairs in their order in the file.
    EXPECT_EQ(eased->getEasingParams(), (std::vector<float>{0.42f, 0.0f, 0.58f, 1.0f}));

    layout->playAllAnimation(true, false, nullptr, nullptr);
    // The local string called frames hides the fixture's method, hence the explicit this.
    this->frames(5);
    EXPECT_NEAR(s->getPositionX(), 50.0f, 0.01f);  // the symmetric curve passes the middle at the middle
}

}  // namespace
