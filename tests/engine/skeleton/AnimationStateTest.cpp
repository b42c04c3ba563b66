/*
 * Plays animations on a small rig and checks both the resulting pose and the listener calls. The
 * fixture loads the skeleton data, builds a skeleton and a state from it, and tests move time on
 * with step, which carries the state's result into the skeleton. Poses are read back from bones
 * and slots, and the order of events from the lines gathered in m_calls. Many expected angles
 * follow from "wave", which turns the arm from 90 to 180 degrees in one second and then holds.
 */
#include "engine/skeleton/AnimationState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/skeleton/MeshAttachment.h"
#include "engine/skeleton/Skeleton.h"
#include "tests/support/SkeletonRig.h"

namespace {

using eng::skel::AnimationEventType;
using eng::skel::AnimationState;
using eng::skel::Skeleton;
using eng::skel::TrackEntry;

// The rig, posed by a state whose listener writes what happened as "start wave", "event step right"...
class AnimationStateTest : public testing_support::SkeletonTest {
protected:
    void SetUp() override {
        SkeletonTest::SetUp();
        m_data = readRig();
        ASSERT_TRUE(m_data);
        m_skeleton = std::make_unique<Skeleton>(*m_data);
        m_state = std::make_unique<AnimationState>(*m_data);
        m_state->setListener([this](TrackEntry* entry, AnimationEventType type, const eng::skel::Event* event) {
            // Indexed by the numeric value of the event type, so the names must stay in the order
            // of the enum's values.
            static const char* const kNames[] = {"start", "end", "complete", "event"};
            std::string line = std::string(kNames[static_cast<int>(type)]) + " " + entry->animation->getName();
            // Only calls that carry an event get its name and string value added; start, end and
            // complete lines stop at the animation name.
            if (event) line += " " + event->data->name + " " + event->stringValue;
            m_calls.push_back(line);
        });
    }

    const eng::skel::Animation* animation(const char* name) { return m_data->findAnimation(name); }
    // The order matters: update moves the track times, apply writes the pose for those times into
    // the bones and slots, and the world transforms are computed from that pose last.
    void step(float dt) {
        m_state->update(dt);
        m_state->apply(*m_skeleton);
        m_skeleton->updateWorldTransform();
    }
    float armRotation() const { return m_skeleton->findBone("arm")->rotation; }

