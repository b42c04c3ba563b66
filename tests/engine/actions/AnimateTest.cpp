/*
 * Checks frame animations on sprites: which picture shows at which time, how loops, reversing,
 * cloning and restoring work, and how bad input is refused. The fixture cuts four frames from one
 * strip and turns the picture a sprite shows back into an index, so a whole playback can be
 * compared as a list of numbers. Such a list is read after each step, so its first entry stands
 * for one frame time and not for time zero. A sprite starts with a picture of its own, which reads
 * as -1 and so also marks where an animation has not begun or has restored the original.
 */
#include <cmath>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "tests/support/GLTestFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestTextures.h"

using namespace eng;

namespace {

// Sprites on the manual clock and a strip of four 4 x 4 frames cut from one texture, so that
// which frame a sprite shows can be read from its texture rectangle.
class AnimateTest : public testing_support::GLTest {
protected:
    static constexpr int kFrameCount = 4;

    void SetUp() override {
        GLTest::SetUp();
        // Wide enough for all the frames, 16 x 4; they begin at x = 0, 4, 8 and 12, and so no two
        // have the same rectangle.
        Texture2D* strip = testing_support::solidTexture(Color4B::WHITE, 4 * kFrameCount, 4);
        for (int i = 0; i < kFrameCount; ++i)
            m_frames.push_back(SpriteFrame::createWithTexture(strip, Rect(4.0f * i, 0.0f, 4.0f, 4.0f)));
    }

    // A sprite in the scene showing its own 8 x 8 picture.
    Sprite* addSprite() {
        // Its size differs from that of the strip frames, so the content size also tells which
        // picture is showing.
        Sprite* sprite = Sprite::createWithTexture(testing_support::solidTexture(Color4B::RED, 8, 8));
        m_scene->addChild(sprite);
        return sprite;
    }

    // Plain pointers to the first frames of the strip, which stay owned by m_frames. The count
    // must not be above kFrameCount.
    std::vector<SpriteFrame*> frameList(int count = kFrameCount) const {
        std::vector<SpriteFrame*> list;
        for (int i = 0; i < count; ++i) list.push_back(m_frames[i].get());
        return list;
    }

    // The index of the strip frame the sprite shows, or -1 for anything else.
    int shown(const Sprite* sprite) const {
        for (int i = 0; i < kFrameCount; ++i)
            if (sprite->isFrameDisplayed(m_frames[i].get())) return i;
        return -1;
    }

    // The frame shown after each of `count` frames of `dt`.
    std::vector<int> play(const Sprite* sprite, int count, double dt) {
        std::vector<int> seen;
        for (int i = 0; i < count; ++i) {
            // The step comes before the reading, so the state before the first step is not part of
            // the result.
            frame(dt);
            seen.push_back(shown(sprite));
        }
        return seen;
    }

    // Holds the frames for the whole test, since sprites are compared with them long after they
    // were made.
    std::vector<RefPtr<SpriteFrame>> m_frames;
};

TEST_F(AnimateTest, EachFrameShowsFromItsStartTimeAtAnyFrameRate) {
    const double kDts[] = {1.0 / 60.0, 0.05, 0.025, 1.0 / 30.0};
    for (double dt : kDts) {
        SCOPED_TRACE(dt);
        Sprite* sprite = addSprite();
        Animate* animate = Animate::create(Animation::createWithSpriteFrames(frameList(), 0.1f));
        ASSERT_NE(animate, nullptr);
        EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
        sprite->runAction(animate);
        EXPECT_EQ(shown(sprite), -1) << "nothing changes before the first step";

        // Rounded and not cut off, because 0.4 / dt can come out just under a whole number. The
        // four rates give 24, 8, 16 and 12 steps.
        int steps = static_cast<int>(std::lround(0.4 / dt));
        std::vector<int> seen = play(sprite, steps, dt);
        for (int n = 1; n <= steps; ++n) {
            // The small addition keeps a time such as 6/60 s, which may compute to slightly less
            // than 0.1, from counting as the frame before. At 0.4 s the division gives 4, which is
            // past the end, and the minimum holds it at the last frame, 3.
            int expected = std::min(kFrameCount - 1, static_cast<int>(std::floor(n * dt / 0.1 + 1e-4)));
            EXPECT_EQ(seen[n - 1], expected) << "at " << n * dt << " s";
        }
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u) << "done at 0.4 s";
        EXPECT_EQ(shown(sprite), kFrameCount - 1) << "the last frame stays without restore";
    }
}

