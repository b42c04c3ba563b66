#include "game/scenes/P001/P001.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/nodes/Sprite.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "game/app/Loading.h"
#include "game/framework/layout/GXLayerJson.h"
#include "game/framework/nodes/GXButton.h"
#include "game/framework/nodes/GXSprite.h"
#include "game/scenes/base/MUtils.h"
#include "tests/game/scenes/SceneSpy.h"
#include "tests/game/scenes/SceneTest.h"
#include "tests/support/GoldenImage.h"

// The spa: the facial played with a finger from the soap to the cream, the refusals, the foam's
// limit, the cucumber slices, and the ways out.

namespace {

using eng::Vec2;
using scenes_test::SceneSpy;

constexpr float kEntered = 0.3f;  // the tools are enabled and the home button in
constexpr const char* kBubble = "game/p001/soap/bubble003.png";

class P001Test : public scenes_test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        MUtils::clearAllData();
        P001::touchCounter = 0;
        g_isFreeMode = false;
    }
    void TearDown() override {
        g_isFreeMode = false;
        SceneTest::TearDown();
    }

    P001* enterSpa(void* data = nullptr) {
        auto* spa = static_cast<P001*>(P001::createSceneNode(data));
        if (!spa) return nullptr;
        eng::Scene* holder = eng::Scene::create();
        holder->addChild(spa);
        m_director->replaceScene(holder);
        frame();
        seconds(kEntered);
        return spa;
    }

    static Vec2 centreOf(eng::Node* node) {
        const eng::Size size = node->getContentSize();
        return node->convertToWorldSpace(Vec2(size.width * 0.5f, size.height * 0.5f));
    }
    Vec2 toolAt(P001* spa, const char* name) { return centreOf(spa->getToolSprite(name)); }
    Vec2 modelAt(P001* spa, const char* name) { return centreOf(spa->getModelLayout()->getSubNode(name)); }

    // Shelf item, then the slide up.
    void bringOut(P001* spa, const char* origin) {
        tap(toolAt(spa, origin));
        seconds(0.5f);
    }

    // One finger from the first point through the others, a frame at each, then lifted.
    void drag(const std::vector<Vec2>& path) {
        m_input.handleTouchBegin(1, path.front());
        frame();
        for (size_t i = 1; i < path.size(); ++i) {
            m_input.handleTouchMove(1, path[i]);
            frame();
        }
        m_input.handleTouchEnd(1, path.back());
        frame();
    }
    // From `from` straight up 30 points (that starts the drag), then to each point in steps of
    // about 12 points.
    static std::vector<Vec2> path(const Vec2& from, const std::vector<Vec2>& through) {
        std::vector<Vec2> points{from, from + Vec2(0, 30)};
        for (const Vec2& to : through) {
            const Vec2 start = points.back();
            const int steps = std::max(1, int(start.distance(to) / 12.0f));
            for (int i = 1; i <= steps; ++i) points.push_back(start + (to - start) * (float(i) / float(steps)));
        }
        return points;
    }
    // Rows across the face, the finger held `offset` away from the point it works on.
    std::vector<Vec2> scrub(P001* spa, const Vec2& offset) {
        const eng::Rect face = GXUtils::calculateAABBInWorld(spa->getModelLayout()->getSubNode("faceRect"));
        std::vector<Vec2> rows;
        bool right = true;
        for (float y = face.getMinY() - 10; y <= face.getMaxY() + 10; y += 22, right = !right) {
            rows.push_back(Vec2(right ? face.getMinX() - 20 : face.getMaxX() + 20, y) + offset);
            rows.push_back(Vec2(right ? face.getMaxX() + 20 : face.getMinX() - 20, y) + offset);
        }
        return rows;
    }

    void soapTheFace(P001* spa) {
        bringOut(spa, "soap_001");
        const Vec2 face = modelAt(spa, "mask");
        drag(path(toolAt(spa, "soapTool"), {face + Vec2(-60, -40), face + Vec2(60, -40), face + Vec2(60, 60),
                                            face + Vec2(-60, 60)}));
        seconds(0.3f);
    }
    // The shower's finger is below and right of where the water lands.
    void rinse(P001* spa) {
        drag(path(toolAt(spa, "showerNozzle001"), scrub(spa, Vec2(60, -75))));
        seconds(0.5f);
    }
    void layCucumbers(P001* spa) {
        bringOut(spa, "plate_001");
        const Vec2 between = (modelAt(spa, "cukeTake_left") + modelAt(spa, "cukeTake_right")) * 0.5f;
        drag(path(toolAt(spa, "cuke_002"), {between - Vec2(0, 30)}));
        seconds(0.3f);
    }
    // The brush tip leads the finger by about 60 points up and to the left.
    void paintWith(P001* spa, const char* brush) { drag(path(toolAt(spa, brush), scrub(spa, Vec2(55, -55)))); }

    static bool isVisible(eng::Node* node) { return node && node->isVisible(); }

    SceneSpy<kGameDressUp> m_dressUp;
    SceneSpy<kGameFreeMode> m_freeMode;
    SceneSpy<kGameShow> m_show;
    SceneSpy<kGameStory> m_story;
};

