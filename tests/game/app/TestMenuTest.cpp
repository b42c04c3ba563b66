/*
 * Drives the test menu with simulated touches and key events and checks which requests lead to a
 * change of scene. An item is enabled when its scene has a PLoader record, and opening one hands
 * over to Loading, whose s_isLoading flag tells the tests whether a request was taken. The outcome
 * is then read from the running scene, which has to hold a single child with the expected name.
 */
#include "game/scenes/testmenu/TestMenu.h"

#include <gtest/gtest.h>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchInput.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Scene.h"
#include "game/app/CommonGameNames.h"
#include "game/app/Loading.h"
#include "game/app/PLoader.h"
#include "game/scenes/base/QNToolbar.h"
#include "tests/game/app/AppFixture.h"
#include "tests/support/LogCapture.h"

// The developers' menu: every scene by name, the built ones open through the loading screen,
// the others are greyed; "Back" and the back key go home; F2 opens the menu from anywhere.

namespace {

using app_test::FakeScene;

const char* kNoHomeLine = "D/GXUtils: TestMenu: the home scene P011Welcome is not built yet; the test menu stands in";

class TestMenuTest : public app_test::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        m_menu = TestMenu::create();
        ASSERT_NE(m_menu, nullptr);
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(m_menu);
        m_director->replaceScene(scene);
        // The frame makes the new scene the running one, so that the menu is on stage before a
        // test touches it.
        frame();
    }
    void TearDown() override {
        m_input.cancelAllTouches();
        AppTest::TearDown();
    }
    void tapItem(const std::string& text) {
        GXLayer* item = m_menu->getItem(text);
        // A failed assertion here leaves only this helper, and the test that called it goes on.
        ASSERT_NE(item, nullptr) << text;
        // Touches are given in world coordinates, so the middle of the item is converted from its
        // own space.
        const eng::Vec2 at = item->convertToWorldSpace(eng::Vec2(item->getContentSize().width * 0.5f,
                                                                 item->getContentSize().height * 0.5f));
        m_input.handleTouchBegin(0, at);
        frame();
        m_input.handleTouchEnd(0, at);
        frame();
    }
    void releaseKey(eng::EventKeyboard::KeyCode key) {
        eng::EventKeyboard event(key, false);
        m_director->getEventDispatcher()->dispatchEvent(&event);
    }
    // Holds only after the whole change: the flag falls when the second fade starts, so the
    // transition has to be ruled out as well.
    bool shows(const std::string& name) const {
        eng::Scene* running = m_director->getRunningScene();
        return !Loading::s_isLoading && !running->isTransition() && running->getChildren().size() == 1 &&
               running->getChildren().front()->getName() == name;
    }

    TestMenu* m_menu = nullptr;
    eng::TouchInput m_input;
    // As a member this record exists before SetUp creates the menu, which is why the menu finds
    // the scene registered and enables its item.
    PLoader m_spa{kGameSpa, &FakeScene::create, nullptr};
};

TEST_F(TestMenuTest, ListsEverySceneByNameAndGreysTheOnesNotBuilt) {
    for (int number = kFirstGameNumber; number <= kLastGameNumber; ++number) {
        const std::string name = Common::getGameName(static_cast<GameNumber>(number));
        SCOPED_TRACE(name);
        GXLayer* item = m_menu->getItem(name);
        ASSERT_NE(item, nullptr);
        auto* label = dynamic_cast<eng::Label*>(item->getChildren().front());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), name);
        const bool built = number == kGameSpa || number == kGameWelcome;  // the home scene comes with the splash
        EXPECT_EQ(TestMenu::isItemEnabled(item), built) << "only the registered scenes open";
    }
    EXPECT_NE(m_menu->getItem("P013"), nullptr);
    EXPECT_TRUE(TestMenu::isItemEnabled(m_menu->getItem("Back")));
    // The title has no name to ask for, so it is looked for among the menu's direct children by
    // its text.
    bool titled = false;
    for (eng::Node* child : m_menu->getChildren()) {
        auto* label = dynamic_cast<eng::Label*>(child);
        titled = titled || (label && label->getString() == "Test Menu");
    }
    EXPECT_TRUE(titled);
}