TEST_F(AnimateTest, FramesWithMoreDelayUnitsStayLonger) {
    // At 0.1 s a unit the frames last 0.1, 0.3, 0 and 0.2 s and so begin at 0, 0.1, 0.4 and 0.4 s.
    // The first reading, at 0.1 s, already shows frame 1.
    std::vector<AnimationFrame*> frames = {
        AnimationFrame::create(m_frames[0].get(), 1.0f), AnimationFrame::create(m_frames[1].get(), 3.0f),
        AnimationFrame::create(m_frames[2].get(), 0.0f), AnimationFrame::create(m_frames[3].get(), 2.0f)};
    Animation* animation = Animation::create(frames, 0.1f);
    ASSERT_NE(animation, nullptr);
    EXPECT_FLOAT_EQ(animation->getTotalDelayUnits(), 6.0f);
    Sprite* sprite = addSprite();
    sprite->runAction(Animate::create(animation));
    // The zero-unit frame is passed over; the last one lasts from 0.4 s to the end at 0.6 s.
    EXPECT_EQ(play(sprite, 6, 0.1), (std::vector<int>{1, 1, 1, 3, 3, 3}));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, LoopsStartAgainFromTheFirstFrame) {
    Animation* animation = Animation::createWithSpriteFrames(frameList(3), 0.1f, 2);
    Animate* animate = Animate::create(animation);
    // Three frames of 0.1 s played twice.
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.6f);
    Sprite* sprite = addSprite();
    sprite->runAction(animate);
    // At 0.3 s, the sixth reading, the second play begins and frame 0 shows at once. At 0.6 s
    // there is no further play, so the last reading stays at frame 2 and does not wrap to 0.
    EXPECT_EQ(play(sprite, 12, 0.05), (std::vector<int>{0, 1, 1, 2, 2, 0, 0, 1, 1, 2, 2, 2}));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);

    // A step longer than a whole play lands on the frame due at that time.
    Sprite* jumping = addSprite();
    jumping->runAction(Animate::create(Animation::createWithSpriteFrames(frameList(), 0.1f, 3)));
    // One play lasts 0.4 s. 0.55 s is 0.15 s into the second play, which is frame 1; 1.1 s is 0.3
    // s into the third, which is frame 3.
    EXPECT_EQ(play(jumping, 2, 0.55), (std::vector<int>{1, 3}));
}

TEST_F(AnimateTest, ReverseShowsTheFramesBackwards) {
    // Held by the test, because it is used again after frames have been run.
    RefPtr<Animation> animation(Animation::createWithSpriteFrames(frameList(), 0.1f));
    Animate* reversed = Animate::create(animation.get())->reverse();
    ASSERT_NE(reversed, nullptr);
    EXPECT_FLOAT_EQ(reversed->getDuration(), 0.4f);
    Sprite* sprite = addSprite();
    sprite->runAction(reversed);
    // The order is now 3, 2, 1, 0, and the reading at 0.1 s falls on its second frame. Frame 3
    // shows only before that, so it is not in the list.
    EXPECT_EQ(play(sprite, 4, 0.1), (std::vector<int>{2, 1, 0, 0}));

    // Reversing leaves the original animation in its order.
    Sprite* forward = addSprite();
    forward->runAction(Animate::create(animation.get()));
    EXPECT_EQ(play(forward, 4, 0.1), (std::vector<int>{1, 2, 3, 3}));
}

