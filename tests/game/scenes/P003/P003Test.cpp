/*
 * Drives the make-up scene with simulated fingers and reads the results back as pixels, record
 * entries and files. A test enters for one girl, opens a box with pick(), may take a thumbnail
 * with choose(), then strokes; choose() and the painting helpers work on whatever pick() opened
 * last, so that order matters. Coordinates are given in the face layout's space, turned into world
 * points for the fingers and into image rows for the pixel checks. The girls' record, the free
 * mode flag and the touch counter are global, so the fixture resets them around each test, while a
 * second enter() within a test sees what the first visit left.
 */
#include "game/scenes/P003/P003.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "game/app/Loading.h"
#include "engine/render/RenderTexture.h"
#include "game/framework/layout/GXLayerJson.h"
#include "game/framework/nodes/GXButton.h"
#include "game/framework/nodes/GXLayer.h"
#include "game/framework/nodes/GXSprite.h"
#include "game/framework/scroll/GXScrollLayer.h"
#include "game/painting/GXCanvas.h"
#include "game/painting/MDrawing.h"
#include "game/platform/GXActionCode.h"
#include "game/platform/GXUtils.h"
#include "game/scenes/base/MUtils.h"
#include "tests/game/scenes/SceneSpy.h"
#include "tests/game/scenes/SceneTest.h"
#include "tests/support/GoldenImage.h"

// The make-up scene: boxes, the picker, painting with the brushes, the finger and the cotton pad,
// the model record, the saved face and where next leads.

namespace {

namespace fs = std::filesystem;
using eng::Vec2;
using scenes_test::SceneSpy;
using testing_support::pixelAt;

// Together with kTopLeftY this is the lower left corner of the paint layers, which layerAt()
// subtracts to turn a layout point into a pixel. If the face rectangle moves in the layouts, both
// must move with it, or the pixel checks read the wrong spot.
constexpr int kTopLeftX = 152;  // the face rectangle of the make-up face layouts, in their space
constexpr int kTopLeftY = 162;
constexpr float kPickSeconds = 1.8f;  // the brush rises, the panel slides, a new shelf scrolls back

class P003Test : public scenes_test::SceneTest {
protected:
    // The counter, the flag and the record outlive a scene, so a leftover from an earlier test
    // would shift the voice line count or change where next leads.
    void SetUp() override {
        SceneTest::SetUp();
        MUtils::clearAllData();
        P003::touchCounter = 0;
        g_isFreeMode = false;
    }
    void TearDown() override {
        g_isFreeMode = false;
        MUtils::clearAllData();
        SceneTest::TearDown();
    }