TEST_F(P001Test, TheWholeFacialFromSoapToCreamLeadsToDressUp) {
    P001* spa = enterSpa();
    ASSERT_NE(spa, nullptr);
    ASSERT_NE(spa->getModelLayout(), nullptr);
    ASSERT_NE(spa->getDrawing(), nullptr);
    EXPECT_TRUE(spa->hasPaintLeft(RenderSoot)) << "she comes in with dirt on her face";

    soapTheFace(spa);
    EXPECT_GT(spa->getFoamCount(), 10);
    EXPECT_TRUE(spa->isSoapDone());
    EXPECT_EQ(spa->getActiveTool(), SpaTool::Soap);

    rinse(spa);
    EXPECT_EQ(spa->getFoamCount(), 0);
    EXPECT_FALSE(spa->hasPaintLeft(RenderSoot)) << "the shower washed the dirt off";
    EXPECT_FALSE(isVisible(spa->getModelLayout()->getSubNode("closeEye"))) << "eyes open again without foam";

    layCucumbers(spa);
    EXPECT_TRUE(spa->isCucumberDone());
    EXPECT_TRUE(isVisible(spa->getModelLayout()->getSubNode("cukeTake_left")));
    EXPECT_TRUE(isVisible(spa->getModelLayout()->getSubNode("cukeTake_right")));
    EXPECT_FALSE(isVisible(spa->getToolSprite("cuke_001"))) << "the plate is empty";

    rinse(spa);  // the water takes the slices off and the plate fills up again
    EXPECT_FALSE(isVisible(spa->getModelLayout()->getSubNode("cukeTake_left")));
    EXPECT_TRUE(isVisible(spa->getToolSprite("cuke_001")));

    bringOut(spa, "maskBox_001");
    ASSERT_EQ(spa->getActiveTool(), SpaTool::Mask);
    paintWith(spa, "maskBrush");
    seconds(0.3f);
    EXPECT_TRUE(spa->isMaskDone());
    EXPECT_TRUE(spa->hasPaintLeft(RenderMask)) << "the green mask is on";

    for (int pass = 0; pass < 4 && spa->hasPaintLeft(RenderMask); ++pass) rinse(spa);
    EXPECT_FALSE(spa->hasPaintLeft(RenderMask)) << "rinsed off";

    bringOut(spa, "creamBox_001");
    ASSERT_EQ(spa->getActiveTool(), SpaTool::Cream);
    paintWith(spa, "creamBrush");
    EXPECT_FALSE(spa->isCreamDone()) << "soaking in";
    seconds(0.8f);
    EXPECT_TRUE(spa->isCreamDone());
    EXPECT_FALSE(spa->hasPaintLeft(RenderCream)) << "absorbed";
    seconds(0.5f);
    GXLayerJson* model = spa->getModelLayout();
    const Vec2 place = model->getPosition();
    model->setPosition(Vec2(270, 330));  // drawn alone from the origin
    EXPECT_TRUE(testing_support::matchesGolden(*renderNode(model, 540, 660, eng::Color4F(0, 0, 0, 0)),
                                               "spa_finished_face"));
    model->setPosition(place);

    GXButton* next = spa->getNextButton();
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->isEnabled());
    tap(centreOf(next));
    finishSceneChange();
    EXPECT_EQ(m_dressUp.builds(), 1);
    EXPECT_EQ(MUtils::getModelInfo(1)->look, 3);
    EXPECT_EQ(MUtils::getModelInfo(1)->hintShown, 1);
}