TEST_F(AnimateTest, RestoresTheOriginalFrameWhenStoppedOrDone) {
    struct Case {
        const char* name;
        bool restore;
        bool stopEarly;
    };
    const Case kCases[] = {{"done, restoring", true, false},
                           {"stopped, restoring", true, true},
                           {"done, keeping", false, false},
                           {"stopped, keeping", false, true}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = addSprite();
        // Set beforehand so that the last check can tell whether changing or restoring the picture
        // moves the anchor.
        sprite->setAnchorPoint(Vec2::ZERO);
        // Taken before the animation starts, while the sprite still shows its own picture.
        RefPtr<SpriteFrame> original(sprite->getSpriteFrame());
        Animation* animation = Animation::createWithSpriteFrames(frameList(), 0.1f);
        animation->setRestoreOriginalFrame(c.restore);
        Action* animate = sprite->runAction(Animate::create(animation));
        // After 0.3 s the last frame is showing but the animation has 0.1 s left, so the same
        // point serves both for stopping early and for letting it end.
        frames(3, 0.1);
        ASSERT_EQ(shown(sprite), 3);
        if (c.stopEarly) {
            sprite->stopAction(animate);
        } else {
            frame(0.1);
        }
        EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
        EXPECT_EQ(sprite->isFrameDisplayed(original.get()), c.restore);
        // The content size follows the picture: 8 x 8 for the original and 4 x 4 for a strip
        // frame.
        EXPECT_EQ(sprite->getContentSize(), c.restore ? Size(8.0f, 8.0f) : Size(4.0f, 4.0f));
        EXPECT_EQ(sprite->getAnchorPoint(), Vec2::ZERO);
    }
}

