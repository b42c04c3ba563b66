/*
 * Follows a QNModalDialog from hidden through its opening animation to shown, then through closing
 * to hidden or detached. The fixture lays the dialog over a button of the scene, and the callbacks
 * and clicks write into one log, so tests can compare their order across objects. Tests step time
 * past the animation lengths and take the log between steps, so each check sees just the latest
 * events. The back key tests also involve QNToolbar, whose tags mark the button that the key
 * should press.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/LayerColor.h"
#include "game/framework/nodes/GXButton.h"
#include "game/framework/nodes/GXLayer.h"
#include "game/scenes/base/QNModalDialog.h"
#include "game/scenes/base/QNToolbar.h"
#include "tests/support/GameGLFixture.h"

namespace {


// Half of the 1363 by 768 window.
const eng::Vec2 kCentre(681.5f, 384.0f);
// This point misses the dialog's button but hits the scene button below, so a tap here shows
// whether the dialog blocks touches.
const eng::Vec2 kOutside(100.0f, 100.0f);

// A dialog whose content is a layer with one button at the window centre, over a button of
// the scene at kOutside; every event lands in one log.
class DialogTest : public testing_support::GameGLTest {
protected:
    void SetUp() override {
        GameGLTest::SetUp();
        useGameResolution();
        m_under = GXButton::create(buttonPicture("under"));
        m_under->setPosition(kOutside);
        m_under->setOnClick([this](eng::Node*, GXTouchEvent*) { m_log.push_back("under click"); });
        m_scene->addChild(m_under);

        m_content = GXLayer::create();
        // A scale other than 1 shows whether the opening animation ends at the content's own
        // scale.
        m_content->setScale(0.8f);
        m_button = GXButton::create(buttonPicture("dialog"));
        m_button->setPosition(kCentre);
        m_button->setClickSoundName("");
        m_content->addChild(m_button);
        // Not removed on close, so one test can show the same dialog several times.
        m_dialog = makeDialog(m_content, false);
    }

    QNModalDialog* makeDialog(GXLayer* content, bool removeOnClose) {
        QNModalDialog* dialog = QNModalDialog::create(content, removeOnClose);
        dialog->setOnDialogShown([this](QNModalDialog*) { m_log.push_back("shown"); });
        dialog->setOnDialogClose([this](QNModalDialog*) { m_log.push_back("closed"); });
        dialog->setOnClickOutside([this](QNModalDialog*) { m_log.push_back("outside"); });
        // The z order of 1001 puts the dialog above the scene's button, which was added with the
        // default order.
        m_scene->addChild(dialog, 1001);
        return dialog;
    }

    void closeButtonTagged(int tag) {
        m_button->setTag(tag);
        m_button->setOnClick([this](eng::Node*, GXTouchEvent*) {
            m_log.push_back("button click");
            // -1 names no animation of its own, so the dialog closes with the one it was shown
            // with. The click is logged first, which gives the order "button click", "closed".
            m_dialog->close(-1);
        });
    }

    // Constructing the result by move leaves m_log empty, so reading the log also clears it.
    std::vector<std::string> takeLog() { return std::move(m_log); }

    GXButton* m_under = nullptr;
    GXLayer* m_content = nullptr;
    GXButton* m_button = nullptr;
    QNModalDialog* m_dialog = nullptr;
    std::vector<std::string> m_log;
};

TEST_F(DialogTest, ShowingDarkensTheWindowAndAnimatesTheContentToItsScale) {
    EXPECT_FALSE(m_dialog->isShowing());
    // The second column is the length of the opening animation in seconds. Type 0 has no animation
    // and counts as shown straight away.
    const struct {
        int type;
        float shownAfter;
    } cases[] = {{kQNModalDialogBounce, 0.4f}, {kQNModalDialogEaseBack, 0.5f}, {0, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        m_dialog->show(c.type);
        EXPECT_TRUE(m_dialog->isShowing());
        // Just after show an animated dialog is showing but not yet shown. Type 0 is exempt
        // because it may already be both.
        EXPECT_FALSE(m_dialog->isShown() && c.type != 0);
        seconds(c.shownAfter + 0.05f);
        EXPECT_TRUE(m_dialog->isShown());
        EXPECT_EQ(takeLog(), std::vector<std::string>{"shown"});
        EXPECT_NEAR(m_content->getScaleX(), 0.8f, 1e-3);
        seconds(0.5f);
        EXPECT_EQ(m_dialog->getMaskLayer()->getOpacity(), 150);
        const eng::Rect mask = m_dialog->getMaskLayer()->getBoundingBox();
        EXPECT_LE(mask.getMinX(), 0.0f);
        EXPECT_GE(mask.getMaxX(), 1363.0f);
        EXPECT_GE(mask.getMaxY(), 768.0f);
        m_dialog->close(-1);
        seconds(1.0f);
        // Drops the "closed" entry, which would otherwise end up in the next type's comparison.
        takeLog();
    }
}

TEST_F(DialogTest, ShowingWhileVisibleAndClosingWhileClosingChangeNothing) {
    m_dialog->show(kQNModalDialogBounce);
    seconds(0.5f);
    // The dialog is already visible, so this call must not restart it or replace its animation
    // type.
    m_dialog->show(kQNModalDialogEaseBack);
    EXPECT_EQ(m_dialog->getAnimationType(), kQNModalDialogBounce);
    EXPECT_TRUE(m_dialog->isShown());
    m_dialog->close(-1);
    m_dialog->close(-1);
    // isShown turns false and "closed" is logged as soon as closing begins, but isShowing stays
    // true until the animation ends, between 0.55 and 0.65 s later.
    EXPECT_FALSE(m_dialog->isShown());
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"shown", "closed"}));
    seconds(0.55f);
    EXPECT_TRUE(m_dialog->isShowing());
    seconds(0.1f);
    EXPECT_FALSE(m_dialog->isShowing());
    EXPECT_EQ(m_dialog->getMaskLayer()->getOpacity(), 0);
    EXPECT_NE(m_dialog->getParent(), nullptr);  // kept: not removed on close

    QNModalDialog* never = makeDialog(GXLayer::create(), true);
    never->close(-1);  // never shown: its content is disabled
    EXPECT_TRUE(takeLog().empty());
}

TEST_F(DialogTest, CloseAnimationsEndHiddenAndRemoveOnCloseLeavesTheParent) {
    m_dialog->show(kQNModalDialogEaseBack);
    seconds(0.6f);
    m_dialog->close(-1);
    seconds(0.55f);
    EXPECT_FALSE(m_content->isVisible());
    EXPECT_NEAR(m_content->getScaleX(), 0.5f, 1e-3);  // absolute, not of the saved scale

    GXLayer* content = GXLayer::create();
    QNModalDialog* removed = makeDialog(content, true);
    // Removal on close could release the last reference, so the test holds its own until it has
    // read the parent. The release at the end balances it.
    removed->retain();
    removed->show(kQNModalDialogEaseBack);
    seconds(0.6f);
    // An explicit type overrides the one used for showing. The content swells to about 1.3 at 0.2
    // s and is hidden by 0.65 s, while the dialog leaves its parent only after that, by 0.75 s.
    removed->close(kQNModalDialogBounce);
    seconds(0.2f);
    EXPECT_NEAR(content->getScaleX(), 1.3f, 1e-2);
    seconds(0.45f);
    EXPECT_FALSE(content->isVisible());
    EXPECT_NE(removed->getParent(), nullptr);
    seconds(0.1f);
    EXPECT_EQ(removed->getParent(), nullptr);
    removed->release();
}

TEST_F(DialogTest, NothingUnderneathIsTouchedWhileTheDialogIsVisible) {
    // The first tap proves that the scene's button works, so its later silence is due to the
    // dialog.
    tap(kOutside);
    EXPECT_EQ(takeLog(), std::vector<std::string>{"under click"});
    m_dialog->show(kQNModalDialogBounce);
    seconds(0.5f);
    takeLog();
    tap(kOutside);
    EXPECT_EQ(takeLog(), std::vector<std::string>{"outside"});
    // The outside callback still comes first when such a tap also closes the dialog.
    m_dialog->setClickOutsideClose(true);
    tap(kOutside);
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"outside", "closed"}));
    tap(kOutside);  // closing: still blocked
    EXPECT_EQ(takeLog(), std::vector<std::string>{"outside"});
    seconds(1.0f);
    tap(kOutside);
    EXPECT_EQ(takeLog(), std::vector<std::string>{"under click"});
}

TEST_F(DialogTest, TheBackKeyPressesTheCloseButtonOrClosesWithTheLastAnimation) {
    // The key presses a tagged button that has a handler. With no tag or no handler the dialog
    // closes directly. A tagged button that is disabled or hidden blocks the key, and the dialog
    // stays open.
    const struct {
        const char* name;
        int tag;
        bool handler;
        bool enabled;
        bool visible;
        std::vector<std::string> log;
    } cases[] = {
        {"close button", QNToolbar::kTagClose, true, true, true, {"button click", "closed"}},
        {"further target", QNToolbar::kTagBackTarget, true, true, true, {"button click", "closed"}},
        {"untagged", 0, true, true, true, {"closed"}},
        {"tagged without a handler", QNToolbar::kTagClose, false, true, true, {"closed"}},
        {"disabled", QNToolbar::kTagClose, true, false, true, {}},
        {"hidden", QNToolbar::kTagClose, true, true, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_button->setTag(c.tag);
        if (c.handler) {
            closeButtonTagged(c.tag);
        } else {
            m_button->setOnClick(nullptr);
        }
        m_dialog->show(kQNModalDialogEaseBack);
        seconds(0.6f);
        m_button->setEnabled(c.enabled, false);
        m_button->setVisible(c.visible);
        takeLog();
        backKey();
        EXPECT_EQ(takeLog(), c.log);
        // An empty log means that the key closed nothing, so the test closes the dialog itself and
        // the next case starts from a hidden one.
        if (c.log.empty()) {
            EXPECT_TRUE(m_dialog->isShown());
            m_dialog->close(-1);
        } else {
            EXPECT_EQ(m_dialog->getAnimationType(), kQNModalDialogEaseBack);
        }
        m_button->setEnabled(true, false);
        m_button->setVisible(true);
        seconds(1.0f);
        takeLog();
    }
}

TEST_F(DialogTest, TheBackKeyReachesOnlyTheFrontDialogAndNothingWhileHidden) {
    int sceneBackKeys = 0;
    // The scene's own back key only counts, which shows whether a key press got past the dialog.
    m_scene->addChild(QNToolbar::createBackKey([&sceneBackKeys] { ++sceneBackKeys; }));
    closeButtonTagged(QNToolbar::kTagClose);
    backKey();
    EXPECT_EQ(sceneBackKeys, 1);  // no dialog showing
    EXPECT_TRUE(takeLog().empty());
    seconds(1.0f);
    m_dialog->show(kQNModalDialogBounce);
    seconds(0.5f);
    takeLog();
    backKey();
    EXPECT_EQ(takeLog(), (std::vector<std::string>{"button click", "closed"}));
    // The count is still 1, so the visible dialog kept this key press from the scene.
    EXPECT_EQ(sceneBackKeys, 1);
    // With this switched off the dialog stays open on the back key and lets it through, so the
    // scene's count rises to 2.
    m_dialog->setKeyEscapeClose(false);
    seconds(1.0f);
    m_dialog->show(kQNModalDialogBounce);
    seconds(0.5f);
    takeLog();
    backKey();
    EXPECT_TRUE(takeLog().empty());
    EXPECT_EQ(sceneBackKeys, 2);
}

}  // namespace
