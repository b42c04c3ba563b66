/*
 * Checks the parts of GXUtils that depend on time or on stored state: clock readings, click
 * throttling, delayed tasks, first-run flags and random numbers. The tests step the clock by hand
 * with frame and frames, so intervals can be checked to the millisecond and repeated runs agree.
 * State kept between calls, such as the time of the last allowed click, is dropped by shutdown,
 * which the first-run test uses to act out a new launch.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "engine/io/UserDefault.h"
#include "game/platform/GXUtils.h"
#include "tests/game/platform/GXTestFixture.h"

namespace {

class GXUtilsTimeTest : public gx_test::GXTest {};

TEST_F(GXUtilsTimeTest, MillisecondsFollowTheEngineClockAsWallClockTime) {
    const int64_t start = GXUtils::millisecond();
    EXPECT_GT(start, int64_t(1600000000) * 1000);  // a real date, after 2020
    frame(1.5);
    EXPECT_EQ(GXUtils::millisecond() - start, 1500);
    frames(3, 0.25);
    // Three steps of 0.25 s add 750 ms to the 1500 above.
    EXPECT_EQ(GXUtils::millisecond() - start, 2250);
}

TEST_F(GXUtilsTimeTest, LocalTimeTextsHaveTheirDigits) {
    const std::string full = GXUtils::getSystemYMDHMS();
    const std::string day = GXUtils::getSystemYMD();
    ASSERT_EQ(full.size(), 14u);
    ASSERT_EQ(day.size(), 8u);
    for (char c : full) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c))) << full;
    EXPECT_EQ(full.substr(0, 8), day);
}

TEST_F(GXUtilsTimeTest, ClickThrottleAllowsOncePerIntervalAndKey) {
    EXPECT_TRUE(GXUtils::canClick("camera", 100));
    frame(0.05);
    EXPECT_FALSE(GXUtils::canClick("camera", 100));
    EXPECT_TRUE(GXUtils::canClick("photos", 100));  // keys are independent
    frame(0.05);                                      // exactly 100 ms after the allowed call
    // The elapsed time must exceed the interval: exactly 100 ms is still refused, and 101 ms below
    // is allowed.
    EXPECT_FALSE(GXUtils::canClick("camera", 100));
    frame(0.001);
    EXPECT_TRUE(GXUtils::canClick("camera", 100));
    EXPECT_FALSE(GXUtils::canClick("camera", 100));   // the allowed call restarts the interval
    EXPECT_TRUE(GXUtils::canClick("camera", -1));     // a negative interval never throttles
}

TEST_F(GXUtilsTimeTest, RefusedClicksDoNotExtendTheInterval) {
    EXPECT_TRUE(GXUtils::canClick("k", 100));
    // The refusals fall at 20, 40, 60, 80 and 100 ms. If each restarted the interval, the click at
    // 120 ms would be refused as well.
    for (int i = 0; i < 5; ++i) {
        frame(0.02);
        EXPECT_FALSE(GXUtils::canClick("k", 100));
    }
    frame(0.02);  // 120 ms after the first, allowed call
    EXPECT_TRUE(GXUtils::canClick("k", 100));
}

TEST_F(GXUtilsTimeTest, DelayedTasksRunOnceOnTheRightFrameUnderFreshKeys) {
    std::vector<std::string> ran;
    const std::string a = GXUtils::delayExecute(0.5f, [&](float) { ran.push_back("a"); });
    const std::string b = GXUtils::delayExecute(0.5f, [&](float) { ran.push_back("b"); });
    EXPECT_EQ(a, "_utilsTimer1");
    EXPECT_EQ(b, "_utilsTimer2");
    // Half a second is 30 frames, so after 29 neither task may have run.
    frames(29);
    EXPECT_TRUE(ran.empty());
    frame();  // 30 frames of 1/60 s
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    frames(60);
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(GXUtilsTimeTest, ADelayedTaskCanScheduleAnother) {
    int runs = 0;
    std::function<void(float)> again = [&](float) {
        // The function refers to itself by reference, so it has to stay in scope while the frames
        // below run. Each run schedules the next until the third, which leaves two of the five
        // frames to spare.
        if (++runs < 3) GXUtils::delayExecute(0.0f, again);
    };
    GXUtils::delayExecute(0.0f, again);
    frames(5);
    EXPECT_EQ(runs, 3);
}

TEST_F(GXUtilsTimeTest, FirstRunFlagsFollowTheLaunches) {
    // Each launch: a new process reads the store afresh and runs the start-up step once.
    const bool expectedFirstRun[] = {true, false, false};
    for (bool expected : expectedFirstRun) {
        GXUtils::shutdown();
        reloadPreferences();
        GXUtils::start();
        // If this second call counted as a launch, the first round would already report false.
        GXUtils::start();  // later calls in the same run do nothing
        EXPECT_EQ(GXUtils::isFirstRunAfterInstall(), expected);
    }
    reloadPreferences();
    // The default is true, so a false answer can only come from the stored value.
    EXPECT_FALSE(eng::UserDefault::getInstance()->getBoolForKey("isFirstRunAfterInstall2", true));
}

TEST_F(GXUtilsTimeTest, RandomNumbersStayInRangeAndRepeatForTheSameSeed) {
    // The bound is exclusive, and 0, which leaves no valid number, gives 0.
    EXPECT_EQ(GXUtils::randomInt(0), 0);
    GXUtils::randomize();
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) {
        const int r = GXUtils::randomInt(7);
        ASSERT_GE(r, 0);
        ASSERT_LT(r, 7);
        first.push_back(r);
    }
    GXUtils::randomize();  // the same second on the manual clock: the same sequence
    for (int expected : first) EXPECT_EQ(GXUtils::randomInt(7), expected);
}

}  // namespace
