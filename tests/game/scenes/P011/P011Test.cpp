#include "game/scenes/P011/P011.h"

#include <gtest/gtest.h>

#include "engine/io/UserDefault.h"
#include "engine/scene/Scene.h"
#include "game/app/Loading.h"
#include "game/app/PLoader.h"
#include "game/effects/GXSkeletonAnimation.h"
#include "game/framework/layout/GXLayerJson.h"
#include "game/framework/nodes/GXButton.h"
#include "game/framework/nodes/GXSprite.h"
#include "game/platform/GXActionCode.h"
#include "game/scenes/base/MUtils.h"
#include "game/scenes/base/QNToolbar.h"
#include "tests/game/scenes/SceneSpy.h"
#include "tests/game/scenes/SceneTest.h"

// The home screen: the intro, the play button's first-run rule, the toolbar and the back key.

namespace {

using scenes_test::SceneSpy;

// Seconds from the entrance until play answers: 1 s, "aniPlayIn", 1 s, with a frame to spare.
constexpr float kIntroSeconds = 3.7f;

class P011Test : public scenes_test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The flag is static, so a test that ended with it false would change the next one;
        // TearDown restores it for the same reason.
        P011::s_isFirstRun = true;
    }
    void TearDown() override {
        P011::s_isFirstRun = true;
        GameGLTest::TearDown();
    }

    // This name hides the base class's template, so the call has to be qualified.
    P011* enter() { return SceneTest::enter<P011>(); }
    // A failed assertion in here returns from this helper only, and the calling test goes on.
    // Converting the middle of the button's own content box keeps the tap on target whatever its
    // anchor or scale.
    void tapPlay(P011* home) {
        GXSprite* play = home->getPlayButton();
        ASSERT_NE(play, nullptr);
        tap(play->convertToWorldSpace(eng::Vec2(play->getContentSize().width * 0.5f,
                                                play->getContentSize().height * 0.5f)));
    }
    int storyBuilds() const { return m_story.builds(); }
    int modeBuilds() const { return m_modes.builds(); }

    // As members, the spies are in place before SetUp runs and hand back the saved entries only
    // when the fixture is destroyed, after TearDown.
    SceneSpy<kGameStory> m_story;
    SceneSpy<kGameModeSelect> m_modes;
};

TEST_F(P011Test, TheIntroHidesPlayUntilItHasRunAndTheTitleEndsIdling) {
    P011* home = enter();
    ASSERT_NE(home, nullptr);
    GXSprite* play = home->getPlayButton();
    ASSERT_NE(play, nullptr);
    GXSkeletonAnimation* title = home->getSceneJson()->getSubSkeleton("ani_title");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isVisible()) << "shown as the entrance ends";
    EXPECT_EQ(title->getBindNodeCount(), 1u) << "the sparkles follow the title's ribbon";
    EXPECT_FALSE(play->isEnabled());

    seconds(1.5f);
    EXPECT_TRUE(play->isVisible()) << "popping in";
    EXPECT_FALSE(play->isEnabled());
    tapPlay(home);
    seconds(2.0f);
    EXPECT_EQ(storyBuilds() + modeBuilds(), 0) << "a tap during the intro does nothing";
    EXPECT_FALSE(Loading::s_isLoading);

    // 1.5 s and 2.0 s have already run, so this adds the last 0.2 s of the 3.7 s intro.
    seconds(kIntroSeconds - 3.5f);
    EXPECT_TRUE(play->isEnabled());
    EXPECT_EQ(title->getBindNodeCount(), 0u) << "unbound once the title has come in";
    EXPECT_TRUE(title->isAnimationLoop()) << "idling";
}

