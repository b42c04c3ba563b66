/*
 * Drives the game application through launch, background and return, with time moved by hand.
 * Outcomes are read from outside: the running scene, the stored language, the scale globals, log
 * lines and the requests recorded by the fixture's host channel. A test launches an application,
 * steps frames or jumps the clock, and compares. Cases in one test share the director and the
 * preferences, so several of them destroy the application between rounds.
 */
#include "game/app/GameApplication.h"

#include <gtest/gtest.h>

#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/Loading.h"
#include "game/app/PLoader.h"
#include "game/app/Splash.h"
#include "game/platform/GXActionCode.h"
#include "game/platform/GXUtils.h"
#include "tests/game/app/AppFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedEnv.h"

// Launch, background and foreground of the game application, on the manual clock.

namespace {

// Must match the logged line exactly: its presence marks a short absence and its absence a new
// session.
const char* kShortAbsenceLine = "D/GXUtils: applicationWillEnterForeground: session resume less than: 30000";

class GameApplicationTest : public app_test::AppTest {
protected:
    void TearDown() override {
        // The application goes first, while the director and services it may use are still up; the
        // base teardown then shuts them down. The scale factors are globals and would otherwise
        // carry over into the next test.
        m_app.reset();
        AppTest::TearDown();
        TO_SCALE_WIDTH = 1.0f;
        TO_SCALE_HEIGHT = 1.0f;
    }
    void launch() {
        // Without this reset, make_unique would construct the new application before the
        // assignment destroyed the old one, and two would exist for a moment.
        m_app.reset();
        m_app = std::make_unique<GameApplication>();
        ASSERT_TRUE(m_app->applicationDidFinishLaunching());
    }
    int ratingRequests() const { return m_channel.countOf(GXActionCode::kRatingOnStartup); }
    // Away for `ms` milliseconds: the clock moves without frames, as in a stopped frame loop.
    void awayFor(int64_t ms) {
        m_app->applicationDidEnterBackground();
        EXPECT_FALSE(m_director->isAnimating());
        // Time jumps between the two calls, so the application sees only the length of the gap.
        m_clock->setTime(now() + double(ms) / 1000.0);
        m_app->applicationWillEnterForeground();
        EXPECT_TRUE(m_director->isAnimating());
    }

