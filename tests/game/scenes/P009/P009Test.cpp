/*
 * Checks the story hub in its two states, the story picture and the map of four windows, and the
 * ways between them and out to the games. A test sets the story ID and the girls' records first,
 * because the scene reads them when it is built; null data then builds the story and other data
 * the map. Taps and waits drive it from there, while spies in place of the real games count which
 * one was opened. The first-run flag and the two globals for the show and the last game outlive a
 * scene, so they are reset around each test.
 */
#include "game/scenes/P009/P009.h"

#include <gtest/gtest.h>

#include "engine/io/FileUtils.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/scene/Scene.h"
#include "game/app/Loading.h"
#include "game/app/PLoader.h"
#include "game/audio/Common.h"
#include "game/framework/layout/GXLayerJson.h"
#include "game/framework/nodes/GXButton.h"
#include "game/framework/nodes/GXSprite.h"
#include "game/platform/GXUtils.h"
#include "game/scenes/base/MUtils.h"
#include "game/scenes/base/QNModalDialog.h"
#include "tests/game/scenes/SceneSpy.h"
#include "tests/game/scenes/SceneTest.h"
#include "tests/support/LogCapture.h"

// The story hub: the story and its tap target, the map's windows and the girls' looks in them,
// the next button, the done effect of a girl who came back, and the story buttons.

namespace {

using scenes_test::SceneSpy;
using scenes_test::UnregisteredScene;

// An array and not a literal, because the scene takes its data as a non-const void pointer.
char kFromMiniGame[] = "fromMiniGame";

class P009Test : public scenes_test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        P009::s_isFirstRun = true;
        MUtils::clearAllData();
    }
    // These values are static or global and would carry over into tests of other scenes, where no
    // fixture of this kind resets them.
    void TearDown() override {
        P009::s_isFirstRun = true;
        g_isFromShow = false;
        g_lastGameId = 0;
        GameGLTest::TearDown();
    }

    // The scene built as the registry builds it (`data` null: the story; else the map), entered.
    P009* enter(void* data = nullptr) {
        P009* scene = build(data);
        if (scene) show(scene);
        return scene;
    }
    // Building is kept apart from showing, so a test can look at the scene before it has been
    // entered.
    P009* build(void* data) { return static_cast<P009*>(P009::createSceneNode(data)); }
    // The scene is a node inside a plain holder, and it is the holder that the director runs. One
    // frame lets the replacement take effect.
    void show(P009* scene) {
        eng::Scene* holder = eng::Scene::create();
        holder->addChild(scene);
        m_director->replaceScene(holder);
        frame();
    }
    // The ID must be set before the scene is built, as this is when the setting is chosen.
    P009* enterStory(int storyId) {
        MUtils::setStoryID(storyId);
        return enter();
    }
    P009* enterMap(int storyId) {
        MUtils::setStoryID(storyId);
        return enter(kFromMiniGame);
    }

    // Pads to three digits, so 2 gives "002", as in the names of the layout's nodes.
    static std::string windowNumber(int n) { return GXUtils::stringAddInt("", n, 3); }
    static GXSprite* window(P009* scene, int n) {
        return scene->getMapLayout()->getSubSprite("frame" + windowNumber(n));
    }
    static eng::Vec2 centreOf(eng::Node* node) {
        const eng::Size size = node->getContentSize();
        return node->convertToWorldSpace(eng::Vec2(size.width * 0.5f, size.height * 0.5f));
    }
    // Looks among the scene's direct children. A dialog that is closing is still found until it is
    // removed, so a caller that cares has to ask isShowing() as well.
    static QNModalDialog* dialogOf(P009* scene) {
        for (eng::Node* child : scene->getChildren()) {
            if (auto* dialog = dynamic_cast<QNModalDialog*>(child)) return dialog;
        }
        return nullptr;
    }
    // The buttons are named after their settings: school, party and outing. Null if there is no
    // such child or it is not a GXSprite.
    static GXSprite* storyButton(P009* scene, const char* name) {
        return dynamic_cast<GXSprite*>(scene->getStoryModeLayer()->getChildByName(name));
    }
    // The sprite shows a picture of the game's files whose name ends as given.
    static void expectPicture(GXSprite* sprite, const std::string& ending) {
        // Leaves this helper alone when the sprite is missing; the calling test goes on.
        ASSERT_NE(sprite, nullptr);
        const std::string& file = sprite->getSpriteFileName();
        EXPECT_TRUE(GXUtils::endWith(file, ending)) << file;
        // A name can end correctly and still point to no file, so existence is checked separately.
        EXPECT_TRUE(eng::FileUtils::getInstance()->isFileExist(file)) << file;
    }
    static GXLayerJson* girl(P009* scene, int n) {
        return scene->getMapLayout()->getSubLayerJson("frame" + windowNumber(n) + "Model");
    }

    // The games every window can lead to, built.
    SceneSpy<kGameSpa> m_spa;
    // As members they exist from before SetUp until after TearDown. A test that needs a game to be
    // absent takes it out for a while with UnregisteredScene.
    SceneSpy<kGameHair> m_hair;
    SceneSpy<kGameMakeUp> m_makeUp;
    SceneSpy<kGameClearUp> m_clearUp;
    SceneSpy<kGameSandwich> m_sandwich;
    SceneSpy<kGameCakeDesign> m_cake;
    SceneSpy<kGameGiftPackage> m_gift;
    SceneSpy<kGameShow> m_show;
    SceneSpy<kGameWelcome> m_home;
};

