/*
 * Checks both sides of the create functions of the actions: bad arguments have to give null and a
 * single log line, and good ones an action with the expected reference count. The refusals form a
 * table of lambdas, run one by one, each under a log capture of its own.
 */
#include <cmath>
#include <functional>
#include <string>

#include "engine/actions/Actions.h"
#include "tests/engine/actions/ActionTestSupport.h"
#include "tests/support/LogCapture.h"

using namespace eng;
using actions_test::ActionTest;

namespace {

using ActionArgumentsTest = ActionTest;

// A valid action, so that where it is paired with a bad argument only the bad one can cause the
// refusal.
ActionInterval* someInterval() { return MoveBy::create(1.0f, Vec2(1.0f, 0.0f)); }

}  // namespace

TEST_F(ActionArgumentsTest, BadArgumentsGiveNullAndOneLogLine) {
    struct Case {
        // Shown by SCOPED_TRACE, so a failure tells which row it came from.
        const char* name;
        // A std::function and not a plain function pointer, because some of the lambdas capture
        // values.
        std::function<Action*()> make;
        // Only the start of the expected line; the wording after it is left free.
        const char* logged;
    };
    // Typed nulls, so the create functions receive an action pointer and not a bare nullptr.
    FiniteTimeAction* none = nullptr;
    ActionInterval* noInterval = nullptr;
    const float nan = std::nanf("");
    // The durations cover negative, NaN and infinite values. The three ease cases expect the
    // prefix of ActionEase, not the name of the class called.
    const Case cases[] = {
        {"negative MoveBy", [] { return MoveBy::create(-1.0f, Vec2::ZERO); }, "D/eng: MoveBy::create: "},
        {"NaN ScaleTo", [nan] { return ScaleTo::create(nan, 1.0f); }, "D/eng: ScaleTo::create: "},
        {"infinite DelayTime", [] { return DelayTime::create(INFINITY); }, "D/eng: DelayTime::create: "},
        {"negative BezierTo", [] { return BezierTo::create(-0.1f, BezierConfig{}); }, "D/eng: BezierTo::create: "},
        {"negative FadeIn", [] { return FadeIn::create(-2.0f); }, "D/eng: FadeIn::create: "},
        {"Sequence with a null", [none] { return Sequence::create(someInterval(), none); }, "D/eng: Sequence::create: "},
        {"empty Sequence", [] { return Sequence::create(std::vector<FiniteTimeAction*>{}); },
         "D/eng: Sequence::create: "},
        {"Spawn with a null", [none] { return Spawn::create(none, someInterval()); }, "D/eng: Spawn::create: "},
        {"Repeat of null", [none] { return Repeat::create(none, 2); }, "D/eng: Repeat::create: "},
        {"RepeatForever of null", [noInterval] { return RepeatForever::create(noInterval); },
         "D/eng: RepeatForever::create: "},
        {"ease of null", [noInterval] { return EaseSineOut::create(noInterval); }, "D/eng: ActionEase::create: "},
        {"zero rate", [] { return EaseIn::create(someInterval(), 0.0f); }, "D/eng: ActionEase::create: "},
        {"negative period", [] { return EaseElasticOut::create(someInterval(), -0.3f); },
         "D/eng: ActionEase::create: "},
        {"Speed of null", [] { return Speed::create(nullptr, 1.0f); }, "D/eng: Speed::create: "},
        {"negative speed", [] { return Speed::create(someInterval(), -1.0f); }, "D/eng: Speed::create: "},
        {"empty CallFunc", [] { return CallFunc::create(std::function<void()>()); }, "D/eng: CallFunc::create: "},
        {"empty CallFuncN", [] { return CallFuncN::create(std::function<void(Node*)>()); },
         "D/eng: CallFuncN::create: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made before the call and anew for each case, so the count below covers this case alone.
        testing_support::LogCapture log;
        EXPECT_EQ(c.make(), nullptr);
        // Stops the test when the count is wrong, since the next line reads the first entry and
        // would be out of range on an empty log.
        ASSERT_EQ(log.lines().size(), 1u);
        // Searching backwards from position 0 can match only at the start, so the result is 0
        // exactly when the line begins with the prefix.
        EXPECT_EQ(log.lines()[0].rfind(c.logged, 0), 0u) << log.lines()[0];
    }
}

TEST_F(ActionArgumentsTest, CreatedActionsAreAutoreleased) {
    // Without runAction they are gone after the frame; LeakSanitizer reports them otherwise.
    MoveBy* move = MoveBy::create(1.0f, Vec2::ZERO);
    // The one reference is the one the autorelease gives up later.
    EXPECT_EQ(move->getReferenceCount(), 1u);
    Sequence* sequence = Sequence::create(move, CallFunc::create([] {}));
    // The sequence holds its child as well, which makes two.
    EXPECT_EQ(move->getReferenceCount(), 2u);
    EXPECT_EQ(sequence->getReferenceCount(), 1u);
    // Comes last because the actions may be gone afterwards; neither pointer is used again.
    frame();
}