// The mask waits for a face without foam or dirt, the cream for one without slices or mask;
// a refused box stays on the shelf and makes the shower hop.
TEST_F(P001Test, TheMaskAndCreamBoxesWaitForARinsedFace) {
    const struct {
        const char* state;
        const char* box;
        bool foam, soot, slices, mask;
    } cases[] = {
        {"foam on the face", "maskBox_001", true, false, false, false},
        {"dirt on the face", "maskBox_001", false, true, false, false},
        {"slices on the eyes", "creamBox_001", false, false, true, false},
        {"the mask not rinsed", "creamBox_001", false, false, false, true},
        {"foam under the cream", "creamBox_001", true, false, false, false},
        {"a clean face: the mask", "maskBox_001", false, false, false, false},
        {"a clean face: the cream", "creamBox_001", false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        P001* spa = enterSpa();
        ASSERT_NE(spa, nullptr);
        MDrawing* drawing = spa->getDrawing();
        if (!c.soot) drawing->getRender(RenderSoot)->clear(0, 0, 0, 0);
        if (c.mask) drawing->getRender(RenderMask)->clear(0.6f, 0.85f, 0.5f, 1.0f);
        if (c.foam) spa->getModelLayout()->getSubNode("faceRect")->addChild(eng::Sprite::create(kBubble));
        for (const char* slice : {"cukeTake_left", "cukeTake_right"}) {
            spa->getModelLayout()->getSubNode(slice)->setVisible(c.slices);
        }
        const bool refused = c.foam || c.soot || c.slices || c.mask;
        GXSprite* shower = spa->getToolSprite("showerNozzle001");
        tap(toolAt(spa, c.box));
        seconds(0.1f);
        EXPECT_EQ(spa->getActiveTool() == SpaTool::None, refused);
        EXPECT_EQ(shower->getNumberOfRunningActions() > 0, refused) << "the shower hops to say: rinse first";
    }
}

TEST_F(P001Test, TheThreeHundredthBubbleIsTheLast) {
    P001* spa = enterSpa();
    ASSERT_NE(spa, nullptr);
    eng::Node* face = spa->getModelLayout()->getSubNode("faceRect");
    for (int i = 0; i < P001::kMaxBubbles - 1; ++i) face->addChild(eng::Sprite::create(kBubble));
    soapTheFace(spa);
    EXPECT_EQ(face->getChildrenCount(), size_t(P001::kMaxBubbles)) << "one more, then no more";
    EXPECT_TRUE(spa->isSoapDone());
}

// A soap stroke that never reaches the face leaves no foam, so nothing counts and nobody hops.
TEST_F(P001Test, ASoapStrokeWithoutFoamChangesNothing) {
    P001* spa = enterSpa();
    ASSERT_NE(spa, nullptr);
    bringOut(spa, "soap_001");
    const Vec2 from = toolAt(spa, "soapTool");
    drag(path(from, {from + Vec2(0, 200), from + Vec2(-150, 200)}));
    seconds(0.3f);
    EXPECT_EQ(spa->getFoamCount(), 0);
    EXPECT_FALSE(spa->isSoapDone());
    EXPECT_EQ(spa->getToolSprite("showerNozzle001")->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(isVisible(spa->getModelLayout()->getSubNode("closeEye")));
    GXSprite* soap = spa->getToolSprite("soapTool");
    EXPECT_TRUE(soap->isVisible() && soap->isEnabled()) << "back in its dish";
}

TEST_F(P001Test, CucumbersDroppedBesideTheEyesFallAndComeBackASecondLater) {
    P001* spa = enterSpa();
    ASSERT_NE(spa, nullptr);
    bringOut(spa, "plate_001");
    GXSprite* piece = spa->getToolSprite("cuke_002");
    const size_t before = spa->getSceneJson()->getChildrenCount();
    drag(path(centreOf(piece), {modelAt(spa, "mask") + Vec2(0, -110)}));  // on the chin
    EXPECT_FALSE(spa->isCucumberDone());
    EXPECT_FALSE(isVisible(spa->getModelLayout()->getSubNode("cukeTake_left")));
    EXPECT_EQ(spa->getSceneJson()->getChildrenCount(), before + 1) << "the dropped slices falling";
    seconds(0.5f);
    EXPECT_FALSE(piece->isVisible());
    seconds(0.9f);
    EXPECT_EQ(spa->getSceneJson()->getChildrenCount(), before) << "fallen and gone";
    EXPECT_TRUE(piece->isVisible() && piece->isEnabled()) << "back on the plate";
    EXPECT_TRUE(isVisible(spa->getToolSprite("cuke_001")));
}

// The towel wipes slices off the eyes but only the shower fills the plate again.
TEST_F(P001Test, TheTowelTakesSlicesOffWithoutRefillingThePlate) {
    P001* spa = enterSpa();
    ASSERT_NE(spa, nullptr);
    layCucumbers(spa);
    ASSERT_TRUE(spa->isCucumberDone());
    bringOut(spa, "towel_001");
    ASSERT_EQ(spa->getActiveTool(), SpaTool::Towel);
    const Vec2 left = modelAt(spa, "cukeTake_left"), right = modelAt(spa, "cukeTake_right");
    drag(path(toolAt(spa, "towel_002"), {left - Vec2(0, 80), right - Vec2(0, 80)}));
    seconds(0.3f);
    EXPECT_FALSE(isVisible(spa->getModelLayout()->getSubNode("cukeTake_left")));
    EXPECT_FALSE(isVisible(spa->getModelLayout()->getSubNode("cukeTake_right")));
    EXPECT_FALSE(isVisible(spa->getToolSprite("cuke_001"))) << "still empty";
    const Vec2 nozzle = toolAt(spa, "showerNozzle001");
    drag(path(nozzle, {nozzle + Vec2(-40, 0)}));  // one move of water anywhere
    seconds(0.3f);
    EXPECT_TRUE(isVisible(spa->getToolSprite("cuke_001")));
    EXPECT_TRUE(spa->getToolSprite("cuke_002")->isEnabled());
}

TEST_F(P001Test, ACreamStrokeOffTheFaceIsNotAbsorbed) {
    P001* spa = enterSpa();
    ASSERT_NE(spa, nullptr);
    spa->getDrawing()->getRender(RenderSoot)->clear(0, 0, 0, 0);
    bringOut(spa, "creamBox_001");
    ASSERT_EQ(spa->getActiveTool(), SpaTool::Cream);
    const Vec2 from = toolAt(spa, "creamBrush");
    drag(path(from, {from + Vec2(0, 150), from + Vec2(-120, 150)}));
    seconds(1.0f);
    EXPECT_FALSE(spa->isCreamDone());
    EXPECT_EQ(spa->getDrawing()->getRender(RenderCream)->getParent()->getChildByName("spaCream"), nullptr);
}

// Next after five seconds: back to the show with "done", else dress-up or the free mode, and
// only those change the girl's record.
TEST_F(P001Test, NextLeadsWhereTheSpaWasOpenedFrom) {
    static char fromShow[] = "fromShow";
    const struct {
        const char* route;
        void* data;
        bool freeMode;
        GameNumber expected;
    } cases[] = {
        {"the story", nullptr, false, kGameDressUp},
        {"the free mode", nullptr, true, kGameFreeMode},
        {"the show", fromShow, false, kGameShow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.route);
        MUtils::clearAllData();
        scenes_test::spiedBuilds().clear();
        g_isFreeMode = c.freeMode;
        P001* spa = enterSpa(c.data);
        ASSERT_NE(spa, nullptr);
        const bool show = c.data != nullptr;
        EXPECT_EQ(spa->isOpenedFromShow(), show);
        GXButton* next = spa->getNextButton();
        GXButton* camera = spa->getCameraButton();
        ASSERT_TRUE(next && camera && spa->getHomeButton());
        EXPECT_EQ(spa->getHomeButton()->getPositionX() > 0, !show) << "home comes in unless from the show";
        EXPECT_FALSE(next->isEnabled());
        seconds(P001::kRevealDelay);
        EXPECT_TRUE(next->isEnabled());
        EXPECT_EQ(next->getSpriteFileName() == P001::kDonePicture, show);
        EXPECT_EQ(camera->isEnabled(), !show);
        EXPECT_EQ(camera->getPositionX() < spa->visibleRect.getMaxX(), !show) << "the camera shows";
        tap(centreOf(next));
        finishSceneChange();
        EXPECT_EQ(scenes_test::spiedBuilds()[c.expected], 1);
        EXPECT_EQ(MUtils::getModelInfo(1)->look, show ? 1 : 3);
        EXPECT_EQ(MUtils::getModelInfo(1)->hintShown, show ? 0 : 1);
    }
}

// The story map and the test menu open the spa by its number through the loading screen, which
// preloads its layout first.
TEST_F(P001Test, TheSpaOpensByItsNumberThroughTheLoadingScreen) {
    ASSERT_TRUE(Loading::gotoScene(kGameSpa, nullptr));
    finishSceneChange();
    eng::Scene* running = m_director->getRunningScene();
    ASSERT_NE(running, nullptr);
    P001* spa = nullptr;
    for (eng::Node* child : running->getChildren()) {
        if (!spa) spa = dynamic_cast<P001*>(child);
    }
    ASSERT_NE(spa, nullptr);
    EXPECT_FALSE(spa->isOpenedFromShow());
    EXPECT_NE(spa->getToolSprite("soap_001"), nullptr);
}

// One tool out at a time: the next pick sends the last one's dish and tool down and puts its
// shelf item back.
TEST_F(P001Test, BringingOutAToolPutsThePreviousOneAway) {
    P001* spa = enterSpa();
    ASSERT_NE(spa, nullptr);
    bringOut(spa, "soap_001");
    bringOut(spa, "towel_001");
    EXPECT_EQ(spa->getActiveTool(), SpaTool::Towel);
    for (const char* away : {"soap_002", "soapTool"}) {
        SCOPED_TRACE(away);
        EXPECT_FLOAT_EQ(spa->getToolSprite(away)->getPositionY(), P001::kAwayY);
        EXPECT_FALSE(spa->getToolSprite(away)->isEnabled());
    }
    EXPECT_FLOAT_EQ(spa->getToolSprite("towel_002")->getPositionY(), P001::kRestY);
    EXPECT_TRUE(spa->getToolSprite("towel_002")->isEnabled());
    GXSprite* soap = spa->getToolSprite("soap_001");
    EXPECT_TRUE(soap->isVisible() && soap->isEnabled()) << "back on the shelf";
    EXPECT_FALSE(spa->getToolSprite("towel_001")->isVisible());
}

// Another tool picked while the last one is still flying home from its stroke, or while dropped
// slices wait to come back: brought out again later, each is there to be used.
TEST_F(P001Test, AToolPutAwayMidReturnIsWholeWhenBroughtOutAgain) {
    const struct {
        const char* origin;
        const char* tool;
        Vec2 to;  // from the tool
    } cases[] = {
        {"soap_001", "soapTool", Vec2(300, 250)},
        {"plate_001", "cuke_002", Vec2(150, 200)},  // dropped on her shoulder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        P001* spa = enterSpa();
        ASSERT_NE(spa, nullptr);
        bringOut(spa, c.origin);
        const Vec2 from = toolAt(spa, c.tool);
        const size_t children = spa->getSceneJson()->getChildrenCount();
        drag(path(from, {from + c.to}));
        tap(toolAt(spa, "towel_001"));  // at once, before the tool is back
        seconds(1.5f);
        bringOut(spa, c.origin);
        GXSprite* tool = spa->getToolSprite(c.tool);
        EXPECT_TRUE(tool->isVisible() && tool->isEnabled());
        EXPECT_FLOAT_EQ(tool->getScale(), tool->getSavedScale());
        EXPECT_EQ(spa->getSceneJson()->getChildrenCount(), children) << "no stray copy of the tool is left";
    }
}

// Every fourth pick or drag says the voice line, and the count goes on across scenes.
TEST_F(P001Test, TheVoiceLineCountsToolPicksAcrossTheRun) {
    P001* spa = enterSpa();
    ASSERT_NE(spa, nullptr);
    for (const char* origin : {"soap_001", "towel_001", "plate_001"}) bringOut(spa, origin);
    EXPECT_EQ(P001::touchCounter, 3);
    bringOut(spa, "soap_001");
    EXPECT_EQ(P001::touchCounter, 0) << "the fourth says the line";
    bringOut(spa, "towel_001");
    ASSERT_NE(enterSpa(), nullptr);
    EXPECT_EQ(P001::touchCounter, 1);
}

}  // namespace