TEST_F(TestMenuTest, ABuiltSceneOpensThroughTheLoadingScreenAndAGreyedOneDoesNothing) {
    tapItem("P002Hair");
    EXPECT_FALSE(Loading::s_isLoading) << "greyed";
    tapItem("P001Spa");
    EXPECT_TRUE(Loading::s_isLoading);
    EXPECT_FALSE(TestMenu::isItemEnabled(m_menu->getItem("P001Spa"))) << "no second request from the menu";
    EXPECT_FALSE(TestMenu::isItemEnabled(m_menu->getItem("Back")));
    EXPECT_GT(runUntil([this] { return shows("fake scene"); }, 4.0), 0.0);
    EXPECT_EQ(FakeScene::builds, 1);
}

TEST_F(TestMenuTest, BackGoesHomeOnceTheHomeSceneIsBuilt) {
    // Without the home scene's record (a build that leaves it out), Back keeps the player here.
    const auto registered = PLoader::s_loaderMap->find(kGameWelcome);
    // The map holds plain pointers, so erasing the entry leaves the record itself alive. The
    // pointer is kept to put the entry back at the end, since the map is shared with other tests.
    PLoader* game = registered == PLoader::s_loaderMap->end() ? nullptr : registered->second;
    if (game) PLoader::s_loaderMap->erase(kGameWelcome);
    testing_support::LogCapture log;
    tapItem("Back");
    releaseKey(eng::EventKeyboard::KeyCode::Back);
    EXPECT_EQ(log.count(kNoHomeLine), 2u) << "the click and the key";
    EXPECT_FALSE(Loading::s_isLoading) << "the player stays on the menu";

    PLoader home(kGameWelcome, &FakeScene::create, nullptr);
    // The clock has not moved since the key was last released, so this press falls inside the 800
    // ms. The 50 frames below are about 833 ms, just enough for the next one to be taken.
    releaseKey(eng::EventKeyboard::KeyCode::Back);
    EXPECT_FALSE(Loading::s_isLoading) << "a second press within 800 ms is not taken";
    frames(50);
    releaseKey(eng::EventKeyboard::KeyCode::Back);
    EXPECT_TRUE(Loading::s_isLoading);
    EXPECT_GT(runUntil([this] { return shows("fake scene"); }, 4.0), 0.0);
    if (game) (*PLoader::s_loaderMap)[kGameWelcome] = game;
}

TEST_F(TestMenuTest, TheBackKeyDoesNothingDuringAChangeOfScene) {
    PLoader home(kGameWelcome, &FakeScene::create, nullptr);
    m_menu->openScene(kGameSpa);
    ASSERT_TRUE(Loading::s_isLoading);
    EXPECT_FALSE(QNToolbar::isBackKeyEnabled());
    for (int i = 0; i < 3; ++i) {
        releaseKey(eng::EventKeyboard::KeyCode::Back);
        // 55 frames are about 917 ms, longer than the 800 ms between accepted presses, so that
        // limit is not what refuses the key. The presses fall at 0, 0.92 and 1.83 s: in the first
        // fade, the load phase and the second fade.
        frames(55);
    }
    EXPECT_GT(runUntil([this] { return shows("fake scene"); }, 4.0), 0.0);
    EXPECT_TRUE(QNToolbar::isBackKeyEnabled()) << "on again once the scene is handed over";
    EXPECT_EQ(FakeScene::builds, 1) << "only the scene asked for, not the home scene";
    // Two further seconds would reveal a change to the home scene that a press had merely put off.
    frames(120);
    EXPECT_EQ(FakeScene::builds, 1);
}

TEST_F(TestMenuTest, F2OpensTheMenuFromAnySceneButNotDuringAChange) {
    TestMenu::addOpenKeyListener();
    m_menu->openScene(kGameSpa);
    testing_support::LogCapture log;
    // The key is dropped during a change, not remembered: once the fake scene is shown, no new
    // change starts until F2 is released again.
    releaseKey(eng::EventKeyboard::KeyCode::F2);
    EXPECT_TRUE(log.contains("D/GXUtils: TestMenu: F2 waits until the change of scene is over"));
    ASSERT_GT(runUntil([this] { return shows("fake scene"); }, 4.0), 0.0);

    releaseKey(eng::EventKeyboard::KeyCode::Menu);  // another key changes nothing
    EXPECT_FALSE(Loading::s_isLoading);
    // The menu is no longer the running scene here, so the key has to be heard by a listener that
    // does not depend on it being on stage.
    releaseKey(eng::EventKeyboard::KeyCode::F2);
    EXPECT_TRUE(Loading::s_isLoading);
    EXPECT_GT(runUntil([this] { return shows("Test Menu"); }, 4.0), 0.0);
}

}  // namespace
