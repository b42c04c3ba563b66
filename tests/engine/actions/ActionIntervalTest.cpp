/*
 * Checks the actions that change one property of a node over time: move, scale, rotate, fade and
 * tint, along with the plain delay. Much of it is driven by tables whose rows hold small functions
 * that prepare a node, make the action and read the result, so a new action usually needs only a
 * new row. Values along the way are compared with a tolerance, but the end value is mostly
 * expected to be exact. The manual clock runs at 60 frames a second unless a test passes its own
 * frame time, so 15 frames are a quarter of a one-second action.
 */
#include <cmath>
#include <functional>
#include <vector>

#include "engine/actions/Actions.h"
#include "tests/engine/actions/ActionTestSupport.h"

using namespace eng;
using actions_test::ActionTest;

namespace {

float normalizedAngle(float degrees) {
    // fmod keeps the sign of its first argument, so -10 stays -10 and needs a full turn added to
    // become 350, while 720 becomes 0. The result lies from 0 up to 360.
    float a = std::fmod(degrees, 360.0f);
    return a < 0.0f ? a + 360.0f : a;
}

// The node state an action family changes, as plain numbers.
using Reading = std::vector<float>;

// The readers share one signature, so that a table row can name the one it needs as a plain
// function pointer.
Reading position(Node* n) { return {n->getPositionX(), n->getPositionY()}; }
Reading scale(Node* n) { return {n->getScaleX(), n->getScaleY()}; }
Reading angle(Node* n) { return {normalizedAngle(n->getRotation())}; }
Reading opacity(Node* n) { return {float(n->getOpacity())}; }
Reading color(Node* n) { return {float(n->getColor().r), float(n->getColor().g), float(n->getColor().b)}; }

// A difference in size ends this helper before the loop can read past the shorter list; the
// calling test goes on. A tolerance of 0 asks for equal values.
void expectReading(const Reading& actual, const Reading& expected, float tolerance) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << "component " << i;
}

using ActionIntervalTest = ActionTest;

}  // namespace

