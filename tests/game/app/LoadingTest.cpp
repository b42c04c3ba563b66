/*
 * Steps changes of scene through the loading screen and checks when the target is built, when it
 * is shown and what is logged. Most tests request a scene, run until the load phase has a start
 * time, and then follow the build and the fade. Two clocks are at work: the manual one moves
 * fades, ticks and the load phase, while real preloads finish on worker threads, so the helpers
 * that wait for them run frames of zero length. The tests read their results from FakeScene's
 * static members and from Loading::s_isLoading, which outlive a single change, so a test that
 * loops over cases has to reset FakeScene itself.
 */
#include "game/app/Loading.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchInput.h"
#include "engine/scene/Scene.h"
#include "engine/io/FileUtils.h"
#include "game/app/PLoader.h"
#include "game/effects/GXSkeletonDataCache.h"
#include "game/framework/layout/GXLayerJson.h"
#include "game/framework/layout/GXLayerJsonPreload.h"
#include "game/platform/GXUtils.h"
#include "tests/game/app/AppFixture.h"
#include "tests/support/LogCapture.h"

// A change of scene on the manual clock: fade 0.8 s, 0.1 s, the load step, at least 500 ms of
// load phase, fade 0.8 s; preloads counted by their notifications, with a ten-second watchdog.

namespace {

using app_test::FakeScene;

constexpr double kFrame = 1.0 / 60.0;
constexpr double kFade = 0.8;
const char* kTimeoutLine = "D/GXUtils: operator(): loading error, wait async callback timeout.";

class LoadingTest : public app_test::AppTest {
protected:
    // Gives null while a transition is the running scene, so the layer can be found only after the
    // first fade and until the second begins. Tests that use the result without a check rely on
    // startLoadPhase having run first.
    Loading* loadingLayer() const {
        eng::Scene* running = m_director->getRunningScene();
        if (!running || running->isTransition() || running->getChildren().empty()) return nullptr;
        return dynamic_cast<Loading*>(running->getChildren().front());
    }
    // Being built is not enough: during the fade the running scene is the transition, and the
    // target counts as shown only once its parent is the running scene itself.
    bool targetShown() const {
        eng::Scene* running = m_director->getRunningScene();
        return FakeScene::lastBuilt && running && !running->isTransition() &&
               FakeScene::lastBuilt->getParent() == running;
    }
    // Goes to the fake scene and runs until the load step has begun; the load phase's start time.
    double startLoadPhase(GameNumber number) {
        EXPECT_NE(Loading::gotoScene(number, nullptr), nullptr);
        // The start time stays 0 until the load phase begins, so a non-zero value marks the end of
        // the fade. The null check has to come first, because no loading layer is found while the
        // fade runs.
        return runUntil([this] { return loadingLayer() && loadingLayer()->getLoadStartTimeMs() != 0; }, 2.0);
    }

    // Runs until the fake scene's asynchronous load has announced `fake` preloads besides its
    // real one, then lets the real one complete without moving the clock (the workers run in real
    // time); the clock time at which the load step queued them.
    double waitForPreloads(int fake) {
        // The real preload counts as one more: with two fake ones the count first has to reach 3,
        // and the loop below then brings it down to 2.
        const double queued = runUntil([&] { return loadingLayer() && loadingLayer()->getPendingPreloads() == fake + 1; }, 1.0);
        // The deadline is taken from real time because the manual clock stands still here; it
        // keeps a preload that never finishes from hanging the test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (queued > 0 && loadingLayer()->getPendingPreloads() > fake && std::chrono::steady_clock::now() < deadline) {
            // A frame of zero length lets finished work be counted without adding time to the
            // watchdog or to the load phase, so the returned time stays valid as the start of the
            // wait.
            frame(0.0);
            std::this_thread::yield();
        }
        EXPECT_EQ(loadingLayer()->getPendingPreloads(), fake) << "the real preload completed";
        return queued;
    }