    // The girl is chosen before the scene is built, because the scene takes its layout and make-up
    // from the current model. The record is not cleared here, which lets a test call this twice to
    // check what a second visit shows.
    P003* enter(int model, void* data = nullptr) {
        MUtils::setModelID(model);
        return SceneTest::enter<P003>(data);
    }
    // A node's position is in its parent's space, so the parent does the conversion. The node must
    // have a parent, and the result is the place of its anchor point, not necessarily its centre.
    static Vec2 worldOf(eng::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }
    // A failed ASSERT leaves only this helper, not the test that called it, so after a missing box
    // the test runs on and reports further failures. The first one is the one to look at.
    void pick(P003* scene, const char* box) {
        GXSprite* sprite = scene->getSceneSprite(box);
        ASSERT_NE(sprite, nullptr) << box;
        tap(worldOf(sprite));
        seconds(kPickSeconds);
    }
    // Taps thumbnail `index` (0 first) of the open shelf.
    void choose(P003* scene, int index) {
        // The shelf is found through the active tool, so a box must have been picked, and its
        // panel must have finished sliding in, before this is called. Item 3 is the picture
        // numbered 004, since the files count from one.
        GXScrollLayer* shelf = scene->getThumbScroll(scene->getActiveTool());
        ASSERT_NE(shelf, nullptr);
        ASSERT_TRUE(shelf->isVisible());
        eng::Node* item = shelf->getItem(index)->getContentNode();
        tap(worldOf(item));
        seconds(0.3f);
    }
    // A finger down at `from`, moving to `to` in steps two frames apart, then up; the brush is back
    // at its place afterwards.
    void stroke(const Vec2& from, const Vec2& to, int steps = 12) {
        // The moves are spread evenly and the last lands exactly on `to`. With the 12 default
        // steps a stretch of 60 points goes in moves of 5, close enough together to leave a
        // continuous line of paint.
        m_input.handleTouchBegin(1, from);
        frame();
        for (int i = 1; i <= steps; ++i) {
            m_input.handleTouchMove(1, from + (to - from) * (float(i) / float(steps)));
            frames(2);
        }
        m_input.handleTouchEnd(1, to);
        frame();
        seconds(0.3f);
    }
    // The offset from the finger to the tip of the brush in hand.
    static Vec2 tipOffset(P003* scene, const char* box) {
        // The tip's position is measured from the brush's own corner, so taking off the anchor
        // point makes it relative to the brush's position, and the grip adds the distance from
        // finger to brush. The sum includes no scale or rotation, so it holds for a brush drawn
        // upright at its natural size.
        const MakeupTool* tool = P003::toolByBox(box);
        GXSprite* brush = scene->getSceneSprite(std::string(box) + "Brush");
        eng::Node* tip = brush->getChildByName("draw");
        return tool->grip + tip->getPosition() - brush->getAnchorPointInPoints();
    }
    // Paints with the finger so that the tip runs from a to b (model face space).
    void fingerPaint(P003* scene, const char* box, const Vec2& a, const Vec2& b) {
        // The finger has to stay one offset behind the tip, hence the subtraction: finger plus
        // shift gives the wanted point. The box must already be picked, as without a brush in hand
        // the stroke paints nothing.
        const Vec2 shift = tipOffset(scene, box);
        GXLayerJson* model = scene->getModelLayout();
        stroke(model->convertToWorldSpace(a) - shift, model->convertToWorldSpace(b) - shift);
    }
    static eng::Color4B layerAt(P003* scene, RenderType type, const Vec2& p) {
        // The image is taken afresh on every call, so readings before and after a stroke can be
        // compared. Layout y runs upwards and image rows run downwards: the cheek at (250, 280) is
        // column 250 - 152 = 98 and lies 280 - 162 = 118 rows above the bottom row.
        eng::RefPtr<eng::Image> image = scene->getDrawing()->getRender(type)->newImage();
        return pixelAt(*image, int(p.x) - kTopLeftX, image->getHeight() - 1 - (int(p.y) - kTopLeftY));
    }
    // A pixel of a make-up picture of the girl, at a face-layout point; the picture's place is
    // that of the layout sprite `placeholder`.
    static eng::Color4B pictureAt(P003* scene, const char* placeholder, const std::string& file, const Vec2& p) {
        GXSprite* sprite = scene->getModelSprite(placeholder);
        eng::RefPtr<eng::Image> picture(eng::Image::create());
        // EXPECT is used because an ASSERT can only stand in a function that returns void.
        EXPECT_TRUE(picture->initWithImageFile(file)) << file;
        // The box is in the layout's space, so the point only needs its corner taken off, and rows
        // count down from the top edge: a point 20 below the top falls in row 19. This takes one
        // picture pixel for one layout point, so the placeholder must be as large as the picture.
        const eng::Rect box = sprite->getBoundingBox();
        return pixelAt(*picture, int(p.x - box.getMinX()), int(box.getMaxY() - p.y) - 1);
    }
    void pressNext(P003* scene) {
        seconds(5.3f);  // the next button shows after five seconds
        GXButton* next = scene->getNextButton();
        ASSERT_NE(next, nullptr);
        ASSERT_TRUE(next->isEnabled());
        // The click handler is called directly, without a tap. By the time this helper returns the
        // face picture has been written and the scene change has begun; a test that needs the next
        // scene must still call finishSceneChange().
        scene->onNextButtonClick(next, nullptr);
        seconds(0.2f);  // the scene change starts a moment later
    }
};

// ---- entering ----

TEST_F(P003Test, TheSceneChangeToNumberThreePreloadsAndOpensTheMakeUpScene) {
    MUtils::setModelID(4);
    ASSERT_NE(Loading::gotoScene(kGameMakeUp, nullptr), nullptr);
    finishSceneChange();
    P003* scene = nullptr;
    // The make-up scene is a child of the running scene, not the running scene itself, so it has
    // to be looked for among the children.
    for (eng::Node* child : m_director->getRunningScene()->getChildren()) {
        if (auto* found = dynamic_cast<P003*>(child)) scene = found;
    }
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getModelNumber(), 4);
    EXPECT_EQ(scene->getModelLayout()->getJsonFileName(), "game/json/p003_model_004.json");
    EXPECT_FALSE(scene->isOpenedFromShow());
    EXPECT_TRUE(scene->getModelSprite("modelHair")->isVisible());
    EXPECT_FALSE(scene->getModelSprite("eye_001")->isVisible());
}

