/*
 * Runs the splash on the manual clock and checks when the home scene replaces it and how often the
 * host is told. Building the home scene and showing it are separate steps: the first starts only
 * once the splash is on stage, the second also waits for the minimum time, counted from the
 * splash's creation.
 */
#include "game/app/Splash.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "game/scenes/P011/P011.h"
#include "game/platform/GXActionCode.h"
#include "game/platform/GXUtils.h"
#include "tests/game/app/AppFixture.h"
#include "tests/support/LogCapture.h"

// The splash shows the home scene no earlier than
// three seconds after it was initialised, without a transition, and then tells the host once.

namespace {

constexpr double kFrame = 1.0 / 60.0;

class SplashTest : public app_test::AppTest {
protected:
    Splash* runSplash() {
        eng::Scene* scene = Splash::createScene();
        EXPECT_NE(scene, nullptr);
        m_director->replaceScene(scene);
        return static_cast<Splash*>(scene->getChildren().front());
    }
    bool homeShown() const {
        eng::Scene* running = m_director->getRunningScene();
        return !running->getChildren().empty() && dynamic_cast<P011*>(running->getChildren().front()) != nullptr;
    }
};

TEST_F(SplashTest, TheHomeSceneWaitsForTheThreeSecondFloor) {
    testing_support::LogCapture log;
    Splash* splash = runSplash();
    const int64_t created = splash->getCreatedAtMs();
    ASSERT_GT(runUntil([splash] { return splash->isNextSceneReady(); }, 1.0), 0.0);
    EXPECT_FALSE(homeShown()) << "ready early, but held back";

    ASSERT_GT(runUntil([this] { return homeShown(); }, 4.0), 0.0);
    const int64_t shownAfter = GXUtils::millisecond() - created;
    EXPECT_GE(shownAfter, Splash::kMinimumShowMs);
    // Two frames are 33.3 ms; with 1 ms for rounding and the cut to a whole number, the switch may
    // come up to 34 ms after the floor.
    EXPECT_LE(shownAfter, Splash::kMinimumShowMs + int64_t(2 * kFrame * 1000.0 + 1.0));
    EXPECT_FALSE(m_director->getRunningScene()->isTransition()) << "no transition";
    EXPECT_EQ(m_channel.countOf(GXActionCode::kHomeShown), 1);
    EXPECT_FALSE(log.contains("D/GXUtils: Splash: the home scene could not be built"));

    frames(240);
    EXPECT_EQ(m_channel.countOf(GXActionCode::kHomeShown), 1) << "sent once";
}

TEST_F(SplashTest, AHomeSceneReadyLateIsShownAtOnce) {
    Splash* splash = runSplash();
    const int64_t created = splash->getCreatedAtMs();
    frame(0.0);         // the splash enters
    // One step of 3.5 s carries the clock past the floor while the home scene is being built, so
    // no waiting time is left.
    frame(3.5);         // the frame that builds the home scene takes longer than the floor
    EXPECT_EQ(m_channel.countOf(GXActionCode::kHomeShown), 1) << "switched in the same frame";
    // The host is told in the frame that asks for the switch, but the home scene is looked for
    // only after one more frame.
    frame();
    EXPECT_TRUE(homeShown());
    EXPECT_GE(GXUtils::millisecond() - created, 3500);
}

TEST_F(SplashTest, NothingIsShownBeforeTheSplashIsOnStage) {
    // The scene is never given to the director, so this reference keeps it alive while the frames
    // run.
    eng::RefPtr<eng::Scene> scene(Splash::createScene());
    ASSERT_NE(scene.get(), nullptr);
    // Four seconds exceed the floor, so time alone is shown not to start the build.
    frames(240);  // never run
    Splash* splash = static_cast<Splash*>(scene->getChildren().front());
    EXPECT_FALSE(splash->isNextSceneReady());
    EXPECT_EQ(m_channel.countOf(GXActionCode::kHomeShown), 0);
}

}  // namespace