    // Runs frames without moving the clock until the target is built (the workers run in real time).
    void waitForBuild() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // The loop also ends at the deadline with nothing built, so callers have to check
        // FakeScene::builds afterwards.
        while (FakeScene::builds == 0 && std::chrono::steady_clock::now() < deadline) {
            frame(0.0);
            std::this_thread::yield();
        }
    }

    // The two records differ in their last argument: without an asynchronous load function the
    // target is built at the load step, with one it can wait for preloads. Each record lasts as
    // long as the fixture object, so every test starts with both registered.
    PLoader m_plain{kGameSpa, &FakeScene::create, nullptr};
    PLoader m_preloading{kGameHair, &FakeScene::create, &FakeScene::asyncLoad};
};

TEST_F(LoadingTest, WithoutPreloadsTheTargetIsBuiltAtTheLoadStepAndShownAfterTheMinimum) {
    // The check below compares addresses, not text, so the same array has to be passed and
    // compared. The cast is needed because gotoScene takes a pointer to non-const data.
    static const char data[] = "fromMiniGame";
    const double start = now();
    Loading* loading = Loading::gotoScene(kGameSpa, const_cast<char*>(data));
    ASSERT_NE(loading, nullptr);
    EXPECT_TRUE(Loading::s_isLoading);
    EXPECT_EQ(Loading::s_loadingType, 2);

    const double loadStart = runUntil([loading] { return loading->getLoadStartTimeMs() != 0; }, 2.0);
    // Three frames are 0.05 s, so a fade of 0.75 to 0.85 s passes.
    EXPECT_NEAR(loadStart - start, kFade, 3 * kFrame) << "the fade into the loading screen";
    EXPECT_EQ(FakeScene::builds, 0);

    const double built = runUntil([] { return FakeScene::builds > 0; }, 2.0);
    EXPECT_NEAR(built - loadStart, 0.1, 2 * kFrame) << "built at the load step";
    EXPECT_EQ(FakeScene::lastData, data) << "the data reaches the creation function untouched";

    const double released = runUntil([] { return !Loading::s_isLoading; }, 2.0);
    // The lower bound is strict except for 1e-9, which absorbs the rounding of added frame times.
    // The upper bound allows two frames, so the release has to fall between 0.5 and about 0.533 s.
    EXPECT_GE(released - loadStart, 0.5 - 1e-9) << "500 ms of load phase before the target shows";
    EXPECT_LT(released - loadStart, 0.5 + 2 * kFrame);

    const double shown = runUntil([this] { return targetShown(); }, 2.0);
    // s_isLoading turns false when the second fade begins, not when it ends, which is why a whole
    // fade still lies between the release and the target being shown.
    EXPECT_NEAR(shown - released, kFade, 3 * kFrame) << "the fade to the target";
    EXPECT_EQ(FakeScene::builds, 1);
}

TEST_F(LoadingTest, TwoPreloadsWithOneCompletionWaitForTheSecond) {
    FakeScene::preloadsToStart = 2;
    startLoadPhase(kGameHair);
    ASSERT_GT(waitForPreloads(2), 0.0);
    EXPECT_NE(loadingLayer()->getActionByTag(Loading::kWatchdogTag), nullptr) << "the watchdog runs";

    postPreloadComplete();
    EXPECT_EQ(loadingLayer()->getPendingPreloads(), 1);
    // Two seconds are well past the load step and the 500 ms minimum but far short of the
    // watchdog's ten, so only the missing completion can be holding the build back.
    frames(120);
    EXPECT_EQ(FakeScene::builds, 0) << "one preload is still out";

    postPreloadComplete();
    // No frame runs between the completion and this check: the target is built inside the
    // notification itself.
    EXPECT_EQ(FakeScene::builds, 1) << "built when the last one completes";
    EXPECT_EQ(loadingLayer()->getActionByTag(Loading::kWatchdogTag), nullptr) << "the watchdog stops";
    EXPECT_GE(runUntil([this] { return targetShown(); }, 2.0), 0.0);
}