// ---- boxes and the picker ----

TEST_F(P003Test, PickingABoxOpensItsShelfAndBringsUpItsBrushOnlyForPaintedCategories) {
    P003* scene = enter(1);
    ASSERT_NE(scene, nullptr);
    GXSprite* blusherBrush = scene->getSceneSprite("blusherBrush");
    GXSprite* cotton = scene->getSceneSprite("cottonBrush");
    // The resting height is read before the first pick, because the checks below need it both for
    // the risen brush and for its return.
    const float restY = blusherBrush->getPositionY();
    EXPECT_LT(restY + blusherBrush->getContentSize().height / 2, 0.0f) << "brushes wait below the screen";

    pick(scene, "blusher");
    EXPECT_EQ(scene->getActiveTool(), 6);
    EXPECT_FLOAT_EQ(blusherBrush->getPositionY(), restY + P003::kBrushRise);
    EXPECT_FLOAT_EQ(cotton->getPositionY(), cotton->getSavedPosition().y);
    EXPECT_TRUE(cotton->isEnabled());
    // The touch layer's user object is the brush that a finger on the face moves. It is null for
    // categories without painting, which is why the stroke at the end of this test leaves no
    // colour.
    EXPECT_EQ(scene->getTouchLayer()->getUserObject(), blusherBrush);
    EXPECT_EQ(scene->getSceneSprite("blusher")->getSpriteFileName(), "game/p003/blusher/box_open.png");
    EXPECT_TRUE(scene->getThumbScroll(6)->isVisible());
    EXPECT_FALSE(scene->getThumbScroll(1)->isVisible());
    EXPECT_EQ(scene->getThumbLayer()->getPosition(), scene->getThumbOpenPosition());

    const struct {
        const char* box;
        int tool;
    } unpainted[] = {{"comb", 8}, {"eye", 1}};
    for (const auto& c : unpainted) {
        SCOPED_TRACE(c.box);
        // The tap is made directly instead of through pick(), so the clock can stop when the panel
        // has just slid out. After pick()'s full wait it would be back in place and the slide
        // could not be seen.
        tap(worldOf(scene->getSceneSprite(c.box)));
        seconds(P003::kSlideSeconds);
        EXPECT_GT(scene->getThumbLayer()->getPositionX(), scene->getThumbOpenPosition().x + 100.0f)
            << "an open panel slides out before it comes in with the new shelf";
        seconds(kPickSeconds);
        EXPECT_EQ(scene->getActiveTool(), c.tool);
        EXPECT_EQ(scene->getTouchLayer()->getUserObject(), nullptr) << "no brush for the finger";
        EXPECT_FLOAT_EQ(blusherBrush->getPositionY(), restY) << "the blusher brush went back down";
        EXPECT_FALSE(blusherBrush->isEnabled());
        EXPECT_EQ(scene->getThumbLayer()->getPosition(), scene->getThumbOpenPosition());
        EXPECT_TRUE(scene->getThumbScroll(c.tool)->isVisible());
    }
    EXPECT_EQ(scene->getSceneSprite("blusher")->getSpriteFileName(), "game/p003/blusher/box_close.png");
    EXPECT_EQ(scene->getAttentionNode(), nullptr) << "the lipstick's attention ends with the first pick";

    // A finger on the face with no brush in hand paints nothing.
    stroke(Vec2(560, 320), Vec2(800, 320));
    EXPECT_EQ(layerAt(scene, RenderBlusher, Vec2(350, 280)).a, 0);
}

