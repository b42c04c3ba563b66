/*
 * Checks easing at two levels. The free function ease() is compared with tabulated values and with
 * its own mirror image, which needs no scene. The ActionEase wrappers are then run on nodes, where
 * a fixture frame is a sixtieth of a second and the node's position shows which curve value
 * reached the inner action. The remaining tests cover what wrapping adds: reversing and cloning
 * both the curve and the inner action, and keeping an overshooting outer curve from feeding bad
 * input to an inner one.
 */
#include <cmath>

#include "engine/actions/Actions.h"
#include "tests/engine/actions/ActionTestSupport.h"

using namespace eng;
using actions_test::ActionTest;

namespace {

using ActionEaseTest = ActionTest;

}  // namespace

// Each row pins a curve at both ends and two inner points, so a change to any formula shows up
// here first. The param column is the exponent for the rate curves and the period for the elastic
// ones; the other rows pass 0.
TEST(Easing, KnownValuesOfEveryCurve) {
    struct Case {
        const char* name;
        EaseType type;
        float param;
        float at0, at25, at50, at100;
    };
    // Rate Out raises t to 1/rate, so 0.25 at rate 2 gives 0.5, while rate InOut gives 0.5 * (2 *
    // 0.25)^2 = 0.125. Inner values may leave the range 0 to 1, as the Back and Elastic rows do.
    // The ends must still be met: the plain formula 2^(10(t - 1)) would give ExpoIn about 0.00098
    // at 0, far outside the tolerance, so the curve has to treat that end specially.
    const Case cases[] = {
        {"In rate 2", EaseType::In, 2.0f, 0.0f, 0.0625f, 0.25f, 1.0f},
        {"Out rate 2", EaseType::Out, 2.0f, 0.0f, 0.5f, 0.7071068f, 1.0f},
        {"InOut rate 2", EaseType::InOut, 2.0f, 0.0f, 0.125f, 0.5f, 1.0f},
        {"SineIn", EaseType::SineIn, 0.0f, 0.0f, 0.07612047f, 0.2928932f, 1.0f},
        {"SineOut", EaseType::SineOut, 0.0f, 0.0f, 0.3826834f, 0.7071068f, 1.0f},
        {"SineInOut", EaseType::SineInOut, 0.0f, 0.0f, 0.1464466f, 0.5f, 1.0f},
        {"QuadIn", EaseType::QuadIn, 0.0f, 0.0f, 0.0625f, 0.25f, 1.0f},
        {"QuadOut", EaseType::QuadOut, 0.0f, 0.0f, 0.4375f, 0.75f, 1.0f},
        {"QuadInOut", EaseType::QuadInOut, 0.0f, 0.0f, 0.125f, 0.5f, 1.0f},
        {"CubicIn", EaseType::CubicIn, 0.0f, 0.0f, 0.015625f, 0.125f, 1.0f},
        {"CubicOut", EaseType::CubicOut, 0.0f, 0.0f, 0.578125f, 0.875f, 1.0f},
        {"CubicInOut", EaseType::CubicInOut, 0.0f, 0.0f, 0.0625f, 0.5f, 1.0f},
        {"QuartIn", EaseType::QuartIn, 0.0f, 0.0f, 0.00390625f, 0.0625f, 1.0f},
        {"QuartOut", EaseType::QuartOut, 0.0f, 0.0f, 0.6835938f, 0.9375f, 1.0f},
        {"QuartInOut", EaseType::QuartInOut, 0.0f, 0.0f, 0.03125f, 0.5f, 1.0f},
        {"QuintIn", EaseType::QuintIn, 0.0f, 0.0f, 0.0009765625f, 0.03125f, 1.0f},
        {"QuintOut", EaseType::QuintOut, 0.0f, 0.0f, 0.7626953f, 0.96875f, 1.0f},
        {"QuintInOut", EaseType::QuintInOut, 0.0f, 0.0f, 0.015625f, 0.5f, 1.0f},
        {"ExpoIn", EaseType::ExpoIn, 0.0f, 0.0f, 0.005524272f, 0.03125f, 1.0f},
        {"ExpoOut", EaseType::ExpoOut, 0.0f, 0.0f, 0.8232233f, 0.96875f, 1.0f},
        {"ExpoInOut", EaseType::ExpoInOut, 0.0f, 0.0f, 0.015625f, 0.5f, 1.0f},
        {"CircIn", EaseType::CircIn, 0.0f, 0.0f, 0.03175416f, 0.1339746f, 1.0f},
        {"CircOut", EaseType::CircOut, 0.0f, 0.0f, 0.6614378f, 0.8660254f, 1.0f},
        {"CircInOut", EaseType::CircInOut, 0.0f, 0.0f, 0.0669873f, 0.5f, 1.0f},
        {"BackIn", EaseType::BackIn, 0.0f, 0.0f, -0.06413656f, -0.0876975f, 1.0f},
        {"BackOut", EaseType::BackOut, 0.0f, 0.0f, 0.8174097f, 1.087697f, 1.0f},
        {"BackInOut", EaseType::BackInOut, 0.0f, 0.0f, -0.09968184f, 0.5f, 1.0f},
        {"ElasticIn", EaseType::ElasticIn, 0.3f, 0.0f, -0.005524272f, -0.015625f, 1.0f},
        {"ElasticOut", EaseType::ElasticOut, 0.3f, 0.0f, 0.9116117f, 1.015625f, 1.0f},
        {"ElasticInOut", EaseType::ElasticInOut, 0.3f, 0.0f, -0.0078125f, 0.5f, 1.0f},
        {"ElasticOut period 0.5", EaseType::ElasticOut, 0.5f, 0.0f, 1.1767767f, 0.96875f, 1.0f},
        {"BounceIn", EaseType::BounceIn, 0.0f, 0.0f, 0.02734375f, 0.234375f, 1.0f},
        {"BounceOut", EaseType::BounceOut, 0.0f, 0.0f, 0.4726562f, 0.765625f, 1.0f},
        {"BounceInOut", EaseType::BounceInOut, 0.0f, 0.0f, 0.1171875f, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(ease(c.type, 0.0f, c.param), c.at0, 1e-6f);
        EXPECT_NEAR(ease(c.type, 0.25f, c.param), c.at25, 2e-6f);
        EXPECT_NEAR(ease(c.type, 0.5f, c.param), c.at50, 2e-6f);
        EXPECT_NEAR(ease(c.type, 1.0f, c.param), c.at100, 1e-6f);
    }
}

// Rate curves are left out because their reverse inverts the exponent instead: t^2 becomes t^0.5,
// which is 0.5 at 0.25, where the mirrored curve gives 0.4375.
TEST(Easing, ReversedCurvePlaysTheSameMotionBackwards) {
    // f reversed is g(t) = 1 - f(1 - t), for every curve except the rate ones.
    for (int i = static_cast<int>(EaseType::SineIn); i <= static_cast<int>(EaseType::BounceInOut); ++i) {
        // Walking the enum by number needs the values from SineIn to BounceInOut to be contiguous
        // and the rate types to lie outside that range. A curve added inside it is tested without
        // further edits.
        auto type = static_cast<EaseType>(i);
        float param = easeTakesPeriod(type) ? kDefaultElasticPeriod : 0.0f;
        SCOPED_TRACE(i);
        // The samples avoid 0.5, where the InOut curves in the table all give 0.5 and a wrong
        // pairing would go unnoticed. For QuadIn at 0.3, QuadOut gives 0.51 and 1 - 0.7^2 is also
        // 0.51.
        for (float t : {0.1f, 0.3f, 0.6f, 0.85f}) {
            EXPECT_NEAR(ease(reversedEase(type), t, param), 1.0f - ease(type, 1.0f - t, param), 1e-5f);
        }
    }
}

TEST_F(ActionEaseTest, EasedMoveFollowsTheCurveAndEndsOnTarget) {
    struct Case {
        const char* name;
        // A lambda without captures converts to this pointer only when its return type matches
        // exactly, so the create() functions used below have to return ActionEase* itself.
        ActionEase* (*make)(ActionInterval*);
        float quarter;
        float half;
    };
    // The move runs from 0 to 100, so the expected positions are the curve values times 100: rate
    // 3 at a quarter is 0.25^3 = 0.015625, or 1.5625. The last row matches the period 0.3 row of
    // the table above, which ties the default period to that value.
    const Case cases[] = {
        {"QuadIn", [](ActionInterval* a) { return EaseQuadIn::create(a); }, 6.25f, 25.0f},
        {"BackOut overshoots", [](ActionInterval* a) { return EaseBackOut::create(a); }, 81.74097f, 108.7697f},
        {"In rate 3", [](ActionInterval* a) { return EaseIn::create(a, 3.0f); }, 1.5625f, 12.5f},
        {"ElasticOut default period", [](ActionInterval* a) { return EaseElasticOut::create(a); }, 91.16117f, 101.5625f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        node->runAction(c.make(MoveTo::create(1.0f, Vec2(100.0f, 0.0f))));
        frames(15);
        EXPECT_NEAR(node->getPositionX(), c.quarter, 2e-3f);
        frames(15);
        EXPECT_NEAR(node->getPositionX(), c.half, 2e-3f);
        frames(30);
        // The end is compared exactly, not within a tolerance: after 60 frames even a curve that
        // overshot must have put the node on the target itself, and the finished action must be
        // gone.
        EXPECT_EQ(node->getPositionX(), 100.0f);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionEaseTest, ReverseSwapsTheCurveAndReversesTheInnerAction) {
    ActionEase* forward = EaseSineIn::create(MoveBy::create(1.0f, Vec2(100.0f, 0.0f)));
    ActionEase* back = forward->reverse();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getType(), EaseType::SineOut);
    // The reversed MoveBy travels by -100, so the node starts at 100 and should come to rest at 0.
    Node* node = addNode(Vec2(100.0f, 0.0f));
    node->runAction(back);
    frames(15);
    // SineOut is 0.3826834 at a quarter. If only the move were reversed and SineIn kept, the node
    // would be near 92.4 instead of 61.7.
    EXPECT_NEAR(node->getPositionX(), 100.0f - 38.26834f, 2e-3f);
    frames(45);
    EXPECT_NEAR(node->getPositionX(), 0.0f, 1e-4f);

    // A rate curve keeps its type of formula and inverts its exponent, 4 to 1/4.
    ActionEase* rate = EaseIn::create(MoveBy::create(1.0f, Vec2(1.0f, 0.0f)), 4.0f)->reverse();
    ASSERT_NE(rate, nullptr);
    EXPECT_FLOAT_EQ(rate->getParam(), 0.25f);
    // A MoveTo has no reverse, and the wrapper must pass that null on rather than wrap it.
    EXPECT_EQ(EaseQuadOut::create(MoveTo::create(1.0f, Vec2::ZERO))->reverse(), nullptr);
}

TEST_F(ActionEaseTest, OvershootFromAnOuterEaseNeverLeavesTheCurvesDomain) {
    // BackIn drives the sequence below 0 at first; the inner rate curve must not see that.
    Node* node = addNode();
    // The fractional rate matters: a negative base raised to 2.5 is NaN, while a whole exponent
    // would hide the problem. BackIn is about -0.064 at a quarter of the way, so negative time
    // does occur here.
    node->runAction(EaseBackIn::create(Sequence::create(EaseIn::create(MoveBy::create(0.5f, Vec2(100.0f, 0.0f)), 2.5f),
                                                        MoveBy::create(0.5f, Vec2(0.0f, 100.0f)))));
    for (int i = 0; i < 60; ++i) {
        frame();
        // Checking after each frame stops at the first bad position and names its frame, instead
        // of only seeing the damage at the end.
        ASSERT_TRUE(std::isfinite(node->getPositionX())) << "frame " << i + 1;
    }
    EXPECT_NEAR(node->getPositionX(), 100.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 100.0f, 1e-3f);
}

TEST_F(ActionEaseTest, CloneKeepsTheCurveAndParameter) {
    // The period 0.45 differs from the default, so a clone that dropped its parameter would be
    // caught.
    ActionEase* original = EaseElasticInOut::create(MoveBy::create(1.0f, Vec2(10.0f, 0.0f)), 0.45f);
    ActionEase* copy = original->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getType(), EaseType::ElasticInOut);
    EXPECT_FLOAT_EQ(copy->getParam(), 0.45f);
    // The copy needs an inner action of its own, because a running action holds progress that two
    // wrappers must not share.
    EXPECT_NE(copy->getInnerAction(), original->getInnerAction());
}