    // Declared before the skeleton and the state, which are both built from it, so that it is
    // destroyed after them.
    std::unique_ptr<eng::skel::SkeletonData> m_data;
    std::unique_ptr<Skeleton> m_skeleton;
    std::unique_ptr<AnimationState> m_state;
    std::vector<std::string> m_calls;
};

TEST_F(AnimationStateTest, KeysAreInterpolatedOverTheSetupPose) {
    ASSERT_TRUE(m_state->setAnimation(0, animation("wave"), false));
    step(0.5f);
    EXPECT_NEAR(armRotation(), 90.0f + 45.0f, 1e-3);
    EXPECT_NEAR(m_skeleton->findBone("body")->x, 5.0f, 1e-4);
    // The total is now 2.5 s, well past the one-second animation, and without looping the last key
    // stays in force.
    step(2.0f);  // held at the end
    EXPECT_NEAR(armRotation(), 180.0f, 1e-3);
    EXPECT_TRUE(m_state->getCurrent(0)->isComplete());
}

TEST_F(AnimationStateTest, ColourScaleAttachmentDrawOrderAndDeformTimelines) {
    m_state->setAnimation(0, animation("fade"), false);
    step(0.5f);
    EXPECT_FLOAT_EQ(m_skeleton->findSlot("body")->color.a, 1.0f);  // stepped key holds
    const float eased = m_skeleton->findBone("body")->scaleX;
    // A straight line from 1 to 3 over two seconds would stand at 1.5 here, so a value between 1
    // and 1.5 shows that the curve is applied.
    EXPECT_GT(eased, 1.0f);
    EXPECT_LT(eased, 1.5f);  // the Bézier starts slower than a straight line
    step(1.5f);
    EXPECT_FLOAT_EQ(m_skeleton->findSlot("body")->color.a, 0.0f);
    EXPECT_FLOAT_EQ(m_skeleton->findBone("body")->scaleY, 2.0f);

    // The new entry starts at time 0 whatever the old one had reached, so the steps below count
    // from here.
    m_state->setAnimation(0, animation("swap"), false);
    step(0.25f);
    EXPECT_EQ(m_skeleton->findSlot("body")->getAttachment()->getName(), "red");
    EXPECT_EQ(m_skeleton->getDrawOrder().front()->getData().name, "body");
    step(0.25f);
    EXPECT_EQ(m_skeleton->findSlot("body")->getAttachment()->getName(), "white");
    EXPECT_EQ(m_skeleton->getDrawOrder().front()->getData().name, "glow");

    m_state->setAnimation(0, animation("bend"), false);
    step(0.5f);
    const auto& deform = m_skeleton->findSlot("glow")->deform;
    // Two floats for each of four vertices; index 4 is the x of the third one. The assertion stops
    // the test before a shorter array is indexed.
    ASSERT_EQ(deform.size(), 8u);
    EXPECT_FLOAT_EQ(deform[4], 5.0f);
    // Must hold an x and a y for each vertex of the mesh, 4 x 2 floats.
    float world[8];
    m_skeleton->findSlot("glow")->getAttachment()->computeWorldVertices(*m_skeleton, *m_skeleton->findSlot("glow"), world);
    EXPECT_FLOAT_EQ(world[4], 10.0f);  // 5 + half of 10
}

TEST_F(AnimationStateTest, ListenersHearStartEventsCompleteAndEndInOrder) {
    m_state->setAnimation(0, animation("wave"), true);
    // The start call comes from inside setAnimation, before any step has run.
    EXPECT_EQ(m_calls, (std::vector<std::string>{"start wave"}));
    m_calls.clear();
    for (int i = 0; i < 5; ++i) step(0.25f);  // to 1.25: one round and a quarter
    EXPECT_EQ(m_calls, (std::vector<std::string>{"event wave step left", "event wave step right", "complete wave"}));
    m_calls.clear();
    // A single step from 1.25 to 1.75 passes both event times, and each must be reported once and
    // in time order. The round ends at 2.0, so there is no complete call yet.
    step(0.5f);  // 1.75: both events of the second round
    EXPECT_EQ(m_calls, (std::vector<std::string>{"event wave step left", "event wave step right"}));
    m_calls.clear();
    m_state->setAnimation(0, animation("swap"), false);
    // Replacing an entry ends the old one before the new one starts, again without waiting for a
    // step.
    EXPECT_EQ(m_calls, (std::vector<std::string>{"end wave", "start swap"}));
    m_calls.clear();
    m_state->clearTrack(0);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"end swap"}));
    EXPECT_EQ(m_state->getCurrent(0), nullptr);
}

TEST_F(AnimationStateTest, EntryListenersAndReentrantChanges) {
    TrackEntry* wave = m_state->setAnimation(0, animation("wave"), false);
    std::vector<std::string> entryCalls;
    // Set after setAnimation has returned, so the start of "wave" is already past and is not
    // recorded here.
    wave->listener = [&](TrackEntry*, AnimationEventType type, const eng::skel::Event*) {
        entryCalls.push_back(type == AnimationEventType::Complete ? "complete" : "other");
        // A listener may change the track while the state is working.
        if (type == AnimationEventType::Complete) m_state->setAnimation(0, animation("swap"), true);
    };
    // Reaches the end of "wave" in one step: both events fire, then complete, whose handler
    // replaces the entry. That ends "wave" from within its own callback, which gives the last
    // "other". The start of "swap" does not reach this listener, as it belongs to the old entry.
    step(1.0f);
    EXPECT_EQ(entryCalls, (std::vector<std::string>{"other", "other", "complete", "other"}));  // 2 events, end
    ASSERT_TRUE(m_state->getCurrent(0));
    EXPECT_EQ(m_state->getCurrent(0)->animation->getName(), "swap");
}

TEST_F(AnimationStateTest, QueuedEntriesStartAfterThePreviousOne) {
    m_state->setAnimation(0, animation("swap"), false);  // 0.5 s
    TrackEntry* queued = m_state->addAnimation(0, animation("wave"), false, 0.0f);
    ASSERT_TRUE(queued);
    // A delay of 0 given to addAnimation is turned into a wait for the end of the previous entry,
    // here the 0.5 s of "swap".
    EXPECT_FLOAT_EQ(queued->delay, 0.5f);
    step(0.4f);
    EXPECT_EQ(m_state->getCurrent(0)->animation->getName(), "swap");
    step(0.2f);
    ASSERT_EQ(m_state->getCurrent(0), queued);
    // The steps add up to 0.6 s, and the 0.1 s left over after the delay goes into the new entry,
    // so no time is lost at the change.
    EXPECT_NEAR(queued->time, 0.1f, 1e-5);
    // On an empty track the delay holds the entry back.
    TrackEntry* later = m_state->addAnimation(1, animation("wave"), false, 0.5f);
    step(0.25f);
    EXPECT_FLOAT_EQ(later->time, 0.0f);
    // 0.75 s have passed in all; less the delay of 0.5 s, the entry has played for 0.25 s.
    step(0.5f);
    EXPECT_NEAR(later->time, 0.25f, 1e-5);
    EXPECT_EQ(m_state->addAnimation(0, nullptr, false, 0.0f), nullptr);
}