TEST_F(P003Test, TheShelvesShowTheCurrentGirlsThumbnails) {
    P003* scene = enter(3);
    ASSERT_NE(scene, nullptr);
    pick(scene, "lip");
    // Item 2 is the third thumbnail, hence 003. The girl and category are in the user string and
    // the number in the name.
    auto* item = dynamic_cast<GXSprite*>(scene->getThumbScroll(7)->getItem(2)->getContentNode());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getSpriteFileName(), "game/p003/thumb/girl003/lip_003.png");
    EXPECT_EQ(item->getUserString(), "girl003:lip");
    EXPECT_EQ(item->getName(), "003");
    EXPECT_FALSE(scene->getSceneSprite("lip")->isVisible()) << "the lipstick leaves the shelf while open";
}

// The counter starts again only when the line has been played.
TEST_F(P003Test, EveryFifthPickClickOrStrokePlaysTheVoiceLine) {
    P003* scene = enter(1);
    ASSERT_NE(scene, nullptr);
    const char* boxes[] = {"eyeLiner", "mascara", "lip", "comb"};
    // Nothing is chosen or painted between the picks, since clicks and strokes count too and would
    // bring the line sooner.
    for (const char* box : boxes) pick(scene, box);
    EXPECT_EQ(P003::touchCounter, 4) << "four picks: no line yet";
    pick(scene, "eye");
    EXPECT_EQ(P003::touchCounter, 0) << "the fifth plays it";
}

// ---- eye colour and hair style ----

TEST_F(P003Test, EyeColourAndHairStyleGoIntoTheRecordAndTheSameEyeColourAgainTakesItOff) {
    P003* scene = enter(2);
    ASSERT_NE(scene, nullptr);
    GXSprite* eyes = scene->getModelSprite("eye_001");
    pick(scene, "eye");
    choose(scene, 3);
    EXPECT_EQ(MUtils::getModelInfo(2, "eye"), "004");
    EXPECT_TRUE(eyes->isVisible());
    EXPECT_EQ(eyes->getSpriteFileName(), "game/girls/girl002/face/makeup/eye_004.png");
    // The same item a second time acts as a switch: the record goes back to an empty string and
    // the sprite is hidden.
    choose(scene, 3);
    EXPECT_EQ(MUtils::getModelInfo(2, "eye"), "");
    EXPECT_FALSE(eyes->isVisible());
    // Puts 002 into the record, so that the second visit below has an eye colour to show.
    choose(scene, 1);

    pick(scene, "comb");
    choose(scene, 4);
    EXPECT_EQ(MUtils::getModelInfo(2, "hair"), "005");
    EXPECT_TRUE(scene->getModelSprite("styleHair")->isVisible());
    EXPECT_FALSE(scene->getModelSprite("modelHair")->isVisible());
    EXPECT_EQ(scene->getModelSprite("styleHair")->getSpriteFileName(), "game/girls/girl002/face/hair/005.png");

    // Entering again shows both from the record.
    P003* again = enter(2);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->getModelSprite("eye_001")->isVisible());
    EXPECT_EQ(again->getModelSprite("eye_001")->getSpriteFileName(), "game/girls/girl002/face/makeup/eye_002.png");
    EXPECT_TRUE(again->getModelSprite("styleHair")->isVisible());
    EXPECT_FALSE(again->getModelSprite("modelHair")->isVisible());
}