TEST_F(ActionIntervalTest, HalfSecondActionEndsExactlyOnFrameThirty) {
    Node* node = addNode();
    node->runAction(MoveTo::create(0.5f, Vec2(300.0f, -30.0f)));
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 150.0f, 1e-3f);
    // After 29 of the 30 frames the move must still be short of its target and running, so that
    // neither an early nor a late end can pass.
    frames(14);
    EXPECT_LT(node->getPositionX(), 300.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    frame();
    EXPECT_EQ(node->getPosition(), Vec2(300.0f, -30.0f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionIntervalTest, LongFrameClampsToTheEnd) {
    Node* node = addNode(Vec2(5.0f, 5.0f));
    node->runAction(MoveBy::create(1.0f, Vec2(10.0f, 20.0f)));
    // Three times the duration must not carry the node three times as far: it stops at (5 + 10, 5
    // + 20).
    frame(3.0);
    EXPECT_EQ(node->getPosition(), Vec2(15.0f, 25.0f));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionIntervalTest, ZeroDurationCompletesOnTheFirstStep) {
    struct Case {
        const char* name;
        // The frame time of the case; with 0 both the elapsed time and the duration are zero, and
        // the action must still reach its end.
        double dt;
        std::function<Action*()> make;
        // Tells whether the end state was reached. A delay changes nothing on the node, so its row
        // accepts any state and only the count of running actions matters.
        std::function<bool(Node*)> applied;
    };
    const Case cases[] = {
        {"MoveBy", 1.0 / 60.0, [] { return MoveBy::create(0.0f, Vec2(4.0f, 0.0f)); },
         [](Node* n) { return n->getPositionX() == 4.0f; }},
        {"FadeTo", 1.0 / 60.0, [] { return FadeTo::create(0.0f, 9); }, [](Node* n) { return n->getOpacity() == 9; }},
        {"DelayTime", 1.0 / 60.0, [] { return DelayTime::create(0.0f); }, [](Node*) { return true; }},
        {"in a frame that takes no time", 0.0, [] { return RotateBy::create(0.0f, 45.0f); },
         [](Node* n) { return n->getRotation() == 45.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        node->runAction(c.make());
        frame(c.dt);
        EXPECT_TRUE(c.applied(node));
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionIntervalTest, PropertyActionsAtAQuarterAndAtTheEnd) {
    struct Case {
        const char* name;
        // Sets the start state. Rows that leave it empty rely on a new node having scale 1,
        // opacity 255 and white as its colour.
        std::function<void(Node*)> prepare;
        std::function<Action*()> make;
        Reading (*read)(Node*);
        // The values expected after 15 of the 60 frames, a quarter of the way along.
        Reading quarter;
        Reading end;
    };
    // By-actions are measured from the start state: MoveBy gives 10 + 25 = 35, and ScaleBy
    // multiplies, so 1.5 goes to 3 and stands at 1.875 after a quarter. Opacity and colour are
    // rounded to whole numbers: FadeOut reaches 191.25 and shows 191, FadeIn reaches 63.75 and
    // shows 64. In TintBy red is 200 - 63.75, shown as 136, and would end at -55 without the
    // clamp.
    const Case cases[] = {
        {"MoveBy", [](Node* n) { n->setPosition(10.0f, 10.0f); }, [] { return MoveBy::create(1.0f, Vec2(100.0f, -40.0f)); },
         position, {35.0f, 0.0f}, {110.0f, -30.0f}},
        {"MoveTo", [](Node* n) { n->setPosition(0.0f, 10.0f); }, [] { return MoveTo::create(1.0f, Vec2(100.0f, 50.0f)); },
         position, {25.0f, 20.0f}, {100.0f, 50.0f}},
        {"ScaleTo", [](Node*) {}, [] { return ScaleTo::create(1.0f, 3.0f, 0.5f); }, scale, {1.5f, 0.875f}, {3.0f, 0.5f}},
        {"ScaleBy", [](Node* n) { n->setScale(1.5f, 1.0f); }, [] { return ScaleBy::create(1.0f, 2.0f, 3.0f); }, scale,
         {1.875f, 1.5f}, {3.0f, 3.0f}},
        {"RotateBy", [](Node* n) { n->setRotation(30.0f); }, [] { return RotateBy::create(1.0f, 90.0f); }, angle, {52.5f},
         {120.0f}},
        // RotateTo takes the short way round, across 0 / 360 where that is shorter.
        {"RotateTo 10 -> 350 turns back", [](Node* n) { n->setRotation(10.0f); },
         [] { return RotateTo::create(1.0f, 350.0f); }, angle, {5.0f}, {350.0f}},
        {"RotateTo 350 -> 10 turns on", [](Node* n) { n->setRotation(350.0f); },
         [] { return RotateTo::create(1.0f, 10.0f); }, angle, {355.0f}, {10.0f}},
        {"RotateTo from 720", [](Node* n) { n->setRotation(720.0f); }, [] { return RotateTo::create(1.0f, 90.0f); },
         angle, {22.5f}, {90.0f}},
        {"FadeOut", [](Node*) {}, [] { return FadeOut::create(1.0f); }, opacity, {191.0f}, {0.0f}},
        {"FadeIn", [](Node* n) { n->setOpacity(0); }, [] { return FadeIn::create(1.0f); }, opacity, {64.0f}, {255.0f}},
        {"FadeTo", [](Node*) {}, [] { return FadeTo::create(1.0f, 55); }, opacity, {205.0f}, {55.0f}},
        {"TintTo", [](Node*) {}, [] { return TintTo::create(1.0f, Color3B(0, 128, 255)); }, color,
         {191.0f, 223.0f, 255.0f}, {0.0f, 128.0f, 255.0f}},
        // TintBy clamps each channel to 0..255.
        {"TintBy", [](Node* n) { n->setColor(Color3B(200, 250, 0)); }, [] { return TintBy::create(1.0f, -255, 20, 0); },
         color, {136.0f, 255.0f, 0.0f}, {0.0f, 255.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = addNode();
        c.prepare(node);
        node->runAction(c.make());
        frames(15);
        expectReading(c.read(node), c.quarter, 1e-3f);
        frames(45);
        // No tolerance here: rounding gathered over 60 steps must not show in the final value.
        expectReading(c.read(node), c.end, 0.0f);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST_F(ActionIntervalTest, ExplicitRotateToEndsOnTheGivenAngle) {
    Node* node = addNode();
    // The short way from 370 to 0 is 10 degrees back, which on its own would leave 360. The test
    // reads the raw rotation, so it has to be the angle that was asked for and not merely the same
    // direction.
    node->setRotation(370.0f);
    node->runAction(RotateTo::create(0.5f, 0.0f));
    frames(30);
    EXPECT_EQ(node->getRotation(), 0.0f);
}

TEST_F(ActionIntervalTest, MovesStackWithOtherMoves) {
    Node* node = addNode();
    // The two moves overlap for the first half second and change the same position. Each must add
    // its own part to where the node is now; writing start plus progress would wipe out the other
    // move and the jump of 1000 below.
    node->runAction(MoveBy::create(1.0f, Vec2(60.0f, 0.0f)));
    node->runAction(MoveBy::create(0.5f, Vec2(0.0f, 30.0f)));
    frames(30);
    node->setPosition(node->getPosition() + Vec2(1000.0f, 0.0f));  // a drag while moving
    frames(30);
    // 60 from the move and 1000 from the jump.
    EXPECT_NEAR(node->getPositionX(), 1060.0f, 1e-3f);
    EXPECT_NEAR(node->getPositionY(), 30.0f, 1e-3f);
}

TEST_F(ActionIntervalTest, ReverseUndoesWhatCanBeUndone) {
    struct Case {
        const char* name;
        std::function<FiniteTimeAction*()> make;
        // False where no reverse can be made. The To-actions hold only their target and not where
        // they began, and a scale by zero has no factor that brings the old scale back.
        bool reversible;
    };
    const Case cases[] = {
        {"MoveBy", [] { return MoveBy::create(0.5f, Vec2(30.0f, -7.0f)); }, true},
        {"ScaleBy", [] { return ScaleBy::create(0.5f, 4.0f, 0.5f); }, true},
        {"RotateBy", [] { return RotateBy::create(0.5f, -135.0f); }, true},
        {"TintBy", [] { return TintBy::create(0.5f, -100, -50, -10); }, true},
        {"FadeOut", [] { return FadeOut::create(0.5f); }, true},
        {"DelayTime", [] { return DelayTime::create(0.5f); }, true},
        {"MoveTo", [] { return MoveTo::create(0.5f, Vec2(1.0f, 1.0f)); }, false},
        {"ScaleTo", [] { return ScaleTo::create(0.5f, 2.0f); }, false},
        {"RotateTo", [] { return RotateTo::create(0.5f, 90.0f); }, false},
        {"FadeTo", [] { return FadeTo::create(0.5f, 3); }, false},
        {"TintTo", [] { return TintTo::create(0.5f, Color3B::RED); }, false},
        {"ScaleBy zero", [] { return ScaleBy::create(0.5f, 0.0f); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FiniteTimeAction* action = c.make();
        FiniteTimeAction* back = action->reverse();
        if (!c.reversible) {
            EXPECT_EQ(back, nullptr);
            continue;
        }
        ASSERT_NE(back, nullptr);
        // Action and reverse take the same time, 0.5 s each, so the sequence of both fills the 60
        // frames below.
        EXPECT_EQ(back->getDuration(), action->getDuration());
        Node* node = addNode(Vec2(3.0f, 4.0f));
        // Start values other than the defaults, so that a reverse which resets the property
        // instead of undoing the change is caught.
        node->setScale(2.0f, 3.0f);
        node->setRotation(20.0f);
        // Chosen so that TintBy stays inside 0..255: it goes down to (100, 100, 90) and back. A
        // channel that hit the clamp on the way would not return to its old value.
        node->setColor(Color3B(200, 150, 100));
        // Every reversible row is checked against the full state, so an action that also disturbs
        // some other property fails as well.
        node->runAction(Sequence::create(action, back));
        frames(60);
        EXPECT_NEAR(node->getPositionX(), 3.0f, 1e-4f);
        EXPECT_NEAR(node->getPositionY(), 4.0f, 1e-4f);
        EXPECT_NEAR(node->getScaleX(), 2.0f, 1e-5f);
        EXPECT_NEAR(node->getScaleY(), 3.0f, 1e-5f);
        EXPECT_NEAR(node->getRotation(), 20.0f, 1e-4f);
        EXPECT_EQ(node->getColor(), Color3B(200, 150, 100));
        EXPECT_EQ(node->getOpacity(), 255);
    }
}

TEST_F(ActionIntervalTest, CloneRunsFreshAndIndependently) {
    Node* first = addNode();
    Node* second = addNode();
    MoveBy* move = MoveBy::create(1.0f, Vec2(100.0f, 0.0f));
    first->runAction(move);
    frames(30);
    // Taken when the original is halfway. The copy must bring over the duration and distance but
    // none of the progress, so 30 frames later the original is at 100 and the copy at 50.
    Action* copy = move->clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, move);
    second->runAction(copy);
    frames(30);
    EXPECT_EQ(first->getPositionX(), 100.0f);
    EXPECT_NEAR(second->getPositionX(), 50.0f, 1e-3f);
    // The original has already ended, and the copy still runs to its own end.
    frames(30);
    EXPECT_EQ(second->getPositionX(), 100.0f);
}