TEST_F(P009Test, EverySettingsMapShowsItsGamesPicturesAndSignsFromFilesThatExist) {
    // A row gives the games of windows 1 to 4 in a setting. In setting 1 the windows 2 and 3 share
    // game 003, so a game number does not identify a window.
    const struct {
        int storyId;
        const char* games[4];
    } cases[] = {
        {1, {"002", "003", "003", "006"}},
        {2, {"008", "007", "003", "002"}},
        {3, {"005", "006", "002", "001"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storyId);
        // Opened before the scene is built, since a picture that cannot be found would be reported
        // during building.
        testing_support::LogCapture log;
        P009* scene = enterMap(c.storyId);
        ASSERT_NE(scene, nullptr);
        EXPECT_TRUE(scene->isMapShown());
        EXPECT_FALSE(scene->getStoryLayout()->isVisible());
        GXLayerJson* map = scene->getMapLayout();
        for (int n = 1; n <= 4; ++n) {
            SCOPED_TRACE(n);
            const std::string number = windowNumber(n);
            EXPECT_EQ(window(scene, n)->getUserString(), c.games[n - 1]);
            expectPicture(map->getSubSprite("frame" + number + "Sprite"), std::string("gameFrame") + c.games[n - 1] + ".png");
            // The sign depends on the setting as well as on the game: window 1 of setting 2
            // expects 002_p008.png, while its picture is gameFrame008.png in any setting.
            expectPicture(map->getSubSprite("gameHint_" + number),
                          "00" + std::to_string(c.storyId) + "_p" + c.games[n - 1] + ".png");
            EXPECT_FALSE(window(scene, n)->isGrayEnabled());
        }
        for (const char* fault : {"cannot", "could not", "missing", "no file named"}) {
            EXPECT_FALSE(log.contains(fault)) << fault;
        }
    }
    // A name that is no setting gives an empty list and not a default one.
    EXPECT_TRUE(P009::getFourMiniGames("home").empty());
}

TEST_F(P009Test, SchoolWindowsTwoAndThreeBothStartTheMakeUpEachWithItsOwnGirl) {
    for (int n : {2, 3}) {
        SCOPED_TRACE(n);
        // The spies live through both rounds, so the builds are cleared to let each round expect
        // exactly 1.
        scenes_test::spiedBuilds().clear();
        // The tap of the round before has set this to false, and the check after the tap needs to
        // see it change.
        P009::s_isFirstRun = true;
        P009* scene = enterMap(1);
        ASSERT_NE(scene, nullptr);
        tap(centreOf(window(scene, n)));
        EXPECT_FALSE(P009::s_isFirstRun);
        EXPECT_FALSE(scene->isEnabled()) << "no second tap while leaving";
        seconds(0.6f);
        finishSceneChange();
        EXPECT_EQ(m_makeUp.builds(), 1);
        // Both windows lead to the same game, so the model ID is what tells them apart: it has to
        // equal the number of the window.
        EXPECT_EQ(MUtils::getModelID(), n);
        EXPECT_EQ(MUtils::getModelInfo(n)->gameId, kGameMakeUp);
        EXPECT_EQ(g_lastGameId, kGameMakeUp);
    }
}

TEST_F(P009Test, AWindowOfAGameNotBuiltIsGreyAndOnlySoundsUntilTheGameIsBuilt) {
    {
        // The salon is missing only inside this block; its end puts the registration back for the
        // second half.
        UnregisteredScene hair(kGameHair);
        testing_support::LogCapture log;
        P009* scene = enterMap(1);  // window 1 leads to the hair salon
        ASSERT_NE(scene, nullptr);
        EXPECT_TRUE(window(scene, 1)->isGrayEnabled());
        EXPECT_TRUE(girl(scene, 1)->isGrayEnabled());
        EXPECT_FALSE(window(scene, 2)->isGrayEnabled());
        tap(centreOf(window(scene, 1)));
        // The same wait after which a working window leaves, so a late departure would be noticed
        // too.
        seconds(0.6f);
        EXPECT_FALSE(Loading::s_isLoading);
        EXPECT_TRUE(scene->isEnabled());
        // A refused tap does not count as the first visit to a game, so it must not bring in the
        // next button.
        EXPECT_TRUE(P009::s_isFirstRun);
        EXPECT_EQ(log.count("onMiniGameClick"), 1u);
    }
    // A new map is entered, because the grey windows belong to the one built while the salon was
    // missing.
    P009* scene = enterMap(1);  // the salon has been built since
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(window(scene, 1)->isGrayEnabled());
    tap(centreOf(window(scene, 1)));
    seconds(0.6f);
    finishSceneChange();
    EXPECT_EQ(m_hair.builds(), 1);
}

TEST_F(P009Test, TheStoryOpensTheMapOnlyOnceItsPictureHasFullyAppeared) {
    // The target differs by setting: the clock in the first, the second story picture in the other
    // two.
    const struct {
        int storyId;
        const char* target;
    } cases[] = {{1, "clock"}, {2, "story002"}, {3, "story002"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storyId);
        MUtils::setStoryID(c.storyId);
        // This scene is built and never entered, to see the target before the scene starts. The
        // one used for the taps is made afterwards.
        P009* built = build(nullptr);
        ASSERT_NE(built, nullptr);
        EXPECT_FALSE(built->getTapTarget()->isEnabled()) << "waits for the scene to start";
        P009* scene = enterStory(c.storyId);
        ASSERT_NE(scene, nullptr);
        GXSprite* target = scene->getTapTarget();
        ASSERT_NE(target, nullptr);
        EXPECT_EQ(target->getName(), c.target);
        EXPECT_FALSE(scene->isMapShown());
        tap(centreOf(target));
        EXPECT_FALSE(scene->isMapShown()) << "a tap while the story comes in does nothing";
        seconds(1.5f);
        tap(centreOf(target));
        // The state changes with the tap itself, while the story layout needs the 0.3 seconds
        // below to leave and is still allowed to be visible here.
        EXPECT_TRUE(scene->isMapShown());
        EXPECT_TRUE(scene->getMapLayout()->isVisible());
        seconds(0.3f);
        EXPECT_FALSE(scene->getStoryLayout()->isVisible());
    }
}

TEST_F(P009Test, TheNextButtonComesInOnTheMapOnlyAfterAWindowWasTappedInThisRun) {
    const struct {
        bool firstRun;
        bool comesIn;
    } cases[] = {{true, false}, {false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.firstRun);
        P009::s_isFirstRun = c.firstRun;
        P009* scene = enterMap(1);
        ASSERT_NE(scene, nullptr);
        GXButton* next = scene->getNextButton();
        ASSERT_NE(next, nullptr);
        // The two waits enclose the entrance: at 1.9 seconds the button is still off in both
        // cases, and at 2.3 it is on in the case where it comes in.
        seconds(1.9f);
        EXPECT_FALSE(next->isEnabled());
        seconds(0.4f);
        EXPECT_EQ(next->isEnabled(), c.comesIn);
        // Position and enabled state go together: a button that stays away waits beyond the right
        // edge.
        EXPECT_EQ(next->getPositionX() < scene->visibleRect.getMaxX(), c.comesIn);
    }
}

TEST_F(P009Test, TheNextButtonOnTheMapLeadsToTheShowOrStaysWhenThereIsNone) {
    // With the flag false, the button comes in without a window having been tapped in this test.
    P009::s_isFirstRun = false;
    P009* scene = enterMap(1);
    ASSERT_NE(scene, nullptr);
    seconds(2.5f);
    GXButton* next = scene->getNextButton();
    {
        // Within this block the show cannot be opened, so the press has to be undone instead of
        // leaving the map with a dead button.
        UnregisteredScene show(kGameShow);
        testing_support::LogCapture log;
        scene->onNextButtonClick(next, nullptr);
        EXPECT_FALSE(Loading::s_isLoading);
        EXPECT_EQ(log.count("gotoScene"), 1u);
        EXPECT_TRUE(next->isEnabled()) << "back, so the map goes on";
    }
    // The same scene and button are used again once the show is registered, which proves that the
    // refused press left both working.
    scene->onNextButtonClick(next, nullptr);
    finishSceneChange();
    EXPECT_EQ(m_show.builds(), 1);
}

TEST_F(P009Test, AGirlBackWithHerHintShownGetsTheDoneEffectUnlessComingFromTheShow) {
    const struct {
        bool fromShow;
        bool effect;
    } cases[] = {{true, false}, {false, true}};  // the sound of one case would still play in the next
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fromShow);
        MUtils::clearAllData();
        MUtils::setModelID(2);
        // Marks the hint of girl 2 as already shown; the other three keep the cleared value and
        // therefore their hints and bubbles.
        MUtils::getModelInfo(2)->hintShown = 1;
        g_isFromShow = c.fromShow;
        // Only built, not entered: the flag is read and the effect prepared at this point, and
        // both are checked before show() sets the effect off.
        P009* scene = build(kFromMiniGame);
        ASSERT_NE(scene, nullptr);
        EXPECT_FALSE(g_isFromShow) << "read and cleared";
        GXLayerJson* map = scene->getMapLayout();
        for (int n = 1; n <= 4; ++n) {
            SCOPED_TRACE(n);
            EXPECT_EQ(map->getSubNode("gameHint_" + windowNumber(n))->isVisible(), n != 2);
            EXPECT_EQ(map->getSubNode("bubble" + windowNumber(n))->isVisible(), n != 2);
        }
        eng::ParticleSystemQuad* done = scene->getDoneParticle();
        ASSERT_EQ(done != nullptr, c.effect);
        show(scene);
        EXPECT_EQ(Common::sound.isPlaying("GiftPackage:giftPackage_004"), c.effect);
        // Without an effect there is no particle to place, and the lines below would use a null
        // pointer.
        if (!done) continue;
        // The girl's position is converted into the map's space, in which the effect is placed. It
        // stands 200 units higher: feet at y 100 would put it at 300.
        const eng::Vec2 feet = MUtils::getNodePosition(girl(scene, 2), map);
        EXPECT_NEAR(done->getPositionX(), feet.x, 0.5f);
        EXPECT_NEAR(done->getPositionY(), feet.y + 200.0f, 0.5f);
        EXPECT_TRUE(done->isActive());
        EXPECT_EQ(scene->getDoneParticle(), nullptr) << "played and forgotten";
    }
}