TEST_F(LoadingTest, TheWatchdogGivesUpInTheTenthSecondAfterTheLastCompletion) {
    struct Case {
        const char* name;
        double completeAfter;  // seconds into the wait for one of two preloads; < 0: never
        double builtAfter;     // seconds into the wait
    };
    // The watchdog ticks on whole seconds from the start of the wait, and a completion clears the
    // count without moving the ticks. After one at 4.5 s the next tick, at 5 s, counts 1 and the
    // tenth comes at 14 s, not at 14.5 s.
    const Case cases[] = {
        {"no completion at all", -1.0, 10.0},
        {"a completion at 4.5 s resets the count", 4.5, 14.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset the second case would still see the first one's build, and its wait
        // for a build would end at once.
        FakeScene::reset();
        FakeScene::preloadsToStart = 2;
        testing_support::LogCapture log;
        startLoadPhase(kGameHair);
        const double waitStart = waitForPreloads(2);
        ASSERT_GT(waitStart, 0.0);
        if (c.completeAfter >= 0.0) {
            runUntil([&] { return now() - waitStart >= c.completeAfter; }, 20.0);
            postPreloadComplete();
            EXPECT_EQ(loadingLayer()->getWatchdogTicks(), 0);
        }
        // Stops 0.1 s short of the expected build, at 9.9 or 13.9 s, where nine ticks have been
        // counted in both cases.
        runUntil([&] { return now() - waitStart >= c.builtAfter - 0.1; }, 20.0);
        EXPECT_EQ(FakeScene::builds, 0) << "still waiting just before the tenth second";
        EXPECT_EQ(loadingLayer()->getWatchdogTicks(), 9);
        EXPECT_FALSE(log.contains(kTimeoutLine));

        const double built = runUntil([] { return FakeScene::builds > 0; }, 1.0);
        EXPECT_NEAR(built - waitStart, c.builtAfter, 2 * kFrame);
        EXPECT_EQ(log.count(kTimeoutLine), 1u);

        postPreloadComplete();  // late completions build nothing more
        postPreloadComplete();
        EXPECT_EQ(FakeScene::builds, 1);
        EXPECT_GE(runUntil([this] { return targetShown(); }, 2.0), 0.0) << "shown anyway";
    }
}

TEST_F(LoadingTest, AnAsynchronousLoadThatQueuesNothingBuildsAtOnce) {
    const double loadStart = startLoadPhase(kGameHair);
    const double built = runUntil([] { return FakeScene::builds > 0; }, 1.0);
    // An asynchronous load function alone does not start a wait. With no preload pending the build
    // comes at the load step, just as for a target registered without one.
    EXPECT_NEAR(built - loadStart, 0.1, 2 * kFrame);
    EXPECT_EQ(loadingLayer()->getActionByTag(Loading::kWatchdogTag), nullptr);
}

// A scene whose asynchronous load preloads a real layout: the preloader's task is waited for.
struct PreloadingScene {
    static bool preloaded;     // the preload's callback has run
    static bool builtAfter;    // the scene was built after it
    static void asyncLoad() {
        GXLayerJsonPreload::getInstance()->asyncPreload(Loading::kLayoutFile, nullptr,
                                                        [](const std::string&, void*) { preloaded = true; });
    }
    static eng::Node* create(void* data) {
        // The flag is copied at the moment of creation, since by the end of the test preloaded
        // would be true whichever came first.
        builtAfter = preloaded;
        return FakeScene::create(data);
    }
};
bool PreloadingScene::preloaded = false;
bool PreloadingScene::builtAfter = false;

TEST_F(LoadingTest, ARealPreloadIsWaitedForBeforeTheTargetIsBuilt) {
    PLoader loader(kGameMakeUp, &PreloadingScene::create, &PreloadingScene::asyncLoad);
    // These statics keep their values from one test to the next, so they have to be cleared before
    // the change begins.
    PreloadingScene::preloaded = PreloadingScene::builtAfter = false;
    startLoadPhase(kGameMakeUp);
    ASSERT_GT(runUntil([this] { return loadingLayer()->getPendingPreloads() == 1; }, 1.0), 0.0);
    EXPECT_NE(loadingLayer()->getActionByTag(Loading::kWatchdogTag), nullptr) << "the preloader reports a task";
    waitForBuild();
    EXPECT_EQ(FakeScene::builds, 1);
    EXPECT_TRUE(PreloadingScene::builtAfter);
    EXPECT_GE(runUntil([this] { return targetShown(); }, 3.0), 0.0);
}

TEST_F(LoadingTest, CompletionsOfTasksAnEarlierSceneStartedDoNotEndTheWaitForThisScenesOwn) {
    PLoader loader(kGameMakeUp, &PreloadingScene::create, &PreloadingScene::asyncLoad);
    for (int earlier : {1, 2}) {  // the count reaches 0 too soon, or goes below 0 before the own one ends
        SCOPED_TRACE(earlier);
        FakeScene::reset();
        PreloadingScene::preloaded = PreloadingScene::builtAfter = false;
        startLoadPhase(kGameMakeUp);
        ASSERT_GT(runUntil([this] { return loadingLayer()->getPendingPreloads() == 1; }, 1.0), 0.0);
        // With one preload of its own pending, one stray completion takes the count from 1 to 0
        // and two take it to -1. Neither may build the target.
        for (int i = 0; i < earlier; ++i) postPreloadComplete();
        EXPECT_EQ(FakeScene::builds, 0) << "this scene's own preload is still loading";
        // The manual clock does not move in here, so the watchdog cannot be what triggers the
        // build.
        waitForBuild();
        EXPECT_EQ(FakeScene::builds, 1) << "built when its own preload completes, not by the watchdog";
        EXPECT_TRUE(PreloadingScene::builtAfter);
        EXPECT_GE(runUntil([this] { return targetShown(); }, 3.0), 0.0);
    }
}

TEST_F(LoadingTest, TheListenersGoWithTheLoadingScreen) {
    FakeScene::preloadsToStart = 1;
    startLoadPhase(kGameHair);
    waitForPreloads(1);
    postPreloadComplete();
    ASSERT_GE(runUntil([this] { return targetShown(); }, 3.0), 0.0);
    // A preload of the next scene's making no longer reaches the old loading screen.
    postPreloadStart();
    postPreloadComplete();
    frames(2);
    // A second build would mean that the old loading screen still heard the notifications.
    EXPECT_EQ(FakeScene::builds, 1);
}

TEST_F(LoadingTest, AnUnregisteredNumberChangesNothing) {
    testing_support::LogCapture log;
    eng::Scene* before = m_director->getRunningScene();
    EXPECT_EQ(Loading::gotoScene(kGameShow, nullptr), nullptr);
    EXPECT_EQ(Loading::gotoScene(static_cast<GameNumber>(77), nullptr), nullptr);
    EXPECT_TRUE(log.contains("D/GXUtils: gotoScene: no scene is registered as P010Show 10"));
    EXPECT_TRUE(log.contains("D/GXUtils: gotoScene: no scene is registered as P077 77"));
    // One second is longer than the 0.8 s fade, so a change started by mistake would have replaced
    // the running scene by now.
    frames(60);
    EXPECT_EQ(m_director->getRunningScene(), before);
    EXPECT_FALSE(Loading::s_isLoading);
    EXPECT_EQ(Loading::createNextSceneNode(kGameShow, nullptr), nullptr);
    EXPECT_EQ(Loading::createNextScene(kGameShow, nullptr), nullptr);
}

TEST_F(LoadingTest, ATargetThatBuildsNothingLeavesThePlayerOnTheTestMenu) {
    FakeScene::buildsNothing = true;
    testing_support::LogCapture log;
    startLoadPhase(kGameSpa);
    const double released = runUntil([] { return !Loading::s_isLoading; }, 2.0);
    ASSERT_GT(released, 0.0);
    EXPECT_TRUE(log.contains("D/GXUtils: createAndShowNextScene: P001Spa built no scene; showing the test menu"));
    // The release only marks the start of the fade, so the transition has to end before the
    // running scene's children can be examined.
    runUntil([this] { return !m_director->getRunningScene()->isTransition(); }, 2.0);
    eng::Scene* running = m_director->getRunningScene();
    ASSERT_EQ(running->getChildren().size(), 1u);
    EXPECT_EQ(running->getChildren().front()->getName(), "Test Menu");
}

TEST_F(LoadingTest, ASecondChangeDuringTheFadeWinsAndTheFirstTargetIsNeverBuilt) {
    PLoader other(kGameMakeUp, [](void*) -> eng::Node* {
        eng::Node* node = eng::Node::create();
        node->setName("other");
        return node;
    }, nullptr);
    testing_support::LogCapture log;
    ASSERT_NE(Loading::gotoScene(kGameSpa, nullptr), nullptr);
    frames(20);  // a third of the way into the fade
    ASSERT_NE(Loading::gotoScene(kGameMakeUp, nullptr), nullptr);
    EXPECT_TRUE(log.contains("D/GXUtils: gotoScene: a change of scene is still running; now going to P003MakeUp"));
    ASSERT_GT(runUntil([this] {
        eng::Scene* running = m_director->getRunningScene();
        return !Loading::s_isLoading && !running->isTransition() && running->getChildren().size() == 1 &&
               running->getChildren().front()->getName() == "other";
    }, 5.0), 0.0);
    EXPECT_EQ(FakeScene::builds, 0);
    // Two more seconds give a load step of the abandoned screen ample time to show itself as a
    // build.
    frames(120);
    EXPECT_EQ(FakeScene::builds, 0) << "the abandoned loading screen never ran its load step";
}

TEST_F(LoadingTest, TheLayoutSitsAtTheBottomCentreAndLoopsItsAnimation) {
    Loading* loading = Loading::create(kGameSpa, nullptr, Loading::kPhaseLoad);
    ASSERT_NE(loading, nullptr);
    ASSERT_TRUE(loading->hasLayout());
    auto* layout = dynamic_cast<GXLayerJson*>(loading->getChildByName("loading"));
    ASSERT_NE(layout, nullptr);
    // With the anchor in the middle of the bottom edge, the position (681.5, 0) checked below
    // names that point of the layout.
    EXPECT_EQ(layout->getAnchorPoint(), eng::Vec2(0.5f, 0.0f));
    EXPECT_FALSE(layout->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(layout->getPosition(), eng::Vec2(1363.0f * 0.5f, 0.0f));
    EXPECT_NE(layout->getActionByTag(GXLayerJson::kTagTimeline), nullptr) << "aniLoading runs";
}

TEST_F(LoadingTest, WithoutItsLayoutTheLoadingScreenIsPlainAndTheChangeGoesOn) {
    // Moves the resource root to the test's own folder, so the layout file is not found there.
    eng::FileUtils::getInstance()->setDefaultResourceRootPath(m_dir.path());
    testing_support::LogCapture log;
    Loading* loading = Loading::gotoScene(kGameSpa, nullptr);
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->hasLayout());
    EXPECT_EQ(log.count("D/GXUtils: Loading: game/json/loading.json could not be loaded; showing a plain loading screen"),
              1u);
    EXPECT_FALSE(loading->getChildren().empty()) << "something to look at";
    EXPECT_GT(runUntil([this] { return targetShown(); }, 4.0), 0.0);
}

TEST_F(LoadingTest, TheLoadStepFreesTheSkeletonsNoSceneHolds) {
    GXSkeletonDataCache* cache = GXSkeletonDataCache::getInstance();
    ASSERT_NE(cache->addSkeletonData("game/spine/girl001.json", "game/spine/girl001.atlas"), nullptr);
    const double loadStart = startLoadPhase(kGameSpa);
    EXPECT_NE(cache->getSkeletonData("game/spine/girl001.json"), nullptr) << "kept until the load step";
    // 0.15 s is past the load step at 0.1 s but well before the 500 ms minimum ends, so the
    // skeleton has to go at the load step and not at the change to the target.
    runUntil([&] { return now() - loadStart > 0.15; }, 1.0);
    EXPECT_EQ(cache->getSkeletonData("game/spine/girl001.json"), nullptr);
    // The cache is shared by the whole process, so it is destroyed here to leave nothing for later
    // tests.
    GXSkeletonDataCache::destroyInstance();
}

TEST_F(LoadingTest, TheLoadingScreenSwallowsEveryTouch) {
    int touchesUnderneath = 0;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](eng::Touch*, eng::Event*) {
        ++touchesUnderneath;
        return true;
    };
    m_director->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 10);
    startLoadPhase(kGameSpa);
    eng::TouchInput input;
    // The points lie near one corner, in the middle and near the opposite corner, to show that the
    // whole area is covered.
    for (const eng::Vec2& at : {eng::Vec2(5.0f, 5.0f), eng::Vec2(681.0f, 384.0f), eng::Vec2(1358.0f, 763.0f)}) {
        input.handleTouchBegin(0, at);
        input.handleTouchEnd(0, at);
    }
    EXPECT_EQ(touchesUnderneath, 0);
    // The listener's lambda refers to a local counter, so it has to be removed before the function
    // returns.
    m_director->getEventDispatcher()->removeEventListener(listener);
}

}  // namespace