    std::unique_ptr<GameApplication> m_app;
};

TEST_F(GameApplicationTest, LaunchForcesChineseWhateverTheDeviceOrStoredLanguage) {
    struct Case {
        const char* locale;
        int stored;  // -1: nothing stored yet
    };
    const Case cases[] = {{"en_US.UTF-8", -1}, {"fr_FR.UTF-8", -1}, {"de_DE.UTF-8", 4}, {"C", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        // LC_ALL outranks LANG, so it must not carry a value of its own while the case sets LANG.
        testing_support::ScopedEnv lcAll("LC_ALL", nullptr);
        testing_support::ScopedEnv lang("LANG", c.locale);
        if (c.stored >= 0) eng::UserDefault::getInstance()->setIntegerForKey("LanguageType", c.stored);
        // Search paths and the language singleton are left over from the round before; clearing
        // both makes sure the values checked come from this launch.
        eng::FileUtils::getInstance()->setSearchPaths({});
        ConfigLanguageSetting::release();
        // Capturing must begin before the launch, which writes the expected line.
        testing_support::LogCapture log;
        launch();
        EXPECT_EQ(ConfigLanguageSetting::instance()->getCurLanguage(), LanguageType::Chinese);
        EXPECT_EQ(eng::UserDefault::getInstance()->getIntegerForKey("LanguageType", -1), 1);
        const std::vector<std::string> paths = eng::FileUtils::getInstance()->getSearchPaths();
        ASSERT_FALSE(paths.empty());
        EXPECT_EQ(paths.front(), "zh-cn/");
        EXPECT_TRUE(log.contains("D/GXUtils: applicationDidFinishLaunching: -- APP TARGET Google --"));
        m_app.reset();
    }
}

TEST_F(GameApplicationTest, LanguageFoldersFollowTheTable) {
    EXPECT_STREQ(GameApplication::languageFolder(LanguageType::English), "");
    EXPECT_STREQ(GameApplication::languageFolder(LanguageType::Chinese), "zh-cn/");
    EXPECT_STREQ(GameApplication::languageFolder(LanguageType::Dutch), "nl-nl/");
    EXPECT_STREQ(GameApplication::languageFolder(LanguageType::Arabic), "ar-sa/");
    // Values such as 13 and -1 can come from a cast of a stored number, and must give the same
    // folder as English.
    EXPECT_STREQ(GameApplication::languageFolder(static_cast<LanguageType>(13)), "");
    EXPECT_STREQ(GameApplication::languageFolder(static_cast<LanguageType>(-1)), "");
}

TEST_F(GameApplicationTest, ScaleFactorsAreVisibleOverDesignSize) {
    struct Case {
        float frameWidth, frameHeight, scaleWidth, scaleHeight;
    };
    // NoBorder takes the larger of the two ratios. For 1024 x 768 that is 768 / 768 = 1, so 1024
    // of 1363 units stay visible, about 0.751. For 1920 x 1080 it is 1920 / 1363, about 1.409,
    // which leaves some 766.7 of 768 units in height, about 0.998.
    const Case cases[] = {
        {1363, 768, 1.0f, 1.0f},
        {2726, 1536, 1.0f, 1.0f},
        {1024, 768, 1024.0f / 1363.0f, 1.0f},      // narrower: the sides are cropped
        {1920, 1080, 1.0f, 1080.0f / (1920.0f / 1363.0f) / 768.0f},  // the top and bottom are cropped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameWidth << "x" << c.frameHeight);
        m_director->setFrameSize(eng::Size(c.frameWidth, c.frameHeight));
        launch();
        EXPECT_NEAR(TO_SCALE_WIDTH, c.scaleWidth, 1e-4);
        EXPECT_NEAR(TO_SCALE_HEIGHT, c.scaleHeight, 1e-4);
        // Cropping changes what is visible, not the design size that layouts count in.
        EXPECT_EQ(m_director->getWinSize(), eng::Size(1363.0f, 768.0f));
        m_app.reset();
    }
}

TEST_F(GameApplicationTest, LaunchRunsTheSplashAndAsksAboutRatingTwoSecondsLater) {
    launch();
    // A frame of no length lets the director bring up the launch scene without using up any of the
    // two seconds.
    frame(0.0);
    eng::Scene* running = m_director->getRunningScene();
    ASSERT_FALSE(running->getChildren().empty());
    EXPECT_NE(dynamic_cast<Splash*>(running->getChildren().front()), nullptr);
    // The checks at 1.95 and 2.02 bracket the two seconds closely, leaving room for steps of 1/60
    // s.
    runUntil([this] { return now() >= 1.95; }, 3.0);
    EXPECT_EQ(ratingRequests(), 0);
    runUntil([this] { return now() >= 2.02; }, 1.0);
    ASSERT_EQ(ratingRequests(), 1);
    // The link has to start at index 2, right after two leading characters of the request text.
    EXPECT_EQ(m_channel.requests.back().second.find("https://zarvelle.example/app/makeover"), 2u)
        << m_channel.requests.back().second;
}

TEST_F(GameApplicationTest, AnAbsenceOfThirtySecondsOrMoreStartsANewSession) {
    struct Case {
        int64_t absenceMs;
        bool newSession;
    };
    // 29999 and 30000 lie on either side of the limit, which itself counts as a new session.
    const Case cases[] = {{1000, false}, {29999, false}, {30000, true}, {600000, true}};
    launch();
    // 180 frames are three seconds, so the launch's own rating request is over and cannot be
    // counted in a case below.
    frames(180);  // past the launch's session timer
    for (const Case& c : cases) {
        SCOPED_TRACE(c.absenceMs);
        const int before = ratingRequests();
        testing_support::LogCapture log;
        awayFor(c.absenceMs);
        EXPECT_EQ(log.contains(kShortAbsenceLine), !c.newSession);
        // 115 frames are about 1.92 s and the ten after them reach about 2.08 s, so the request
        // has to fall in between. Comparing with the count from before keeps the cases
        // independent.
        frames(115);
        EXPECT_EQ(ratingRequests(), before) << "nothing before two seconds";
        frames(10);
        EXPECT_EQ(ratingRequests(), before + (c.newSession ? 1 : 0));
    }
}

TEST_F(GameApplicationTest, StartingInAScenePassesThroughTheLoadingScreen) {
    PLoader fake(kGameSandwich, &app_test::FakeScene::create, nullptr);
    struct Case {
        GameNumber number;
        const char* shown;
    };
    // Only the first number is tied to the fake scene here; the cake number is expected to end at
    // the test menu instead.
    const Case cases[] = {{kGameSandwich, "fake scene"}, {kGameCakeDesign, "Test Menu"}, {kGameTestMenu, "Test Menu"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        // The launch helper does not fit, because the start scene must be set between construction
        // and launching.
        m_app = std::make_unique<GameApplication>();
        m_app->setStartScene(c.number);
        ASSERT_TRUE(m_app->applicationDidFinishLaunching());
        // Both conditions are needed: once loading ends, a transition may still be the running
        // scene, and its children are not the ones checked below. Comparing with 0 rejects the -1
        // of a timeout.
        ASSERT_GT(runUntil([this] { return !Loading::s_isLoading && !m_director->getRunningScene()->isTransition(); },
                           4.0), 0.0);
        eng::Scene* running = m_director->getRunningScene();
        ASSERT_EQ(running->getChildren().size(), 1u);
        EXPECT_EQ(running->getChildren().front()->getName(), c.shown);
        m_app.reset();
    }
}

}  // namespace
