/*
 * Launches the showcase application inside the GL test fixture and plays script text against it,
 * so that taps, drags, pinches and keys take the same way as in a tour. A script goes from the
 * runner to the script target, which works on the clock, the input and the lifecycle; the tests
 * then read the state of the scene. The last two tests switch to other pages with the showcase
 * command, which has to be added to the runner before a script uses it.
 */
#include "host/ShowcaseScene.h"

#include <gtest/gtest.h>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/io/FileUtils.h"
#include "host/AppLifecycle.h"
#include "host/EngineInput.h"
#include "host/EngineScriptTarget.h"
#include "game/effects/GXSkeletonAnimation.h"
#include "game/effects/GXSkeletonDataCache.h"
#include "host/GirlShowcase.h"
#include "host/GirlsShowcase.h"
#include "host/ScriptRunner.h"
#include "host/ShowcaseApp.h"
#include "host/ShowcasePageCommands.h"
#include "tests/support/GLTestFixture.h"

// The showcase driven by scripts, as the default tour does: input reaches it and it reacts.

namespace {

// The showcase application, launched into a director that already runs the fixture's scene.
class ReplacingShowcaseApp : public host::ShowcaseApp {
public:
    bool applicationDidFinishLaunching() override {
        // The fixture's scene is already running, so the showcase replaces it instead of being
        // started as the first scene.
        eng::Director* director = eng::Director::getInstance();
        director->setDesignResolutionSize(1363.0f, 768.0f, eng::ResolutionPolicy::NoBorder);
        host::ShowcaseScene* scene = host::ShowcaseScene::create();
        if (!scene) return false;
        director->replaceScene(scene);
        return true;
    }
};

class ShowcaseSceneTest : public testing_support::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        // The order matters: the target is built from the lifecycle and the runner from the
        // target, and the application is launched before either of them exists.
        m_lifecycle = std::make_unique<host::AppLifecycle>(m_app);
        ASSERT_TRUE(m_lifecycle->launch());
        m_target = std::make_unique<host::EngineScriptTarget>(*m_clock, m_input, *m_lifecycle,
                                                              host::EngineScriptTarget::Hooks{});
        m_runner = std::make_unique<host::ScriptRunner>(*m_target);
        // Running for a moment lets the replacement take effect, so that the running scene looked
        // up next is the showcase and no longer the fixture's own.
        ASSERT_TRUE(run("wait 0.1"));
        m_showcase = dynamic_cast<host::ShowcaseScene*>(m_director->getRunningScene());
        ASSERT_NE(m_showcase, nullptr);
    }

    void TearDown() override {
        // Taken down in reverse order, since the runner was built on the target. Sound is ended
        // before the base class cleans up.
        m_runner.reset();
        m_target.reset();
        eng::AudioEngine::end();
        GLTest::TearDown();
    }

    // A failing script is reported with the runner's error and does not stop the test by itself.
    // The result is returned so that SetUp can assert on it.
    bool run(const std::string& script) {
        bool ok = m_runner->runText(script);
        EXPECT_TRUE(ok) << m_runner->error();
        return ok;
    }

    eng::Node* toy(const char* name) const { return m_showcase->findChildByNameRecursive(name); }

    ReplacingShowcaseApp m_app;
    std::unique_ptr<host::AppLifecycle> m_lifecycle;
    host::EngineInput m_input;
    std::unique_ptr<host::EngineScriptTarget> m_target;
    std::unique_ptr<host::ScriptRunner> m_runner;
    host::ShowcaseScene* m_showcase = nullptr;
};

TEST_F(ShowcaseSceneTest, TappingAToyCountsAndTappingTheSkyDoesNot) {
    // The first and third taps land on toys and the second on the sky, which makes the expected
    // count 2.
    run("tap 381 410\ntap 681 700\ntap 981 410");
    EXPECT_EQ(m_showcase->getTapCount(), 2);
    ASSERT_NE(toy("ball"), nullptr);
    EXPECT_GT(toy("ball")->getNumberOfRunningActions(), 1u);  // bobbing, and now jumping
}

TEST_F(ShowcaseSceneTest, DraggingMovesTheToyWithoutTapping) {
    eng::Node* heart = toy("heart");
    ASSERT_NE(heart, nullptr);
    eng::Vec2 before = heart->getPosition();
    // The drag starts on the heart and goes 120 to the right and 60 up, which are the distances
    // checked below.
    run("drag 981 410 1101 470 0.5");
    eng::Vec2 moved = heart->getPosition() - before;
    EXPECT_NEAR(moved.x, 120.0f, 1.0f);
    EXPECT_NEAR(moved.y, 60.0f, 25.0f);  // the toy keeps bobbing up and down meanwhile
    EXPECT_EQ(m_showcase->getTapCount(), 0);
}