// The newest styles and colours carry a "new" tag until first chosen; a colour tag goes as the
// brush takes the colour, and a tag once gone stays away when the shelf is built again.
TEST_F(P003Test, ANewTagGoesWhenItsItemIsFirstChosenAndStaysAwayOnTheNextVisit) {
    P003* scene = enter(1);
    ASSERT_NE(scene, nullptr);
    // The answer has three forms: null for an item that never had a tag, a visible node for one
    // not yet chosen, and a hidden node once it has been. That is why the checks below use both
    // null and visibility.
    auto tagOf = [](P003* s, int tool, int index) {
        return s->getThumbScroll(tool)->getItem(index)->getContentNode()->getChildByName("new");
    };
    pick(scene, "comb");
    ASSERT_NE(tagOf(scene, 8, 4), nullptr) << "the fifth of six styles is among the newest";
    EXPECT_EQ(tagOf(scene, 8, 0), nullptr);
    choose(scene, 4);
    EXPECT_EQ(MUtils::getModelInfo(1, "hair"), "005");
    EXPECT_FALSE(tagOf(scene, 8, 4)->isVisible());
    EXPECT_TRUE(tagOf(scene, 8, 5)->isVisible());
    pick(scene, "lip");
    choose(scene, 4);
    // A chosen colour is kept on the brush as its user string, while a hair style goes straight
    // into the girl's record.
    EXPECT_EQ(scene->getSceneSprite("lipBrush")->getUserString(), "005");
    EXPECT_FALSE(tagOf(scene, 7, 4)->isVisible());
    EXPECT_TRUE(tagOf(scene, 7, 5)->isVisible()) << "the other colour keeps its tag";

    // A different girl is entered on purpose: the tag stays hidden for her too, so a seen item is
    // remembered for all the girls and not in one girl's record.
    P003* again = enter(2);
    ASSERT_NE(again, nullptr);
    pick(again, "comb");
    EXPECT_FALSE(tagOf(again, 8, 4)->isVisible()) << "seen in the last visit";
    EXPECT_TRUE(tagOf(again, 8, 5)->isVisible());
}

// ---- painting ----

TEST_F(P003Test, ABrushWithoutAChosenColourPaintsTheFirstColourAndBlusherTwiceKeepsTheFirstCoat) {
    P003* scene = enter(1);
    ASSERT_NE(scene, nullptr);
    pick(scene, "blusher");
    const Vec2 cheek(250, 280);
    fingerPaint(scene, "blusher", Vec2(220, 280), Vec2(280, 280));
    const eng::Color4B once = layerAt(scene, RenderBlusher, cheek);
    const eng::Color4B expected =
        pictureAt(scene, "blusher", "game/girls/girl001/face/makeup/blusher_001.png", cheek);
    // Guards the comparison that follows: at a transparent point of the picture, a brush that
    // painted nothing would pass as well.
    ASSERT_GT(expected.a, 0);
    EXPECT_NEAR(once.a, expected.a, 12);

    fingerPaint(scene, "blusher", Vec2(220, 280), Vec2(280, 280));
    const eng::Color4B twice = layerAt(scene, RenderBlusher, cheek);
    // If the first coat were wiped before the second, both readings would be equal. The check
    // needs a see-through colour, because an alpha already at 255 could not grow.
    EXPECT_GT(twice.a, once.a) << "the second coat lies over the first";
}

TEST_F(P003Test, ANewEyebrowReplacesTheNaturalOneWhereTheBrushPasses) {
    P003* scene = enter(1);
    ASSERT_NE(scene, nullptr);
    pick(scene, "eyeBrow");
    choose(scene, 2);  // "003", nearly black
    const Vec2 painted(270, 437);
    const Vec2 untouched(430, 437);
    const eng::Color4B natural = layerAt(scene, RenderEyeBrow, painted);
    ASSERT_GT(natural.a, 100) << "the layer starts with her own eyebrow";
    // The stroke passes over x = 270 and stops at 305, well short of the other eyebrow at 430, so
    // one point must change and the other must not.
    fingerPaint(scene, "eyeBrow", Vec2(235, 437), Vec2(305, 437));

    const eng::Color4B now = layerAt(scene, RenderEyeBrow, painted);
    const eng::Color4B style = pictureAt(scene, "eyeBrow_001", "game/girls/girl001/face/makeup/eyeBrow_003.png", painted);
    EXPECT_TRUE(testing_support::colorNear(now, style, 24));
    const eng::Color4B stillNatural = layerAt(scene, RenderEyeBrow, untouched);
    EXPECT_GT(stillNatural.a, 100) << "the other eyebrow is still her own";
    // Adds the red and green differences, so a change from (60, 50) to (30, 30) would give 50 and
    // pass. Without it the test could not tell a new eyebrow from a natural one of nearly the same
    // colour.
    EXPECT_GT(std::abs(int(stillNatural.r) - int(now.r)) + std::abs(int(stillNatural.g) - int(now.g)), 40);
}

