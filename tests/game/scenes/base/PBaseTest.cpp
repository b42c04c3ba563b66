#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "game/app/Loading.h"
#include "game/app/PLoader.h"
#include "game/effects/GXSkeletonDataCache.h"
#include "game/framework/layout/GXLayerJson.h"
#include "game/platform/GXActionCode.h"
#include "game/platform/GXUtils.h"
#include "game/platform/QNSnapshotLayerJson.h"
#include "game/scenes/base/MUtils.h"
#include "game/scenes/base/PBase.h"
#include "game/scenes/base/QNModalDialog.h"
#include "game/scenes/base/QNToolbar.h"
#include "tests/game/scenes/SceneSpy.h"
#include "tests/support/GameGLFixture.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;

// A scene on PBase that records what the base calls on it.
class StandIn : public PBase {
public:
    // It is static because the scene is built inside createScene, where the test has no chance to
    // pass a number.
    static GameNumber s_number;  // the number the next stand-in reports
    static std::vector<std::string> s_calls;

    GameNumber getGameNumber() override { return m_number; }
    void startGame() override { s_calls.push_back("startGame"); }
    void playGameBgMusic() override { s_calls.push_back("playGameBgMusic"); }
    void resetGame() override { s_calls.push_back("resetGame"); }
    void onSnapshotBefore() override { s_calls.push_back("before"); }
    void onSnapshotAfter() override { s_calls.push_back("after"); }
    void onSnapshotClosed() override { s_calls.push_back("closed"); }

    // Copied at construction, so a scene that is still running keeps its own number when s_number
    // is changed for the next one.
    GameNumber m_number = s_number;
};

GameNumber StandIn::s_number = kGameSpa;
std::vector<std::string> StandIn::s_calls;

class PBaseTest : public testing_support::GameGLTest {
protected:
    void SetUp() override {
        GameGLTest::SetUp();
        // The tests below rely on this resolution: they expect a window of 1363 by 768.
        useGameResolution();
        StandIn::s_calls.clear();
        StandIn::s_number = kGameSpa;
    }
    void TearDown() override {
        // The free mode flag is global and one test changes it, so it is put back here to keep
        // that choice from reaching later tests.
        g_isFreeMode = false;
        GameGLTest::TearDown();
    }

    // A stand-in of that number entered as the running scene.
    StandIn* enter(GameNumber number) {
        StandIn::s_number = number;
        StandIn* scene = PBase::createScene<StandIn>(nullptr);
        if (!scene) return nullptr;
        eng::Scene* holder = eng::Scene::create();
        holder->addChild(scene);
        m_director->replaceScene(holder);
        frame();
        return scene;
    }
    void leave() {
        // An empty scene takes over, so the stay has ended before a test reads the events.
        m_director->replaceScene(eng::Scene::create());
        frame();
    }
    std::vector<std::string> usageEvents() const { return m_channel.textsOf(GXActionCode::kUsageEvent); }
    // Answers the host's question as a person would, on the next frame.
    void answer(const char* text) {
        // The host's reply carries both a number and a text: "YES" is sent with 1 and "NO" with 0.
        GXUtils::cppcallback(text[0] == 'Y' ? 1 : 0, text, GXActionCode::kMessageYesNo);
        frame();
    }
};