TEST_F(ShowcaseSceneTest, PinchingOnTheSkyScalesTheToysWithinLimits) {
    struct Case {
        const char* script;
        float scale;
    };
    // Low on the sky, where no toy reaches even at the largest scale.
    const Case cases[] = {
        {"pinch 681 110 200 300 0.3", 1.5f},
        {"pinch 681 110 300 200 0.3", 1.0f},
        {"pinch 681 110 100 1000 0.3", 1.8f},
        {"pinch 681 110 400 10 0.3", 0.5f},
    };
    // The scene is not reset between cases, so each pinch multiplies the scale the last one left
    // and the order counts. From 1.0, 200 to 300 gives 1.5, and 300 to 200 brings it back to 1.0.
    // Ten times larger stops at the limit 1.8, and forty times smaller stops at 0.5.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        run(c.script);
        EXPECT_NEAR(m_showcase->getToyScale(), c.scale, 1e-3f);
        EXPECT_EQ(m_showcase->getTapCount(), 0);
    }
}

TEST_F(ShowcaseSceneTest, BackgroundPausesTheAnimationAndBackQuits) {
    eng::Node* ball = toy("ball");
    ASSERT_NE(ball, nullptr);
    m_lifecycle->enterBackground();
    // Read after entering the background, so the comparison covers only the time spent there. The
    // script's wait still finishes while the toys stand still.
    eng::Vec2 before = ball->getPosition();
    run("wait 0.5");
    EXPECT_EQ(ball->getPosition(), before);
    m_lifecycle->enterForeground();
    run("wait 0.5");
    EXPECT_NE(ball->getPosition(), before);

    // This comes last because the back key ends the director.
    run("key back");
    EXPECT_TRUE(m_director->isEnded());
}

}  // namespace

TEST_F(ShowcaseSceneTest, GirlsPageDressesTheGirlsInTurnFromItsShelf) {
    using Choices = host::GirlFigure::Choices;
    // The page needs the pictures from the asset folder, so the root is set before the script
    // opens it.
    eng::FileUtils::getInstance()->setDefaultResourceRootPath(std::string(ZARVELLE_SOURCE_DIR) + "/assets");
    host::addShowcasePageCommands(*m_runner);
    // The first five icons are dresses 001 to 005; the fifth goes to the first girl again.
    run("showcase girls\nwait 0.2\ntap 96 74\ntap 208 74\ntap 320 74\ntap 432 74\ntap 544 74\nwait 0.2");
    // The page is now the running scene and has to be fetched again; m_showcase still holds the
    // pointer to the earlier scene.
    auto* page = dynamic_cast<host::GirlsShowcase*>(m_director->getRunningScene());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getOutfit(0), (Choices{{"dress", "005"}}));
    EXPECT_EQ(page->getOutfit(1), (Choices{{"dress", "002"}}));
    EXPECT_EQ(page->getOutfit(3), (Choices{{"dress", "004"}}));
}

TEST_F(ShowcaseSceneTest, GirlPageBlinksAndCheersWhenTapped) {
    eng::FileUtils::getInstance()->setDefaultResourceRootPath(std::string(ZARVELLE_SOURCE_DIR) + "/assets");
    host::addShowcasePageCommands(*m_runner);
    run("showcase girl\nwait 0.5");
    auto* page = dynamic_cast<host::GirlShowcase*>(m_director->getRunningScene());
    ASSERT_NE(page, nullptr);
    GXSkeletonAnimation* girl = page->getGirl();
    // Track 0 carries the body animation and track 1 the blink, which is why she can blink without
    // leaving idle.
    EXPECT_EQ(girl->getPlayingAnimationName(0), "idle");
    EXPECT_EQ(girl->getPlayingAnimationName(1), "");
    // Together with the first 0.5 s this makes 2.7 s, just past the blink's start.
    run("wait 2.2");  // the first blink comes at 2.6 s
    EXPECT_EQ(girl->getAnimationName(1), "blink");
    run("tap 681 330\nwait 0.3");
    EXPECT_EQ(page->getHappyCount(), 1);
    EXPECT_EQ(girl->getPlayingAnimationName(0), "happy");
    run("wait 1.2");  // back to breathing once the cheer is over
    EXPECT_EQ(girl->getPlayingAnimationName(0), "idle");
    run("tap 100 700\nwait 0.1");  // a tap beside her does nothing
    EXPECT_EQ(page->getHappyCount(), 1);
    // The cache is a single shared instance, so the skeleton data loaded for this page would
    // otherwise stay for later tests.
    GXSkeletonDataCache::destroyInstance();
}