TEST_F(P003Test, TheCottonPadErasesOnlyTheOpenCategory) {
    P003* scene = enter(1);
    ASSERT_NE(scene, nullptr);
    // The lips are painted first and the blusher second, so that the blusher is the open category
    // when the pad crosses both.
    pick(scene, "lip");
    const Vec2 lips(350, 256);  // the upper lip
    fingerPaint(scene, "lip", Vec2(315, 256), Vec2(385, 256));
    pick(scene, "blusher");
    const Vec2 cheek(250, 280);
    fingerPaint(scene, "blusher", Vec2(220, 280), Vec2(280, 280));
    const uint8_t lipBefore = layerAt(scene, RenderLip, lips).a;
    ASSERT_GT(lipBefore, 100);
    ASSERT_GT(layerAt(scene, RenderBlusher, cheek).a, 0);

    // The pad is dragged itself, across the cheek and the lips.
    GXSprite* cotton = scene->getSceneSprite("cottonBrush");
    GXLayerJson* model = scene->getModelLayout();
    // The finger takes hold of the pad itself, so no tip offset is used here as it is in
    // fingerPaint().
    const Vec2 start = worldOf(cotton);
    m_input.handleTouchBegin(1, start);
    frame();
    const Vec2 path[] = {start + Vec2(-30, 0), model->convertToWorldSpace(Vec2(200, 280)),
                         model->convertToWorldSpace(Vec2(230, 280)), model->convertToWorldSpace(Vec2(260, 280)),
                         model->convertToWorldSpace(Vec2(290, 280)), model->convertToWorldSpace(Vec2(330, 256)),
                         model->convertToWorldSpace(Vec2(350, 256)), model->convertToWorldSpace(Vec2(370, 256))};
    for (const Vec2& p : path) {
        m_input.handleTouchMove(1, p);
        frames(8);
    }
    // Index 7 is the last of the eight points and must follow if the path gets longer or shorter.
    m_input.handleTouchEnd(1, path[7]);
    frame();
    seconds(0.3f);
    // A faint trace may remain on the wiped cheek, but the lips have to keep exactly the alpha
    // they had, as the pad must not touch them at all.
    EXPECT_LT(layerAt(scene, RenderBlusher, cheek).a, 10) << "the blusher is wiped off";
    EXPECT_EQ(layerAt(scene, RenderLip, lips).a, lipBefore) << "the lipstick stays";
    EXPECT_FLOAT_EQ(cotton->getPositionY(), cotton->getSavedPosition().y) << "the pad went back";
}

TEST_F(P003Test, EachGirlComesBackWithHerOwnMakeUpAndResetTakesItAllOff) {
    const Vec2 lips(350, 256);  // the upper lip
    P003* first = enter(1);
    ASSERT_NE(first, nullptr);
    pick(first, "lip");
    fingerPaint(first, "lip", Vec2(315, 256), Vec2(385, 256));
    ASSERT_GT(layerAt(first, RenderLip, lips).a, 100);

    P003* second = enter(2);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(layerAt(second, RenderLip, lips).a, 0) << "the second girl has none yet";

    P003* again = enter(1);
    ASSERT_NE(again, nullptr);
    EXPECT_GT(layerAt(again, RenderLip, lips).a, 100) << "the first girl still wears hers";

    // The hair style is written into the record directly, so that the reset has an entry to clear
    // without a visit to the comb.
    MUtils::setModelInfo(1, "hair", "002");
    again->resetGame();
    frame();
    EXPECT_EQ(layerAt(again, RenderLip, lips).a, 0);
    // A reset does more than empty the layers: the eyebrow layer has to be filled again with the
    // girl's own eyebrows.
    EXPECT_GT(layerAt(again, RenderEyeBrow, Vec2(270, 437)).a, 100) << "her natural eyebrow is back";
    EXPECT_EQ(MUtils::getModelInfo(1, "hair"), "");
    EXPECT_TRUE(again->getModelSprite("modelHair")->isVisible());
}

