/*
 * Runs the snapshot dialog on a real layout file and a GL scene: a photo is shown with a flash,
 * pops in, and offers buttons. The helper show creates a dialog through snapShow and records
 * button clicks by node name, after which the tests step time, look at nodes found by name in the
 * layout, and tap or press the back key. Most checks wait a second first, because the dialog takes
 * that long at most to reach its final size. The last tests cover refused input and the file
 * overload.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/nodes/Label.h"
#include "engine/render/TextureCache.h"
#include "game/framework/layout/GXLayerJson.h"
#include "game/framework/nodes/GXSprite.h"
#include "game/platform/GXUtils.h"
#include "game/platform/QNSnapshotLayerJson.h"
#include "game/scenes/base/QNToolbar.h"
#include "tests/support/GameGLFixture.h"
#include "tests/support/LogCapture.h"

namespace {

constexpr const char* kLayout = "game/json/snapshot.json";

class SnapshotTest : public testing_support::GameGLTest {
protected:
    void SetUp() override {
        GameGLTest::SetUp();
        useGameResolution();
    }

    eng::Texture2D* photo(int width, int height) {
        // The picture goes through a file and back, so the dialog gets its texture from the same
        // loader the game code offers.
        return GXUtils::captureScreenFromFile(writePicture("photo.png", width, height, eng::Color4B(0, 160, 255, 255)));
    }

    QNSnapshotLayerJson* show(int width, int height) {
        // No parent is given; the dialog is then expected in the running scene, which is m_scene.
        QNSnapshotLayerJson* dialog = QNSnapshotLayerJson::snapShow(kLayout, photo(width, height), nullptr, 9000);
        if (dialog) {
            dialog->setOnButtonClick([this](eng::Node* node, GXTouchEvent* event) {
                // The event is null when a click does not come from a touch, as with the back key.
                // The record marks that case so that tests can tell the two apart.
                m_clicks.push_back(node->getName() + (event ? "" : " (no event)"));
            });
        }
        return dialog;
    }

    static eng::Vec2 worldScale(eng::Node* node) { return GXUtils::getNodeToWorldScale(node); }
    static eng::Vec2 centre(eng::Node* node) { return GXUtils::calculateAABBInWorld(node).getCenter(); }

    std::vector<std::string> m_clicks;
};

TEST_F(SnapshotTest, ThePhotoKeepsItsProportionsAndTheButtonsTheirShapes) {
    // The shapes run from wide to tall, the extreme being 1000 x 100 with a ratio of 10, so that a
    // layout stretched to suit the photo would distort the buttons if nothing evened it out.
    const struct {
        int width, height;
    } photos[] = {{1363, 768}, {200, 100}, {100, 200}, {300, 300}, {1000, 100}};
    for (const auto& p : photos) {
        SCOPED_TRACE(std::to_string(p.width) + " x " + std::to_string(p.height));
        QNSnapshotLayerJson* dialog = show(p.width, p.height);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getParent(), m_scene);
        EXPECT_EQ(dialog->getLocalZOrder(), 9000);
        seconds(1.0f);  // popped in
        const eng::Rect shown = GXUtils::calculateAABBInWorld(dialog->getPictureSprite());
        EXPECT_NEAR(shown.size.width / shown.size.height, float(p.width) / float(p.height), 0.01f);
        for (const char* name : {"close", "button1", "button2", "button3"}) {
            // The scale is taken in world space because it gathers the scales of the parents too.
            // Equal x and y mean that the button keeps its shape however its parents are
            // stretched.
            const eng::Vec2 scale = worldScale(dialog->getLayerJson()->getSubNode(name));
            EXPECT_NEAR(scale.x / scale.y, 1.0f, 0.01f) << name;
        }
        const eng::Rect frame = GXUtils::calculateAABBInWorld(dialog->getLayerJson()->getSubNode("bg"));
        // The frame has to fit into 1363 x 768; the extra half unit allows for rounding.
        EXPECT_LE(frame.size.width, 1363.5f);
        EXPECT_LE(frame.size.height, 768.5f);
        // Removed before the next round so that the dialogs do not pile up in the scene.
        dialog->removeFromParent();
    }
}

TEST_F(SnapshotTest, ThePhotoFillsItsAreaAndReplacesWhatIsUnderIt) {
    QNSnapshotLayerJson* dialog = show(200, 100);
    ASSERT_NE(dialog, nullptr);
    GXSprite* picture = dialog->getPictureSprite();
    eng::Node* area = dialog->getLayerJson()->getSubNode("pic");
    EXPECT_EQ(picture->getParent(), area);
    EXPECT_EQ(picture->getAnchorPoint(), eng::Vec2::ZERO);
    // With blending off the photo overwrites the pixels beneath it, so nothing of the layout shows
    // through, whatever the photo's alpha.
    EXPECT_EQ(picture->getBlendFunc(), eng::BlendFunc::DISABLE);
    // The photo is 200 wide, so scale times 200 is its shown width. Together with the anchor in
    // the corner, this makes it cover the area exactly.
    EXPECT_FLOAT_EQ(picture->getScaleX() * 200.0f, area->getContentSize().width);
    EXPECT_FLOAT_EQ(picture->getScaleY() * 100.0f, area->getContentSize().height);
}

TEST_F(SnapshotTest, TheFlashComesFirstThenThePopIn) {
    QNSnapshotLayerJson* dialog = show(400, 300);
    ASSERT_NE(dialog, nullptr);
    eng::Node* flash = dialog->getLayerJson()->getSubNode("flash");
    eng::Node* pop = dialog->getLayerJson()->getSubNode("pop");
    // Three frames are 0.05 s: the flash is still strong and the pop-in has hardly begun.
    frames(3);
    EXPECT_GT(flash->getOpacity(), 150);
    EXPECT_LT(pop->getScaleX(), 0.05f);
    EXPECT_FALSE(dialog->isShown());
    seconds(0.3f);
    EXPECT_LT(flash->getOpacity(), 30);
    // About 0.75 s have passed by now, and isShown has turned true along with the full size.
    seconds(0.4f);
    EXPECT_NEAR(pop->getScaleX(), 1.0f, 0.01f);
    EXPECT_TRUE(dialog->isShown());
}

TEST_F(SnapshotTest, TheDialogShowsAndTheBackKeyClosesItTellingTheHandler) {
    QNSnapshotLayerJson* dialog = show(400, 300);
    ASSERT_NE(dialog, nullptr);
    // Closing takes the dialog out of its parent, which could free it. The extra reference keeps
    // it valid for the getParent check and is given back at the end.
    dialog->retain();
    seconds(1.0f);
    EXPECT_TRUE(dialog->isShown());
    // This tag marks the node that the back key is to press.
    EXPECT_EQ(dialog->getLayerJson()->getSubNode("close")->getTag(), QNToolbar::kTagBackTarget);
    backKey();
    EXPECT_EQ(m_clicks, std::vector<std::string>{"close (no event)"});
    seconds(1.0f);
    EXPECT_EQ(dialog->getParent(), nullptr);
    dialog->release();
}

TEST_F(SnapshotTest, ButtonsAreTouchedOnTheirLabelsTooAndLookPressedHalfTransparent) {
    QNSnapshotLayerJson* dialog = show(1363, 768);
    ASSERT_NE(dialog, nullptr);
    seconds(1.0f);
    GXLayerJson* layout = dialog->getLayerJson();
    for (const char* name : {"button1", "button2", "button3"}) {
        EXPECT_EQ(layout->getSubBase(name)->getEffectOpacity(), QNSnapshotLayerJson::kPressedOpacity) << name;
    }
    tap(centre(layout->getSubNode("button2")));
    // The tap lands on the label, yet the click is reported under the name of its button.
    tap(centre(layout->getSubNode("label3")));
    EXPECT_EQ(m_clicks, (std::vector<std::string>{"button2", "button3"}));

    dialog->setButtonLabelString("label1", "Teilen");
    EXPECT_EQ(layout->getSubLabel("label1")->getString(), "Teilen");
    dialog->setButtonLabelString("noSuchLabel", "x");  // nothing to set
}

TEST_F(SnapshotTest, NoPhotoOrALayoutWithoutPhotoAreaGivesNoDialog) {
    testing_support::LogCapture log;
    // The cast selects the texture overload, since snapShow also takes a file name.
    EXPECT_EQ(QNSnapshotLayerJson::snapShow(kLayout, static_cast<eng::Texture2D*>(nullptr), m_scene, 1), nullptr);
    EXPECT_TRUE(log.contains("D/GXUtils: QNSnapshotLayerJson: no photo to show"));
    EXPECT_EQ(QNSnapshotLayerJson::snapShow("game/json/infoDialog.json", photo(10, 10), m_scene, 1), nullptr);
    EXPECT_TRUE(log.contains("lacks \"pic\" or \"mainLayer\""));
    EXPECT_EQ(QNSnapshotLayerJson::snapShow(kLayout, m_dir.file("missing.png"), m_scene, 1), nullptr);
    // None of the three refusals may leave a half-built dialog in the scene.
    EXPECT_TRUE(m_scene->getChildren().empty());
}

TEST_F(SnapshotTest, APhotoFileBecomesTheLastScreenshot) {
    const std::string file = writePicture("saved.png", 64, 32, eng::Color4B(255, 200, 0, 255));
    QNSnapshotLayerJson* dialog = QNSnapshotLayerJson::snapShow(kLayout, file, m_scene, 5);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(GXUtils::getLastScreenShotFile(), file);
    // Dialog and GXUtils share one texture; the file is not loaded into a second one for display.
    EXPECT_EQ(dialog->getPictureSprite()->getTexture(), GXUtils::getLastScreenShotTexture());
}

}  // namespace