TEST_F(PBaseTest, AStayIsReportedOnEntryAndAfterItsThreshold) {
    // The stays lie one second either side of the threshold, which is 30 s for the spa and 20 s
    // for the story. Spa for 29 s gives only "recSpa,0", and for 31 s "recSpa,30" as well. The
    // welcome and show scenes report nothing even after 40 s, and the mode selection reports
    // without a name.
    const struct {
        GameNumber number;
        float stay;
        std::vector<std::string> events;
    } cases[] = {
        {kGameSpa, 29.0f, {"recSpa,0"}},
        {kGameSpa, 31.0f, {"recSpa,0", "recSpa,30"}},
        {kGameStory, 19.0f, {"recStory,0"}},
        {kGameStory, 21.0f, {"recStory,0", "recStory,20"}},
        {kGameFreeMode, 21.0f, {"recFreeMode,0", "recFreeMode,20"}},
        {kGameWelcome, 40.0f, {}},
        {kGameShow, 40.0f, {}},
        {kGameModeSelect, 31.0f, {"rec,0", "rec,30"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + " for " + std::to_string(c.stay) + " s");
        // Earlier events are dropped, so that the comparison covers this stay alone.
        m_channel.clear();
        ASSERT_NE(enter(c.number), nullptr);
        seconds(c.stay);
        leave();
        EXPECT_EQ(usageEvents(), c.events);
    }
}

TEST_F(PBaseTest, TheSceneStartsAfterItsEntranceWithTheButtonLayerOnTop) {
    StandIn* scene = enter(kGameSpa);
    ASSERT_NE(scene, nullptr);
    // The order matters in this comparison: the music begins before startGame is called.
    EXPECT_EQ(StandIn::s_calls, (std::vector<std::string>{"playGameBgMusic", "startGame"}));
    ASSERT_NE(scene->getButtonLayer(), nullptr);
    EXPECT_EQ(scene->getButtonLayer()->getParent(), scene);
    EXPECT_EQ(scene->getButtonLayer()->getLocalZOrder(), PBase::kButtonLayerZOrder);
    EXPECT_EQ(scene->winSize, eng::Size(1363, 768));
    EXPECT_EQ(scene->visibleRect.size, scene->visibleSize);
    EXPECT_EQ(scene->getGameName(), "P001Spa");
}

TEST_F(PBaseTest, UnusedSkeletonDataIsDroppedJustAfterTheEntrance) {
    GXSkeletonDataCache* cache = GXSkeletonDataCache::getInstance();
    // The data is put in the cache but no skeleton uses it, which makes it a candidate for the
    // clean-up.
    ASSERT_NE(cache->addSkeletonData("game/spine/girl001.json", "game/spine/girl001.atlas"), nullptr);
    enter(kGameSpa);
    // Still cached right after the entrance and gone 0.15 s later: the clean-up runs after a short
    // delay, not during the entrance itself.
    EXPECT_EQ(cache->getSkeletonDataCount(), 1u);
    seconds(0.15f);
    EXPECT_EQ(cache->getSkeletonDataCount(), 0u);
}

TEST_F(PBaseTest, TheMainLayoutIsBuiltOnceAtTheWindowCentre) {
    StandIn* scene = enter(kGameSpa);
    scene->initSceneJson("game/json/infoDialog.json");
    GXLayerJson* first = scene->getSceneJson();
    ASSERT_NE(first, nullptr);
    // A second call with another file must change nothing: the first layout object and its file
    // name both stay.
    scene->initSceneJson("game/json/snapshot.json");
    EXPECT_EQ(scene->getSceneJson(), first);
    EXPECT_EQ(first->getJsonFileName(), "game/json/infoDialog.json");
    EXPECT_EQ(first->getParent(), scene);
    // The world bounding box is measured instead of the position, so the result does not depend on
    // the anchor point. Half of 1363 by 768 is (681.5, 384).
    const eng::Vec2 centre = GXUtils::calculateAABBInWorld(first).getCenter();
    EXPECT_NEAR(centre.x, 681.5f, 1.0f);
    EXPECT_NEAR(centre.y, 384.0f, 1.0f);
}

TEST_F(PBaseTest, TheHomeSceneHandsTheBackKeyToTheHost) {
    enter(kGameWelcome);
    backKey();
    EXPECT_EQ(m_channel.countOf(GXActionCode::kQuit), 1);
    seconds(1.0f);
    enter(kGameSpa);
    backKey();
    // The count runs on from the welcome scene, so a value still at 1 means the game scene did not
    // ask the host to quit.
    EXPECT_EQ(m_channel.countOf(GXActionCode::kQuit), 1);
}

TEST_F(PBaseTest, BackFromAMiniGameLeadsToTheFreeModeOrTheStory) {
    // Being static, it can be written by the lambda without a capture, and a lambda without
    // captures converts to a plain function pointer.
    static void* data = nullptr;
    auto record = [](void* given) -> eng::Node* {
        data = given;
        return nullptr;
    };
    const struct {
        bool freeMode;
        GameNumber target;
    } cases[] = {{true, kGameFreeMode}, {false, kGameStory}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.freeMode);
        // Declared before the loader for the same number. Locals are destroyed in reverse order,
        // so the loader goes first at the end of each pass.
        scenes_test::UnregisteredScene registered(c.target);
        PLoader target(c.target, record, nullptr);
        g_isFreeMode = c.freeMode;
        data = nullptr;
        PBase::gotoBackScene();
        // The two seconds leave time for the scene change to reach the loader, which records the
        // data it is given and builds no scene.
        seconds(2.0f);
        ASSERT_NE(data, nullptr);
        EXPECT_STREQ(static_cast<const char*>(data), "fromMiniGame");
    }
}