TEST_F(P009Test, EachLookShowsTheGirlsPartsWithHerChosenItemsAndPaintedFace) {
    // Looks 1 and 2 are one whole figure each; 3 and 4 use model3 with separate parts. At look 3
    // she has her own hair, modelHair. At look 4 an empty choice falls back to styleHair1 or
    // dress1 and a chosen item appears in styleHair2 or dress2: hair 005 without a dress shows
    // styleHair2 with dress1.
    const struct {
        const char* what;
        int look;
        const char* hair;
        const char* dress;
        bool painted;
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
    } cases[] = {
        {"look 1", 1, "", "", false, {"model1"}, {"model2", "model3"}},
        {"look 2", 2, "", "", false, {"model2"}, {"model1", "model3"}},
        {"look 3, own hair", 3, "", "", false, {"model3", "modelHair", "face1"},
         {"model1", "model2", "styleHair1", "styleHair2", "dress1", "dress2", "face2"}},
        {"look 4, hair 005, no dress, painted", 4, "005", "", true, {"model3", "styleHair2", "dress1", "face2"},
         {"model1", "model2", "modelHair", "styleHair1", "dress2", "face1"}},
        {"look 4, dress 003", 4, "", "003", false, {"model3", "styleHair1", "dress2", "face1"},
         {"modelHair", "styleHair2", "dress1", "face2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MUtils::clearAllData();
        MModelInfo* model = MUtils::getModelInfo(1);
        model->look = c.look;
        model->hair = c.hair;
        model->dress = c.dress;
        // The painted face depends on this file being there when the map is built, not on a value
        // in the record.
        if (c.painted) writePicture("tmp/ZarvelleModel001Makeup.png", 120, 120, eng::Color4B(255, 100, 150, 255));
        P009* scene = enterMap(1);
        ASSERT_NE(scene, nullptr);
        GXLayerJson* layout = girl(scene, 1);
        for (const char* name : c.shown) {
            EXPECT_TRUE(layout->getSubNode(name)->isVisible()) << name;
        }
        for (const char* name : c.hidden) {
            EXPECT_FALSE(layout->getSubNode(name)->isVisible()) << name;
        }
        // Tests the first character, so an empty string skips the check of the picture. The chosen
        // picture goes into the second sprite and never into the default one.
        if (*c.hair) expectPicture(layout->getSubSprite("styleHair2"), "005.png");
        if (*c.dress) expectPicture(layout->getSubSprite("dress2"), "003.png");
        if (c.painted) {
            GXSprite* face = layout->getSubSprite("face2");
            EXPECT_NE(face->getSpriteFileName().find("ZarvelleModel001Makeup.png"), std::string::npos);
            EXPECT_FLOAT_EQ(face->getScale(), P009::kFaceScale);
            MUtils::clearAllData();  // deletes the picture for the next case
        }
    }
}

TEST_F(P009Test, AStoryButtonAsksFirstAndOnlyYesStartsTheGirlsOverInTheOtherSetting) {
    P009* scene = enterStory(1);
    ASSERT_NE(scene, nullptr);
    seconds(1.5f);
    // A value that starting over would reset. It has to survive both ways of saying no and be back
    // at 1 after yes.
    MUtils::getModelInfo(3)->look = 4;

    tap(centreOf(storyButton(scene, "school")));
    seconds(0.6f);
    EXPECT_EQ(dialogOf(scene), nullptr) << "the grey button of the setting shown does nothing";

    tap(centreOf(storyButton(scene, "party")));
    seconds(0.6f);
    QNModalDialog* dialog = dialogOf(scene);
    ASSERT_NE(dialog, nullptr);
    auto* layout = dynamic_cast<GXLayerJson*>(dialog->getContentNode());
    expectPicture(layout->getSubSprite("tips"), "tips002.png");
    tap(centreOf(layout->getSubNode("no")));
    // Lets the dialog close fully, so that dialogOf() finds nothing afterwards.
    seconds(1.0f);
    EXPECT_EQ(scene->getStoryId(), 1);
    EXPECT_EQ(MUtils::getModelInfo(3)->look, 4) << "no changes nothing";
    EXPECT_EQ(dialogOf(scene), nullptr);

    tap(centreOf(storyButton(scene, "party")));
    seconds(0.6f);
    backKey();  // answers the dialog "no", and goes nowhere
    seconds(1.0f);
    EXPECT_EQ(dialogOf(scene), nullptr);
    EXPECT_EQ(scene->getStoryId(), 1);
    // Gives a change to the home scene time to finish, so a back key that did both things would be
    // counted.
    finishSceneChange();
    EXPECT_EQ(m_home.builds(), 0);

    tap(centreOf(storyButton(scene, "party")));
    seconds(0.6f);
    // Fetched again, as the layout held before belonged to a dialog that has been closed.
    layout = dynamic_cast<GXLayerJson*>(dialogOf(scene)->getContentNode());
    tap(centreOf(layout->getSubNode("yes")));
    // Setting and records change with the tap; only the pictures take time to follow.
    EXPECT_EQ(scene->getStoryId(), 2);
    EXPECT_EQ(MUtils::getStoryID(), 2);
    for (int n = 1; n <= 4; ++n) {
        // Starting over covers all four girls, not just the one whose look was raised above.
        EXPECT_EQ(MUtils::getModelInfo(n)->look, 1) << n;
    }
    EXPECT_EQ(storyButton(scene, "party")->getColor(), eng::Color3B::GRAY);
    EXPECT_EQ(storyButton(scene, "school")->getColor(), eng::Color3B::WHITE);

    seconds(0.2f);  // mid-change: the buttons refuse presses
    EXPECT_FALSE(scene->getStoryModeLayer()->isEnabled());
    tap(centreOf(storyButton(scene, "outing")));
    seconds(0.4f);
    // The answered dialog may still be a child while it closes, so both no dialog and one no
    // longer showing are accepted. A new dialog for the outing would be showing.
    EXPECT_EQ(dialogOf(scene) == nullptr || !dialogOf(scene)->isShowing(), true);
    seconds(0.2f);
    EXPECT_TRUE(scene->getStoryModeLayer()->isEnabled());
    EXPECT_EQ(scene->getTapTarget()->getName(), "story002");
    // The first number is the setting and the second the picture: 002_002.png is picture 2 of
    // setting 2.
    expectPicture(scene->getTapTarget(), "002_002.png");
    expectPicture(scene->getStoryLayout()->getSubSprite("story001"), "002_001.png");
    EXPECT_FLOAT_EQ(scene->getStoryLayout()->getPositionX(), 0.0f) << "slid into place";
}

TEST_F(P009Test, ChangingTheStoryFromTheMapDropsTheNewStoryInAndItsPictureOpensTheMapAgain) {
    P009* scene = enterMap(1);
    ASSERT_NE(scene, nullptr);
    // Called directly to leave out the dialog, which has its own test.
    scene->changeStory(3);
    EXPECT_FALSE(scene->isMapShown());
    seconds(0.4f);
    EXPECT_FALSE(scene->getMapLayout()->isVisible());
    expectPicture(scene->getTapTarget(), "003_002.png");
    expectPicture(scene->getStoryLayout()->getSubSprite("story001"), "003_001.png");
    // The new story has to come in completely first; until then its picture takes no tap.
    seconds(1.5f);
    tap(centreOf(scene->getTapTarget()));
    EXPECT_TRUE(scene->isMapShown());
    // 005 is the first game of setting 3, so the map was filled anew and does not still show
    // setting 1, whose first window holds 002.
    EXPECT_EQ(window(scene, 1)->getUserString(), "005");
    EXPECT_EQ(m_show.builds(), 0);
}

TEST_F(P009Test, TheBackKeyGoesHome) {
    ASSERT_NE(enterMap(1), nullptr);
    // Pressed on the map, where it must lead out to the home scene and not back to the story
    // picture.
    backKey();
    finishSceneChange();
    EXPECT_EQ(m_home.builds(), 1);
}

}  // namespace