// ---- leaving ----

TEST_F(P003Test, NextSavesTheFaceWholeAndGoesOnByTheRoute) {
    const struct {
        const char* name;
        bool freeMode;
        void* data;
        GameNumber target;
        int look;
    } cases[] = {
        {"story", false, nullptr, kGameDressUp, 3},
        {"free mode", true, nullptr, kGameFreeMode, 3},
        {"from the show", false, const_cast<char*>("fromShow"), kGameShow, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each route must start from a fresh record: the first two leave the look at 3, which
        // would spoil the show's round, where it has to stay at 1.
        MUtils::clearAllData();
        SceneSpy<kGameDressUp> dressUp;
        SceneSpy<kGameFreeMode> freeMode;
        SceneSpy<kGameShow> show;
        g_isFreeMode = c.freeMode;
        const std::string path = P003::makeupPicturePath(1);
        ASSERT_EQ(path, temporaryFolder() + "ZarvelleModel001Makeup.png");
        // The stream is a temporary and closes at the end of this statement, so the unreadable
        // file is on disk before the scene is entered.
        std::ofstream(path) << "an old, broken picture";
        P003* scene = enter(1, c.data);
        ASSERT_NE(scene, nullptr);
        pressNext(scene);
        eng::RefPtr<eng::Image> saved(eng::Image::create());
        ASSERT_TRUE(saved->initWithImageFile(path)) << "the picture was replaced by a whole one";
        // The scaled size is cut down, not rounded: 396 x 0.6 = 237.6 gives 237 and 426 x 0.6 =
        // 255.6 gives 255.
        EXPECT_EQ(saved->getWidth(), 237) << "the face rectangle (396 x 426) at 0.6";
        EXPECT_EQ(saved->getHeight(), 255);
        // The iterator skips the entries for the folder itself and its parent, so a name that
        // begins with a dot here belongs to a real leftover file.
        for (const auto& entry : fs::directory_iterator(temporaryFolder())) {
            EXPECT_NE(entry.path().filename().string().front(), '.') << "no temporary file is left";
        }
        const bool fromShow = c.target == kGameShow;
        // The buttons are checked before finishSceneChange(), because the change replaces this
        // scene and the pointer must not be used after it.
        EXPECT_EQ(scene->getCameraButton()->isEnabled(), !fromShow) << "no photos for the show";
        EXPECT_EQ(scene->getNextButton()->getSpriteFileName() == "button/done.png", fromShow);
        finishSceneChange();
        // The sum shows that exactly one scene was built, and the next check that it was the right
        // one.
        EXPECT_EQ(dressUp.builds() + freeMode.builds() + show.builds(), 1);
        EXPECT_EQ(c.target == kGameDressUp ? dressUp.builds() : c.target == kGameShow ? show.builds() : freeMode.builds(), 1);
        EXPECT_EQ(MUtils::getModelInfo(1)->look, c.look);
    }
}

TEST_F(P003Test, TheSavedFaceShowsThePaintedMakeUp) {
    P003* scene = enter(1);
    ASSERT_NE(scene, nullptr);
    pick(scene, "lip");
    choose(scene, 1);
    // Two strokes cover the upper and the lower lip. The two blusher strokes further down mirror
    // each other about x = 350, the middle of the face.
    fingerPaint(scene, "lip", Vec2(305, 256), Vec2(395, 256));
    fingerPaint(scene, "lip", Vec2(315, 228), Vec2(385, 228));
    pick(scene, "blusher");
    choose(scene, 0);
    fingerPaint(scene, "blusher", Vec2(205, 280), Vec2(290, 280));
    fingerPaint(scene, "blusher", Vec2(410, 280), Vec2(495, 280));
    pick(scene, "eyeShadow");
    choose(scene, 1);
    fingerPaint(scene, "eyeShadow", Vec2(250, 380), Vec2(450, 380));
    pick(scene, "eye");
    choose(scene, 1);
    SceneSpy<kGameDressUp> dressUp;
    pressNext(scene);
    eng::RefPtr<eng::Image> saved(eng::Image::create());
    ASSERT_TRUE(saved->initWithImageFile(P003::makeupPicturePath(1)));
    EXPECT_TRUE(testing_support::matchesGolden(*saved, "p003_made_up_face", 4));
}

}  // namespace