TEST_F(PBaseTest, ResetAsksFirstAndStartsOverOnYes) {
    StandIn* scene = enter(kGameMakeUp);
    // The click handler chooses its action by the sender's tag, so the scene is tagged and then
    // passed as its own sender.
    scene->setTag(PBase::kTagReset);
    // "NO" comes first, to show that the question alone resets nothing. The same scene is then
    // asked again and answered with "YES".
    for (const char* reply : {"NO", "YES"}) {
        SCOPED_TRACE(reply);
        StandIn::s_calls.clear();
        scene->onPopupMenuClick(scene, nullptr);
        ASSERT_EQ(m_channel.last().code, GXActionCode::kMessageYesNo);
        EXPECT_EQ(m_channel.last().text, "Do you want to start this game again?");
        answer(reply);
        EXPECT_EQ(StandIn::s_calls, reply[0] == 'Y' ? std::vector<std::string>{"resetGame"} : std::vector<std::string>{});
    }
}

TEST_F(PBaseTest, GoingHomeOnYesClearsTheProgressAndOpensTheModeSelection) {
    scenes_test::SceneSpy<kGameModeSelect> modeSelect;  // in place of the real scene
    StandIn* scene = enter(kGameSpa);
    MUtils::clearAllData();
    // Model 3 differs from the default 1, so it shows whether the progress survived: it is still 3
    // after "NO" and back to 1 after "YES".
    MUtils::setModelID(3);
    scene->setTag(PBase::kTagGoHome);
    scene->onPopupMenuClick(scene, nullptr);
    EXPECT_EQ(m_channel.last().text, "Do you want to go back to the start? The girls' looks will be lost.");
    answer("NO");
    EXPECT_EQ(MUtils::getModelID(), 3);
    scene->onPopupMenuClick(scene, nullptr);
    answer("YES");
    EXPECT_EQ(MUtils::getModelID(), 1);
    EXPECT_TRUE(Loading::s_isLoading);
    EXPECT_FALSE(QNToolbar::isBackKeyEnabled());  // no back key during the change
    seconds(2.0f);
    EXPECT_EQ(modeSelect.builds(), 1);
    EXPECT_TRUE(QNToolbar::isBackKeyEnabled());
}

TEST_F(PBaseTest, TheCameraTakesAPhotoWithTheIconAtMostEveryTwoSeconds) {
    StandIn* scene = enter(kGameSpa);
    scene->setTag(PBase::kTagCamera);
    scene->onPopupMenuClick(scene, nullptr);
    // The first two entries come from entering the scene, and the photo adds a before and after
    // pair.
    EXPECT_EQ(StandIn::s_calls, (std::vector<std::string>{"playGameBgMusic", "startGame", "before", "after"}));
    eng::Image* photo = GXUtils::getLastScreenShotImage();
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->getWidth(), 1363);
    // The application's icon sat in the lower right corner for the photo, and is gone again.
    const eng::Color4B corner = testing_support::pixelAt(*photo, 1363 - 20 - 50, 768 - 20 - 50);
    EXPECT_GT(corner.a, 200);
    // The count of two also shows that the icon is no longer a child of the scene.
    ASSERT_EQ(scene->getChildrenCount(), 2u);  // the button layer and the photo dialog
    EXPECT_NE(dynamic_cast<QNSnapshotLayerJson*>(scene->getChildren().back()), nullptr);
    EXPECT_EQ(scene->getChildren().back()->getLocalZOrder(), PBase::kPhotoZOrder);

    // After 1.5 s the second photo is refused and the log stays at four entries. Another 0.6 s
    // makes 2.1 s since the first photo, so the third attempt adds its pair and brings the log to
    // six.
    seconds(1.5f);
    scene->onPopupMenuClick(scene, nullptr);
    EXPECT_EQ(StandIn::s_calls.size(), 4u);
    seconds(0.6f);
    scene->onPopupMenuClick(scene, nullptr);
    EXPECT_EQ(StandIn::s_calls.size(), 6u);
}

