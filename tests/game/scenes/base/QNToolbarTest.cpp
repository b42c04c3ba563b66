/*
 * Checks how a toolbar handles the back and menu keys, its music button and the lookup of buttons
 * by tag. The fixture puts a new toolbar on the scene for each test, and its click listener
 * appends the reported button's tag to m_clicks, which the tests compare after sending keys or
 * taps. Time has to pass between key presses, since one that follows an accepted press too soon is
 * dropped. The back key switch and the mute flags are static, so they outlast a toolbar.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/framework/nodes/GXButton.h"
#include "game/platform/GXActionCode.h"
#include "game/platform/GXUtils.h"
#include "game/scenes/base/QNToolbar.h"
#include "tests/support/GameGLFixture.h"

namespace {


// A toolbar on the scene that records the tags of the buttons it reports clicked.
class ToolbarTest : public testing_support::GameGLTest {
protected:
    void SetUp() override {
        GameGLTest::SetUp();
        useGameResolution();
        m_toolbar = QNToolbar::create([this](eng::Node* node, GXTouchEvent*) { m_clicks.push_back(node->getTag()); });
        ASSERT_NE(m_toolbar, nullptr);
        m_scene->addChild(m_toolbar);
    }
    // The picture name comes from the tag, so tag 7 uses b7. Tests that tap pass their own x and
    // y.
    GXButton* add(int tag, float x = 100.0f, float y = 100.0f) {
        return m_toolbar->addButton(buttonPicture("b" + std::to_string(tag)), x, y, tag, 1.0f, nullptr, "", 0, 0);
    }

    QNToolbar* m_toolbar = nullptr;
    std::vector<int> m_clicks;
};

TEST_F(ToolbarTest, TheBackKeyIsTakenOncePer800Milliseconds) {
    const struct {
        float gap;
        size_t clicks;
    } cases[] = {{0.5f, 1}, {0.9f, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        m_clicks.clear();
        // Outlasts the wait begun by the previous row, whose presses would otherwise swallow the
        // first one here.
        seconds(1.0f);
        add(QNToolbar::kTagClose);
        backKey();
        seconds(c.gap);
        backKey();
        // Parentheses pick the count and value constructor: clicks of 2 expects the close tag
        // twice.
        EXPECT_EQ(m_clicks, std::vector<int>(c.clicks, QNToolbar::kTagClose));
    }
}

TEST_F(ToolbarTest, TheBackKeyPrefersCloseThenHomeThenTheFurtherTarget) {
    // The buttons pile up in rising priority, so each press must go to the newest while the
    // earlier ones are still there.
    add(QNToolbar::kTagBackTarget);
    backKey();
    add(QNToolbar::kTagHome, 200);
    seconds(1.0f);
    backKey();
    add(QNToolbar::kTagClose, 300);
    seconds(1.0f);
    backKey();
    EXPECT_EQ(m_clicks, (std::vector<int>{QNToolbar::kTagBackTarget, QNToolbar::kTagHome, QNToolbar::kTagClose}));
}

TEST_F(ToolbarTest, TheBackKeyIsIgnoredDuringSceneChangesAndWhileHidden) {
    GXButton* close = add(QNToolbar::kTagClose);
    int calls = 0;
    m_toolbar->setOnBackKey([&calls] { ++calls; });
    const struct {
        const char* name;
        std::function<void()> arrange;
        std::function<void()> undo;
        // Here clicks counts reports to the toolbar's listener and calls counts runs of the back
        // key callback. A hidden button gives 0 and 1, but 1 and 1 once the invisible back key is
        // on.
        size_t clicks;
        int calls;
    } cases[] = {
        {"scene change", [] { QNToolbar::setBackKeyEnabled(false); }, [] { QNToolbar::setBackKeyEnabled(true); }, 0, 0},
        {"toolbar hidden", [&] { m_toolbar->setVisible(false); }, [&] { m_toolbar->setVisible(true); }, 0, 0},
        {"ancestor hidden", [&] { m_scene->setVisible(false); }, [&] { m_scene->setVisible(true); }, 0, 0},
        {"button hidden", [&] { close->setVisible(false); }, [&] { close->setVisible(true); }, 0, 1},
        {"button hidden, invisible back key", [&] { close->setVisible(false); m_toolbar->setInvisibleBackKey(true); },
         [&] { close->setVisible(true); m_toolbar->setInvisibleBackKey(false); }, 1, 1},
        {"button disabled", [&] { close->setEnabled(false, false); }, [&] { close->setEnabled(true, false); }, 0, 1},
        {"all well", [] {}, [] {}, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_clicks.clear();
        calls = 0;
        seconds(1.0f);
        c.arrange();
        backKey();
        // Undone before the next row, which needs a visible, enabled button and the static switch
        // back on.
        c.undo();
        EXPECT_EQ(m_clicks.size(), c.clicks);
        EXPECT_EQ(calls, c.calls);
    }
}

TEST_F(ToolbarTest, ABareBackKeyHandlerCallsItsCallback) {
    int calls = 0;
    QNToolbar* handler = QNToolbar::createBackKey([&calls] { ++calls; });
    m_scene->addChild(handler);
    m_toolbar->removeFromParent();  // the only handler left
    backKey();
    EXPECT_EQ(calls, 1);
    handler->removeFromParent();
    // Waits out the 800 milliseconds, so that only the handler's removal can keep the count at 1.
    seconds(1.0f);
    backKey();
    EXPECT_EQ(calls, 1);
}

TEST_F(ToolbarTest, TheMenuKeyAsksTheHostOncePer800Milliseconds) {
    key(eng::EventKeyboard::KeyCode::Menu);
    seconds(0.5f);
    key(eng::EventKeyboard::KeyCode::Menu);
    EXPECT_EQ(m_channel.countOf(GXActionCode::kQuit), 1);
    // This is 0.5 + 0.4 = 0.9 seconds after the accepted press but only 0.4 after the ignored one,
    // so an ignored press must not restart the wait.
    seconds(0.4f);
    key(eng::EventKeyboard::KeyCode::Menu);
    EXPECT_EQ(m_channel.textsOf(GXActionCode::kQuit), (std::vector<std::string>{"", ""}));
}

TEST_F(ToolbarTest, TheMusicButtonMutesMusicAndEffectsTogetherAndShowsIt) {
    GXUtils::setIsBGMusicMute(false);
    GXUtils::setIsEffectMute(false);
    GXButton* music = add(QNToolbar::kTagMusic, 400, 400);
    m_toolbar->musicButtonStatus();
    EXPECT_EQ(music->getSpriteFileName(), QNToolbar::kDefaultMusicOn);

    tap(eng::Vec2(400, 400));
    EXPECT_TRUE(GXUtils::getIsBGMusicMute());
    EXPECT_TRUE(GXUtils::getIsEffectMute());
    EXPECT_EQ(music->getSpriteFileName(), QNToolbar::kDefaultMusicOff);
    EXPECT_EQ(m_clicks, std::vector<int>{QNToolbar::kTagMusic});

    const std::string on = buttonPicture("on");
    const std::string off = buttonPicture("off");
    m_toolbar->setMusicButtonFile(on, off);
    // Both are still muted from the tap, so the new pair must show its off picture.
    m_toolbar->resetMusicButtonStatus();
    EXPECT_EQ(music->getSpriteFileName(), off);
    seconds(1.0f);
    tap(eng::Vec2(400, 400));
    EXPECT_FALSE(GXUtils::getIsBGMusicMute());
    EXPECT_FALSE(GXUtils::getIsEffectMute());
    EXPECT_EQ(music->getSpriteFileName(), on);

    // The picture follows a change made elsewhere when the toolbar enters the stage again.
    GXUtils::setIsBGMusicMute(true);
    // Holds the toolbar and its music button alive while no parent does.
    m_toolbar->retain();
    m_toolbar->removeFromParent();
    m_scene->addChild(m_toolbar);
    m_toolbar->release();
    EXPECT_EQ(music->getSpriteFileName(), off);
}

TEST_F(ToolbarTest, ButtonsAreFoundByTagAndMissingPicturesGiveNone) {
    GXButton* button = add(7, 120, 80);
    EXPECT_EQ(m_toolbar->getButtonByTag(7), button);
    EXPECT_EQ(button->getPosition(), eng::Vec2(120, 80));
    EXPECT_EQ(m_toolbar->getButtonByTag(8), nullptr);
    EXPECT_EQ(m_toolbar->addButton(m_dir.file("missing.png"), 0, 0, 8, 1.0f, nullptr, "", 0, 0), nullptr);
    tap(eng::Vec2(120, 80));
    EXPECT_EQ(m_clicks, std::vector<int>{7});
}

}  // namespace
