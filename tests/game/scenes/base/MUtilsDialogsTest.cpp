/*
 * Builds modal dialogs from a JSON layout through MUtils and checks their placement, timing and
 * button wiring. Presses arrive by tap or back key and end in a recorder that stores the pressed
 * node's name, so one list shows both which buttons fired and in what order. The back key goes to
 * the button carrying QNToolbar::kTagClose.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/framework/layout/GXLayerJson.h"
#include "game/scenes/base/MUtils.h"
#include "game/scenes/base/QNModalDialog.h"
#include "game/scenes/base/QNToolbar.h"
#include "tests/support/GameGLFixture.h"
#include "tests/support/LogCapture.h"

namespace {

constexpr const char* kLayout = "game/json/infoDialog.json";

class DialogsTest : public testing_support::GameGLTest {
protected:
    void SetUp() override {
        GameGLTest::SetUp();
        useGameResolution();
    }
    // The callback captures the fixture, so it may only be called while the test object is alive.
    MUtils::DialogClick recorder() {
        return [this](eng::Node* node, GXTouchEvent*) { m_clicks.push_back(node->getName()); };
    }
    // Gives null when the content is not a GXLayerJson.
    static GXLayerJson* layoutOf(QNModalDialog* dialog) {
        return dynamic_cast<GXLayerJson*>(dialog->getContentNode()->nodeInstance());
    }

    std::vector<std::string> m_clicks;
};

TEST_F(DialogsTest, OneButtonDialogIsCentredShownAndPressedByTheBackKey) {
    QNModalDialog* dialog = MUtils::showDialogOneButton(m_scene, kLayout, "close", recorder(), 0.0f);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getParent(), m_scene);
    EXPECT_EQ(dialog->getLocalZOrder(), MUtils::kDialogZOrder);
    EXPECT_TRUE(dialog->isShowing());
    GXLayerJson* layout = layoutOf(dialog);
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->getSubNode("close")->getTag(), QNToolbar::kTagClose);
    seconds(1.0f);
    // The expected centre is half of the 1363 x 768 game resolution: 681.5 and 384.
    const eng::Vec2 centre = GXUtils::calculateAABBInWorld(layout).getCenter();
    EXPECT_NEAR(centre.x, 681.5f, 1.0f);
    EXPECT_NEAR(centre.y, 384.0f, 1.0f);
    backKey();
    EXPECT_EQ(m_clicks, std::vector<std::string>{"close"});
}

TEST_F(DialogsTest, TwoButtonDialogWiresBothAndTheFirstTakesTheBackKey) {
    QNModalDialog* dialog = MUtils::showDialogTwoButton(m_scene, kLayout, "like_us", "rate_us", recorder(), 0.5f);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->isShowing());
    // The delay is 0.5 s, so at 0.45 s the dialog must still be waiting; the next second covers
    // the remaining delay and the entrance.
    seconds(0.45f);
    EXPECT_FALSE(dialog->isShowing());
    seconds(1.0f);
    EXPECT_TRUE(dialog->isShown());
    GXLayerJson* layout = layoutOf(dialog);
    EXPECT_EQ(layout->getSubNode("like_us")->getTag(), QNToolbar::kTagClose);
    EXPECT_NE(layout->getSubNode("rate_us")->getTag(), QNToolbar::kTagClose);
    tap(GXUtils::calculateAABBInWorld(layout->getSubNode("rate_us")).getCenter());
    // This still reaches the first button after the second was tapped, so a press alone does not
    // close the dialog.
    backKey();
    EXPECT_EQ(m_clicks, (std::vector<std::string>{"rate_us", "like_us"}));
}

TEST_F(DialogsTest, AMissingLayoutOrButtonGivesNoDialog) {
    testing_support::LogCapture log;
    EXPECT_EQ(MUtils::showDialogOneButton(m_scene, "game/json/none.json", "ok", recorder(), 0.0f), nullptr);
    // The layout does contain "close", so this fails on the second button only, and the log names
    // the one that is absent.
    EXPECT_EQ(MUtils::showDialogTwoButton(m_scene, kLayout, "close", "ok", recorder(), 0.0f), nullptr);
    EXPECT_TRUE(log.contains("D/GXUtils: showDialog: game/json/infoDialog.json has no button ok"));
    EXPECT_EQ(MUtils::showDialogOneButton(nullptr, kLayout, "close", recorder(), 0.0f), nullptr);
    // A failed call must leave nothing behind, not even a partly wired dialog.
    EXPECT_TRUE(m_scene->getChildren().empty());
}

}  // namespace