TEST_F(P011Test, TheFirstPressEverLeadsToTheStoryAndLaterOnesToTheModeSelection) {
    const struct {
        const char* launch;
        bool storedFirstRun;  // the preference before the press; absent when true
        bool toStory;
    } cases[] = {
        {"the first launch after installation", true, true},
        {"a later launch", false, false},
    };
    // The order matters: the first case needs the preference to be absent, and its press leaves
    // false in the store.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.launch);
        eng::UserDefault* store = eng::UserDefault::getInstance();
        if (!c.storedFirstRun) store->setBoolForKey(P011::kFirstRunKey, false);
        P011::s_isFirstRun = true;
        // The spies outlive both cases, so without this the story build of the first case would
        // still be counted in the second.
        scenes_test::spiedBuilds().clear();
        P011* home = enter();
        ASSERT_NE(home, nullptr);
        seconds(kIntroSeconds);
        tapPlay(home);
        EXPECT_FALSE(home->getPlayButton()->isEnabled());
        EXPECT_FALSE(home->getToolbar()->isVisible());
        tapPlay(home);  // a second quick tap starts no second change
        // The press hides the toolbar at once, but the loading screen is only checked for after
        // 1.1 s.
        seconds(1.1f);
        ASSERT_TRUE(Loading::s_isLoading);
        finishSceneChange();
        EXPECT_EQ(storyBuilds(), c.toStory ? 1 : 0);
        EXPECT_EQ(modeBuilds(), c.toStory ? 0 : 1);
        EXPECT_FALSE(store->getBoolForKey(P011::kFirstRunKey, true)) << "false once and for all";
        EXPECT_EQ(P011::s_isFirstRun, c.toStory);
    }
}

TEST_F(P011Test, AStoryThatCannotOpenLeavesPlayPressableAndTheFirstRunUnspent) {
    // The entry erased here is the spy's own, since it took the story's place in the map; the
    // spy's destructor puts the saved one back.
    PLoader::s_loaderMap->erase(kGameStory);  // as in a build without the story
    P011* home = enter();
    ASSERT_NE(home, nullptr);
    seconds(kIntroSeconds);
    tapPlay(home);
    seconds(1.1f);
    EXPECT_FALSE(Loading::s_isLoading);
    EXPECT_TRUE(home->getPlayButton()->isEnabled());
    EXPECT_EQ(home->getPlayButton()->getOpacity(), 255);
    EXPECT_TRUE(home->getToolbar()->isVisible());
    // The default of true makes this hold for an absent preference as well as for a stored true.
    EXPECT_TRUE(eng::UserDefault::getInstance()->getBoolForKey(P011::kFirstRunKey, true));
}

TEST_F(P011Test, OnlyTheRunOfTheVeryFirstPressResetsTheProgressOnLaterVisits) {
    const struct {
        const char* when;
        bool isFirstRun;
        bool resets;
    } cases[] = {
        {"every launch", true, true},
        {"a later visit after a press that read the stored false", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        // The reset happens on entering the scene, so the 3 has to be set first: it becomes 1
        // while the flag is true and stays 3 otherwise.
        MUtils::setStoryID(3);
        P011::s_isFirstRun = c.isFirstRun;
        ASSERT_NE(enter(), nullptr);
        EXPECT_EQ(MUtils::getStoryID(), c.resets ? 1 : 3);
    }
}

TEST_F(P011Test, TheToolbarHasItsThreeButtonsAndTheBackKeyAsksTheHost) {
    P011* home = enter();
    ASSERT_NE(home, nullptr);
    QNToolbar* toolbar = home->getToolbar();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->getLocalZOrder(), P011::kToolbarZOrder);
    const struct {
        int tag;
        eng::Vec2 anchor;
        eng::Vec2 position;
    } buttons[] = {
        {P011::kTagForParents, {0, 1}, {20, 748}},
        {P011::kTagInformation, {0, 0}, {20, 20}},
        {QNToolbar::kTagMusic, {1, 0}, {1363 - 115, 25}},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.tag);
        GXButton* button = toolbar->getButtonByTag(b.tag);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->getAnchorPoint(), b.anchor);
        EXPECT_EQ(button->getPosition(), b.position);
    }

    // The button hangs right and down from its top left corner at (20, 748), so this point lies 60
    // units inside it on both axes.
    tap(eng::Vec2(80, 688));  // the parents' button
    const std::vector<std::string> parents = m_channel.textsOf(GXActionCode::kParentDialog);
    ASSERT_EQ(parents.size(), 1u);
    EXPECT_NE(parents.front().find("com.zarvelle.makeover"), std::string::npos);

    backKey();
    EXPECT_EQ(m_channel.textsOf(GXActionCode::kQuit).size(), 1u);
}

}  // namespace