// A second finger on the face while one paints is nobody's: only the first finger's moves reach
// the mask, one stroke starts and ends, and the other cheek stays bare.
TEST_F(P003Test, ASecondFingerWhilePaintingStartsNoStrokeAndPaintsNothing) {
    P003* scene = enter(1);
    ASSERT_NE(scene, nullptr);
    pick(scene, "blusher");
    GXCanvas* mask = scene->getDrawing()->getCanvas();
    int strokes = 0, ends = 0;
    std::vector<int> paintingFingers;
    // These callbacks hold references to the local counters, so the mask must get no more touches
    // once the test body has ended.
    mask->setOnTouchDrawBegan([&](GXCanvas*, eng::Touch*) { ++strokes; });
    mask->setOnTouchDrawEnd([&](GXCanvas*, eng::Touch*) { ++ends; });
    mask->setOnTouchDrawing([&](GXCanvas*, eng::Touch* touch) { paintingFingers.push_back(touch->getId()); });
    GXLayerJson* model = scene->getModelLayout();
    const Vec2 shift = tipOffset(scene, "blusher");
    const Vec2 leftCheek(250, 280), rightCheek(450, 280);
    // Makes sure the blusher picture has colour at the right cheek, as otherwise finding no paint
    // there would prove nothing.
    ASSERT_GT(pictureAt(scene, "blusher", "game/girls/girl001/face/makeup/blusher_001.png", rightCheek).a, 0);
    const Vec2 first = model->convertToWorldSpace(Vec2(220, 280)) - shift;
    // The second finger is placed as if it held the brush too: over 20 moves of 3 points a tip
    // there would run from 420 to 480, right across the cheek at 450.
    const Vec2 second = model->convertToWorldSpace(Vec2(420, 280)) - shift;
    const Vec2 along(3, 0);

    struct Gesture {
        const char* name;
        bool together;       // both fingers down in one event, or the second a frame later
        bool firstLiftsFirst;  // the second finger goes on moving alone
    } gestures[] = {{"a pinch", true, false}, {"a second finger later", false, false},
                    {"the first lifts first", false, true}};
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.name);
        // The counts start again for each gesture but the paint layers do not, so the right cheek
        // has to stay bare through all the gestures so far.
        strokes = ends = 0;
        paintingFingers.clear();
        if (g.together) {
            m_input.handleTouchesBegin({{0, first}, {1, second}});
        } else {
            m_input.handleTouchBegin(0, first);
            frame();
            m_input.handleTouchBegin(1, second);
        }
        frame();
        for (int i = 1; i <= 20; ++i) {
            m_input.handleTouchesMove({{0, first + along * float(i)}, {1, second + along * float(i)}});
            frame();
        }
        if (g.firstLiftsFirst) {
            m_input.handleTouchEnd(0, first + along * 20.0f);
            frame();
            // After the first finger has lifted, the other goes on from 60 to 90 points along. It
            // must not take the brush over, so the counts below still expect one start and one
            // end.
            for (int i = 21; i <= 30; ++i) {
                m_input.handleTouchMove(1, second + along * float(i));
                frame();
            }
            m_input.handleTouchEnd(1, second + along * 30.0f);
        } else {
            m_input.handleTouchesEnd({{0, first + along * 20.0f}, {1, second + along * 20.0f}});
        }
        frame();
        seconds(0.3f);  // the brush is back
        EXPECT_EQ(strokes, 1);
        EXPECT_EQ(ends, 1);
        // With an empty list the next check would compare 0 with 0 and pass.
        ASSERT_FALSE(paintingFingers.empty());
        EXPECT_EQ(std::count(paintingFingers.begin(), paintingFingers.end(), 0), int(paintingFingers.size()))
            << "only the first finger paints";
        EXPECT_GT(layerAt(scene, RenderBlusher, leftCheek).a, 0);
        EXPECT_EQ(layerAt(scene, RenderBlusher, rightCheek).a, 0) << "the second finger left paint";
    }
}