TEST_F(AnimationStateTest, MixingCrossFadesOverTheMixDuration) {
    m_state->setMix(animation("wave"), animation("swap"), 1.0f);
    EXPECT_FLOAT_EQ(m_state->getMix(animation("wave"), animation("swap")), 1.0f);
    // A mix is stored for one direction only, so the reverse pair keeps the default of 0, an
    // immediate change.
    EXPECT_FLOAT_EQ(m_state->getMix(animation("swap"), animation("wave")), 0.0f);  // the default
    m_state->setMix(animation("wave"), animation("wave"), 1.0f);
    m_state->setAnimation(0, animation("wave"), false);
    step(1.0f);  // arm at 180
    TrackEntry* again = m_state->setAnimation(0, animation("wave"), false);
    // The replaced entry stays linked from the new one for as long as the mix lasts; the link is
    // gone once the full second has passed.
    ASSERT_TRUE(again->mixingFrom);
    step(0.5f);
    // The old entry holds 180, the new one is at 135, half-way through the mix: 157.5.
    EXPECT_NEAR(armRotation(), 157.5f, 1e-3);
    step(0.25f);  // old 180, new 157.5, three quarters: 163.125
    EXPECT_NEAR(armRotation(), 163.125f, 1e-3);
    step(0.25f);
    EXPECT_FALSE(again->mixingFrom);
    EXPECT_NEAR(armRotation(), 180.0f, 1e-3);

    // What only the old animation keys goes back to the setup pose over the mix, with no jump at its end.
    m_state->setMix(animation("fade"), animation("swap"), 1.0f);
    m_state->setAnimation(0, animation("fade"), false);
    step(2.0f);  // body scale 3 x 2
    m_state->setAnimation(0, animation("swap"), false);
    // "swap" lasts only 0.5 s but the mix takes 1 s, so the fade goes on while "swap" holds its
    // end. Half-way, x goes from 3 to 2 and y from 2 to 1.5 on the way back to the setup scale of
    // 1.
    step(0.5f);
    EXPECT_NEAR(m_skeleton->findBone("body")->scaleX, 2.0f, 1e-4);
    EXPECT_NEAR(m_skeleton->findBone("body")->scaleY, 1.5f, 1e-4);
    // At 0.99 s one hundredth of the old offset is left: 1 + 2 x 0.01 = 1.02.
    step(0.49f);
    EXPECT_NEAR(m_skeleton->findBone("body")->scaleX, 1.02f, 1e-3);
    step(0.02f);
    EXPECT_FLOAT_EQ(m_skeleton->findBone("body")->scaleX, 1.0f);

}

TEST_F(AnimationStateTest, HigherTracksOverrideLowerOnesAndTimeScalesMultiply) {
    m_state->setAnimation(0, animation("fade"), true);
    m_state->setAnimation(1, animation("wave"), true)->timeScale = 0.5f;
    m_state->setTimeScale(2.0f);
    // The state's scale of 2 and the entry's 0.5 cancel out on track 1, while track 0 runs at
    // double speed and reaches 0.5 s.
    step(0.25f);  // wave at 0.25 s
    EXPECT_NEAR(armRotation(), 90.0f + 22.5f, 1e-3);
    EXPECT_NEAR(m_state->getCurrent(0)->time, 0.5f, 1e-6);
    // Backwards: time runs down and no event fires.
    m_calls.clear();
    m_state->setTimeScale(-1.0f);
    // Track 1 moves by 0.1 x -1 x 0.5 = -0.05 s, from 0.25 to 0.2.
    step(0.1f);
    EXPECT_NEAR(m_state->getCurrent(1)->time, 0.2f, 1e-6);
    EXPECT_TRUE(m_calls.empty());
}

}  // namespace
