/*
 * Plays through the mode selection scene: taps on its two cards, the back button and the back key.
 * Spies stand in for the scenes these lead to and count how often each is built, so a test sees
 * where a tap led without running the real target. The counts and the story setting are shared
 * between rounds, so the loops reset what they rely on before entering the scene.
 */
#include "game/scenes/P013/P013.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/scene/Scene.h"
#include "game/app/Loading.h"
#include "game/framework/layout/GXLayerJson.h"
#include "game/framework/nodes/GXButton.h"
#include "game/framework/nodes/GXSprite.h"
#include "game/scenes/base/MUtils.h"
#include "tests/game/scenes/SceneSpy.h"
#include "tests/game/scenes/SceneTest.h"

// In a test program of its own: inside the scene tests program the leak checker crashes at exit.
// The mode selection: pixel-exact cards, the story setting that never repeats, free play from
// the first setting, and the ways home.

namespace {

using scenes_test::SceneSpy;

class P013Test : public scenes_test::SceneTest {
protected:
    P013* enter() { return SceneTest::enter<P013>(); }
    // The screen point at a fraction of the card's picture (0..1 from its bottom left).
    eng::Vec2 onCard(P013* modes, const char* name, float fx, float fy) {
        // The fraction is taken of the card's own size and converted to the world afterwards, so
        // the point follows the card wherever the layout puts it.
        GXSprite* card = modes->getModeSprite(name);
        const eng::Size size = card->getContentSize();
        return card->convertToWorldSpace(eng::Vec2(size.width * fx, size.height * fy));
    }

    SceneSpy<kGameStory> m_story;
    SceneSpy<kGameFreeMode> m_free;
    SceneSpy<kGameWelcome> m_home;
};

// Calls the click handler directly, 40 times for each starting value. From 2, for example, the set
// must end up as {1, 3}. If both are equally likely, the chance of one staying out for 40 rounds
// is negligible.
TEST_F(P013Test, TheStorySettingIsAlwaysOneOfTheOtherTwo) {
    P013* modes = enter();
    ASSERT_NE(modes, nullptr);
    GXSprite* story = modes->getModeSprite(P013::kStoryMode);
    ASSERT_NE(story, nullptr);
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        std::set<int> seen;
        for (int i = 0; i < 40; ++i) {
            // Put back each round, because the click has just changed it.
            MUtils::setStoryID(start);
            modes->onModeClick(story, nullptr);
            EXPECT_NE(MUtils::getStoryID(), start);
            seen.insert(MUtils::getStoryID());
        }
        EXPECT_EQ(seen.size(), 2u) << "both other settings come up";
        EXPECT_TRUE(*seen.begin() >= 1 && *seen.rbegin() <= 3);
    }
}

// Cards react to the pixels of their picture and not to its rectangle: a tap 3% in from a corner
// hits nothing and leaves the setting at 3. Free play sets it to 1, while the story card picks a
// value other than 3, marked by -1 in the table.
TEST_F(P013Test, ATapOnACardOpensItsModeButNotOnItsSeeThroughCorner) {
    const struct {
        const char* card;
        float fx, fy;
        int storyBuilds, freeBuilds;
        int storyAfter;  // the setting afterwards, from 3
    } cases[] = {
        {P013::kStoryMode, 0.5f, 0.5f, 1, 0, -1},
        {P013::kFreeMode, 0.5f, 0.5f, 0, 1, 1},
        {P013::kStoryMode, 0.03f, 0.03f, 0, 0, 3},
        {P013::kFreeMode, 0.97f, 0.97f, 0, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.card) + " at " + std::to_string(c.fx));
        scenes_test::spiedBuilds().clear();
        MUtils::setStoryID(3);
        P013* modes = enter();
        ASSERT_NE(modes, nullptr);
        seconds(1.2f);
        tap(onCard(modes, c.card, c.fx, c.fy));
        // Checked right after the tap: a tap that opens a mode disables the scene at once, so a
        // second one cannot start another change, while a miss leaves it enabled.
        EXPECT_EQ(modes->getSceneJson()->isEnabled(), c.storyBuilds + c.freeBuilds == 0);
        seconds(0.6f);
        finishSceneChange();
        EXPECT_EQ(m_story.builds(), c.storyBuilds);
        EXPECT_EQ(m_free.builds(), c.freeBuilds);
        if (c.storyAfter > 0) EXPECT_EQ(MUtils::getStoryID(), c.storyAfter);
        else EXPECT_NE(MUtils::getStoryID(), 3);
    }
}

// A build without free play: its card is grey, a tap on it only sounds, and the story card still
// works afterwards (the scene is not left half-disabled).
TEST_F(P013Test, ACardWhoseSceneIsNotBuiltIsGreyAndLeavesTheOtherCardWorking) {
    // Has to come before the scene is entered, since the cards are already checked for grey right
    // afterwards.
    scenes_test::UnregisteredScene noFreeMode(kGameFreeMode);
    MUtils::setStoryID(3);
    P013* modes = enter();
    ASSERT_NE(modes, nullptr);
    EXPECT_TRUE(modes->getModeSprite(P013::kFreeMode)->isGrayEnabled());
    EXPECT_FALSE(modes->getModeSprite(P013::kStoryMode)->isGrayEnabled());
    seconds(1.2f);
    tap(onCard(modes, P013::kFreeMode, 0.5f, 0.5f));
    seconds(0.6f);
    EXPECT_FALSE(Loading::s_isLoading);
    // Had the refused tap disabled the scene as a successful one does, the story tap further down
    // would go nowhere.
    EXPECT_TRUE(modes->getSceneJson()->isEnabled());
    EXPECT_EQ(MUtils::getStoryID(), 3) << "nothing chosen";
    tap(onCard(modes, P013::kStoryMode, 0.5f, 0.5f));
    seconds(0.6f);
    finishSceneChange();
    EXPECT_EQ(m_story.builds(), 1);
}

TEST_F(P013Test, TheBackButtonSlidesInFromTheLeftAndItAndTheBackKeyLeadHome) {
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "the back key" : "the back button");
        scenes_test::spiedBuilds().clear();
        // Built by hand instead of through enter(), so the button can be seen at its starting
        // place before the scene runs.
        auto* modes = static_cast<P013*>(P013::createSceneNode(nullptr));
        ASSERT_NE(modes, nullptr);
        GXButton* back = modes->getBackButton();
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->getTag(), P013::kTagBack);
        // The button starts 60 points left of the visible edge and ends 60 points inside it; with
        // the edge at 0 that is from -60 to 60.
        EXPECT_FLOAT_EQ(back->getPositionX(), modes->visibleRect.getMinX() - 60.0f) << "off the screen";
        EXPECT_EQ(modes->getSceneJson()->getSubNode("back"), nullptr) << "the sprite gave way to the button";
        eng::Scene* holder = eng::Scene::create();
        holder->addChild(modes);
        m_director->replaceScene(holder);
        frame();
        seconds(0.3f);
        EXPECT_FLOAT_EQ(back->getPositionX(), modes->visibleRect.getMinX() + 60.0f) << "slid in";
        if (byKey) {
            backKey();
        } else {
            // The button's position is in its parent's space, so the parent converts it to the
            // screen point to tap.
            tap(back->getParent()->convertToWorldSpace(back->getPosition()));
        }
        finishSceneChange();
        EXPECT_EQ(m_home.builds(), 1);
    }
}

}  // namespace