// A photo taken and its dialog shown, for the tests of its buttons.
class PhotoButtonsTest : public PBaseTest {
protected:
    void SetUp() override {
        PBaseTest::SetUp();
        m_scene = enter(kGameSpa);
        m_scene->setTag(PBase::kTagCamera);
        m_scene->onPopupMenuClick(m_scene, nullptr);
        // The dialog is the last child because its z order puts it above the button layer.
        m_dialog = dynamic_cast<QNSnapshotLayerJson*>(m_scene->getChildren().back());
        // A fatal failure in SetUp keeps the test body from running, so the tests can use m_dialog
        // without checking it.
        ASSERT_NE(m_dialog, nullptr);
        seconds(1.0f);
    }
    // Calls the scene's handler directly with the named button, so no touch has to hit it.
    void press(const char* name) { m_scene->onSnapshotClick(m_dialog->getLayerJson()->getSubNode(name), nullptr); }
    // A default directory_iterator is the end position, so the distance is the number of entries
    // in the folder. The folder has to exist, or the iterator throws.
    static size_t filesIn(const std::string& folder) {
        return size_t(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
    }

    StandIn* m_scene = nullptr;
    QNSnapshotLayerJson* m_dialog = nullptr;
};

TEST_F(PhotoButtonsTest, ShareAndMailHandTheSavedPhotoToTheHost) {
    press("button1");
    const std::string photo = temporaryFolder() + "screenshot.png";
    // The host gets one text with its fields joined by "|". The share text ends with an empty
    // field, and the mail text starts with one where the feedback mail has its address.
    EXPECT_EQ(m_channel.textsOf(GXActionCode::kSharePhoto),
              std::vector<std::string>{"zarvelle-social|" + photo + "|"});
    press("button2");
    EXPECT_EQ(m_channel.textsOf(GXActionCode::kSendEMail),
              std::vector<std::string>{"|Look at my Zarvelle makeover!|I made this look in Zarvelle Makeover. Play it too: "
                                       "https://zarvelle.example/store/apps/details?id=com.zarvelle.makeover|" + photo});
    // The file must still be there after both requests, since the host receives only its path.
    EXPECT_TRUE(fs::is_regular_file(photo));
}

TEST_F(PhotoButtonsTest, TheAlbumTakesOnePhotoPerTwoSeconds) {
    // The second press follows at once and is ignored, leaving one file and one notice. After 2.1
    // s the album accepts a photo again.
    press("button3");
    press("button3");
    EXPECT_EQ(filesIn(albumFolder()), 1u);
    EXPECT_EQ(m_channel.countOf(GXActionCode::kSavedToAlbum), 1);
    seconds(2.1f);
    press("button3");
    EXPECT_EQ(m_channel.countOf(GXActionCode::kSavedToAlbum), 2);
}

TEST_F(PhotoButtonsTest, TheBackKeyClosesThePhotoAndTheSceneHearsOfIt) {
    // SetUp has already logged the entrance and the photo, so those entries are cleared first.
    StandIn::s_calls.clear();
    backKey();
    // The scene hears of the closing as soon as the key is pressed. The dialog itself is gone a
    // second later, when only the button layer is left.
    EXPECT_EQ(StandIn::s_calls, std::vector<std::string>{"closed"});
    seconds(1.0f);
    EXPECT_EQ(m_scene->getChildrenCount(), 1u);
}

TEST_F(PBaseTest, TheInformationDialogOffersTheSocialPageMailAndRating) {
    StandIn* scene = enter(kGameWelcome);
    // The version answer is set before the dialog opens and reappears in the feedback subject as
    // "V2.5".
    m_channel.setAnswer(GXActionCode::kAppVersion, "2.5");
    scene->setTag(PBase::kTagInformation);
    scene->onPopupMenuClick(scene, nullptr);
    eng::RefPtr<QNModalDialog> dialog(dynamic_cast<QNModalDialog*>(m_director->getRunningScene()->getChildren().back()));
    ASSERT_TRUE(dialog);
    seconds(1.0f);
    EXPECT_TRUE(dialog->isShown());
    auto* layout = dynamic_cast<GXLayerJson*>(dialog->getContentNode()->nodeInstance());
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->getSubNode("close")->getTag(), QNToolbar::kTagClose);
    for (const char* name : {"like_us", "contact_us", "rate_us"}) {
        layout->getSubBase(name)->doEventClick(layout->getSubNode(name), nullptr);
    }
    EXPECT_EQ(m_channel.textsOf(GXActionCode::kOpenURL), std::vector<std::string>{"https://zarvelle.example/social"});
    EXPECT_EQ(m_channel.textsOf(GXActionCode::kSendEMail),
              std::vector<std::string>{"feedback@zarvelle.example|Zarvelle Makeover feedback V2.5"});
    EXPECT_EQ(m_channel.countOf(GXActionCode::kPromptForRating), 1);
    backKey();
    seconds(1.0f);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

}  // namespace