TEST_F(AnimateTest, CloneRunsOnItsOwnCopyOfTheAnimation) {
    Animation* animation = Animation::createWithSpriteFrames(frameList(), 0.1f, 2);
    animation->setRestoreOriginalFrame(true);
    Animate* animate = Animate::create(animation);
    Animate* copy = animate->clone();
    ASSERT_NE(copy, nullptr);
    // The copy needs an animation object of its own, carrying over the loops and the restore
    // setting; otherwise the change of delay below would reach it too.
    EXPECT_NE(copy->getAnimation(), animation);
    EXPECT_EQ(copy->getAnimation()->getLoops(), 2u);
    EXPECT_TRUE(copy->getAnimation()->getRestoreOriginalFrame());

    // Slowing the original afterwards changes neither the copy nor its timing.
    animation->setDelayPerUnit(1.0f);
    Sprite* first = addSprite();
    Sprite* second = addSprite();
    first->runAction(animate);
    second->runAction(copy);
    // Both sprites are stepped by the same 0.2 s: the copy, still at 0.1 s a frame, is on its
    // third picture, while the original at 1 s a frame is on its first.
    EXPECT_EQ(play(second, 2, 0.1), (std::vector<int>{1, 2}));
    EXPECT_EQ(shown(first), 0) << "the original runs at its new speed";
    // Brings the total to 0.8 s, the length of the copy's two loops of 0.4 s.
    frames(6, 0.1);
    EXPECT_EQ(second->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(shown(second), -1) << "the copy restores its sprite's frame";
    EXPECT_EQ(first->getNumberOfRunningActions(), 1u);
}

TEST_F(AnimateTest, PlaysInsideSequencesAndForever) {
    Sprite* sprite = addSprite();
    RefPtr<Animation> animation(Animation::createWithSpriteFrames(frameList(2), 0.1f));
    int calls = 0;
    sprite->runAction(Sequence::create(DelayTime::create(0.1f), Animate::create(animation.get()),
                                       CallFunc::create([&calls] { ++calls; })));
    // The delay ends at 0.1 s, the second reading, and the animation shows its first frame within
    // that same step. Its second frame follows at 0.2 s.
    EXPECT_EQ(play(sprite, 5, 0.05), (std::vector<int>{-1, 0, 0, 1, 1}));
    EXPECT_EQ(calls, 0);
    frame(0.05);
    EXPECT_EQ(calls, 1) << "the animation ends at 0.3 s";

    Sprite* looping = addSprite();
    Action* forever = RepeatForever::create(Animate::create(animation.get()));
    looping->runAction(forever);
    // A run that ends exactly on a frame keeps its last picture until the next run steps.
    EXPECT_EQ(play(looping, 8, 0.05), (std::vector<int>{0, 1, 1, 1, 0, 1, 1, 1}));
    EXPECT_FALSE(forever->isDone());
}

TEST_F(AnimateTest, AnimationsThatShowNothing) {
    Sprite* noLoops = addSprite();
    // With zero loops the duration is 0 but there are still frames to show. None may appear,
    // unlike in the zero-delay case further down, where one loop is due.
    noLoops->runAction(Animate::create(Animation::createWithSpriteFrames(frameList(), 0.1f, 0)));
    Sprite* noFrames = addSprite();
    noFrames->runAction(Animate::create(Animation::create()));
    frame(0.1);
    EXPECT_EQ(shown(noLoops), -1);
    EXPECT_EQ(shown(noFrames), -1);
    EXPECT_EQ(noLoops->getNumberOfRunningActions(), 0u) << "zero loops last no time";
    EXPECT_EQ(noFrames->getNumberOfRunningActions(), 0u);

    // A zero delay shows the last frame at once.
    Sprite* instant = addSprite();
    // All four frames fall together at time zero, so the first step goes straight to the last one.
    instant->runAction(Animate::create(Animation::createWithSpriteFrames(frameList(), 0.0f)));
    frame(0.01);
    EXPECT_EQ(shown(instant), 3);

    // A target that is not a sprite is left alone.
    testing_support::LogCapture log;
    Node* plain = Node::create();
    m_scene->addChild(plain);
    plain->runAction(Animate::create(Animation::createWithSpriteFrames(frameList(), 0.1f)));
    // Five steps of 0.1 s outlast the 0.4 s of the animation, so the action ends in its usual time
    // on a plain node too.
    frames(5, 0.1);
    // One message for the whole run, not one for each step.
    EXPECT_EQ(log.count("not a sprite"), 1u);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, BadArgumentsGiveNullAndOneLogLine) {
    struct Case {
        const char* name;
        // True when the bad argument was refused. It is a plain function pointer, so the rows must
        // be lambdas without captures; what they need comes in through the frame list.
        bool (*make)(const std::vector<SpriteFrame*>& frames);
    };
    const Case kCases[] = {
        {"null animation",
         [](const std::vector<SpriteFrame*>&) { return Animate::create(nullptr) == nullptr; }},
        {"null sprite frame in the list",
         [](const std::vector<SpriteFrame*>& frames) {
             // A copy, as the list passed in is const. The null goes last, after valid frames, so
             // checking only the first entry would not find it.
             std::vector<SpriteFrame*> withNull = frames;
             withNull.push_back(nullptr);
             return Animation::createWithSpriteFrames(withNull, 0.1f) == nullptr;
         }},
        {"negative delay",
         [](const std::vector<SpriteFrame*>& frames) {
             return Animation::createWithSpriteFrames(frames, -0.1f) == nullptr;
         }},
        {"delay not a number",
         [](const std::vector<SpriteFrame*>& frames) {
             // Every ordered comparison with a NaN is false, so a test for a delay below zero
             // would not catch this one.
             return Animation::createWithSpriteFrames(frames, std::nanf("")) == nullptr;
         }},
        {"null animation frame",
         [](const std::vector<SpriteFrame*>&) { return Animation::create({nullptr}, 0.1f) == nullptr; }},
        {"frame without picture",
         [](const std::vector<SpriteFrame*>&) { return AnimationFrame::create(nullptr, 1.0f) == nullptr; }},
        {"negative units",
         [](const std::vector<SpriteFrame*>& frames) {
             return AnimationFrame::create(frames[0], -1.0f) == nullptr;
         }},
        {"null frame added",
         [](const std::vector<SpriteFrame*>&) { return !Animation::create()->addSpriteFrame(nullptr); }},
        {"negative delay set",
         [](const std::vector<SpriteFrame*>&) { return !Animation::create()->setDelayPerUnit(-1.0f); }},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so that the count below covers this case alone.
        testing_support::LogCapture log;
        EXPECT_TRUE(c.make(frameList()));
        // Exactly one line: a refusal must not go unreported, nor be reported again by a second
        // check on the way out.
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

}  // namespace
