/*
 * Runs real preloads to their end, builds the same layouts and checks that the nodes draw from the
 * very textures already in the cache. A test writes its files, starts the preload, pumps frames
 * until the completion events have arrived, notes cached pointers and the texture count, and then
 * creates the layout and draws a frame. The notes must be taken between preload and build, since
 * they are what shows that building added nothing. The completion counter is shared between the
 * event listener and the waiting loop.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/io/FileUtils.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/Atlas.h"
#include "game/effects/GXSkeletonDataCache.h"
#include "game/framework/layout/GXLayerJson.h"
#include "game/framework/layout/GXLayerJsonPreload.h"
#include "game/framework/nodes/GXButton.h"
#include "game/framework/nodes/GXSprite.h"
#include "tests/game/framework/layout/LayoutFixture.h"
#include "tests/support/SkeletonRig.h"

namespace {

// Preloads through the two workers and the texture cache on a real GL context, then builds.
class PreloadTextureTest : public LayoutTest {
protected:
    // The base set-up comes first because the listener is registered through m_director.
    void SetUp() override {
        LayoutTest::SetUp();
        m_listener = m_director->getEventDispatcher()->addCustomEventListener(
            GXLayerJsonPreload::kCompleteNotification, [this](eng::EventCustom*) { ++m_completes; });
    }
    // The listener captures this, so it has to go before the fixture does, and while m_director
    // can still be used. The skeleton cache is a singleton, so its data would otherwise be found
    // by the next test.
    void TearDown() override {
        m_director->getEventDispatcher()->removeEventListener(m_listener);
        GXSkeletonDataCache::destroyInstance();
        LayoutTest::TearDown();
    }
    // Preloads `file` and runs frames until its `tasks` tasks have completed. The workers keep
    // their own pace (a loaded machine needs many frames), so the bound only stops a hang.
    bool preload(const std::string& file, int tasks) {
        // The number of tasks covers the layout itself and each layout nested in it, so a layout
        // with one nested layout needs 2.
        GXLayerJsonPreload::getInstance()->asyncPreload(file, nullptr, nullptr);
        for (int i = 0; i < 1000000 && m_completes < tasks; ++i) frame();
        // The first loop stops as soon as the expected number is reached. These extra frames let a
        // surplus completion show up, which then fails the equality in the return value.
        for (int i = 0; i < 3; ++i) frame();  // nothing more arrives
        return m_completes == tasks && GXLayerJsonPreload::getInstance()->getTaskCount() == 0;
    }

    eng::EventListenerCustom* m_listener = nullptr;
    // Counts from SetUp on and is not reset by preload, so a second preload in one test would have
    // to pass the running total.
    int m_completes = 0;
};

std::string sprite(const std::string& name, const std::string& path) {
    return "{\"ctype\": \"SpriteObjectData\", \"Name\": \"" + name + "\", \"FileData\": {\"Path\": \"" + path + "\"}}";
}

// Compares texture pointers and not just file names: an equal pointer proves that the node uses
// the preloaded texture and not a second copy.
TEST_F(PreloadTextureTest, TheBuiltLayoutShowsThePreloadedTexturesWithoutDecodingAgain) {
    writeLayout("inner.json", "{\"ctype\": \"LayerObjectData\", \"Children\": [" + sprite("eye", "a_s.png") + "]}");
    std::string children = sprite("hat", "a.png") + "," + sprite("shoe", "b.png") + "," + sprite("lost", "absent.png") +
                           ",{\"ctype\": \"ButtonObjectData\", \"Name\": \"play\", \"NormalFileData\": {\"Path\":"
                           " \"btn/play.png\"}},{\"ctype\": \"ProjectNodeObjectData\", \"Name\": \"face\","
                           " \"FileData\": {\"Path\": \"inner.json\"}}";
    writeLayout("dress.json", "{\"ctype\": \"LayerObjectData\", \"Children\": [" + children + "]}");
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    // The cache may already hold textures, so the test works with the difference. Four distinct
    // pictures exist here, a.png, b.png, btn/play.png and a_s.png, which gives before + 4.
    size_t before = cache->getTextureCount();
    ASSERT_TRUE(preload("dress.json", 2));  // the layout and the one nested in it
    for (const char* file : {"a.png", "b.png", "btn/play.png", "a_s.png"}) EXPECT_NE(cached(file), nullptr) << file;
    size_t preloaded = cache->getTextureCount();
    EXPECT_EQ(preloaded, before + 4);  // the missing picture is not asked for

    GXLayerJson* layout = GXLayerJson::create("dress.json");
    ASSERT_NE(layout, nullptr);
    m_scene->addChild(layout);
    frame();
    EXPECT_EQ(layout->getSubSprite("hat")->getTexture(), cached("a.png"));
    EXPECT_EQ(layout->getSubSprite("shoe")->getTexture(), cached("b.png"));
    // A button shows its picture through a Scale9Sprite, so the texture is read from there and not
    // from the button itself.
    GXButton* play = layout->getSubButton("play");
    ASSERT_NE(play->getScale9Sprite(), nullptr);
    EXPECT_EQ(play->getScale9Sprite()->getTexture(), cached("btn/play.png"));
    // The nested layout keeps its own registry, so the lookup goes through face before it asks for
    // eye.
    EXPECT_EQ(layout->getSubLayerJson("face")->getSubSprite("eye")->getTexture(), cached("a_s.png"));
    EXPECT_EQ(cache->getTextureCount(), preloaded);  // building decoded nothing more
}

// Waits on the task count and not on the completion events, as a caller that polls the preloader
// would.
TEST_F(PreloadTextureTest, TheTaskCountFallsToZeroOnlyOnceEveryPictureIsInTheCache) {
    writeLayout("inner.json", "{\"ctype\": \"LayerObjectData\", \"Children\": [" + sprite("eye", "a_s.png") + "]}");
    writeLayout("room.json", "{\"ctype\": \"LayerObjectData\", \"Children\": [" + sprite("hat", "a.png") + "," +
                                 sprite("shoe", "b.png") + ",{\"ctype\": \"ProjectNodeObjectData\", \"Name\": \"face\","
                                 " \"FileData\": {\"Path\": \"inner.json\"}}]}");
    GXLayerJsonPreload* preloader = GXLayerJsonPreload::getInstance();
    preloader->asyncPreload("room.json", nullptr, nullptr);
    // The count must already be up when asyncPreload returns. If it were still 0, the loop below
    // would end at once, before anything had been loaded.
    ASSERT_GT(preloader->getTaskCount(), 0);
    // The loading screen goes on when the count is down: by then nothing may be left to upload.
    for (int i = 0; i < 1000000 && preloader->getTaskCount() > 0; ++i) frame();
    EXPECT_EQ(m_completes, 2) << "the layout and the one nested in it";
    for (const char* file : {"a.png", "b.png", "a_s.png"}) EXPECT_NE(cached(file), nullptr) << file;
    // No upload may still be waiting in the texture cache once the count has reached 0.
    EXPECT_EQ(eng::TextureCache::getInstance()->getPendingAsyncCount(), 0u);
}

TEST_F(PreloadTextureTest, ASkeletonNodeDrawsFromThePreloadedPageAndTheCachedData) {
    // Real rig and atlas texts are needed here, because the skeleton data is parsed and drawn,
    // unlike in the tests that just collect names.
    writeFile("spine/rig.json", testing_support::SkeletonTest::kRigJson);
    writeFile("spine/rig.atlas", testing_support::SkeletonTest::kRigAtlas);
    // The page has to be a picture that can be decoded, so a 32 by 32 image is created and saved
    // into the test's folder.
    eng::RefPtr<eng::Image> page(eng::Image::create());
    ASSERT_TRUE(page->initWithSize(32, 32));
    ASSERT_TRUE(page->saveToFile(m_files.file("spine/page.png")));
    writeLayout("rigged.json", "{\"ctype\": \"LayerObjectData\", \"Children\": [{\"ctype\": \"QNSpineObjectData\","
                               " \"Name\": \"rig\", \"JsonFile\": {\"Path\": \"spine/rig.json\"}}]}");
    ASSERT_TRUE(preload("rigged.json", 1));
    eng::Texture2D* preloadedPage = cached("spine/page.png");
    ASSERT_NE(preloadedPage, nullptr);
    // Nothing in the test adds this data, so finding it shows that the preload filled the skeleton
    // cache. The pointer is kept to prove below that the layout did not replace it.
    GXSkeletonData* data = GXSkeletonDataCache::getInstance()->getSkeletonData("spine/rig.json");
    ASSERT_NE(data, nullptr);
    const size_t textures = eng::TextureCache::getInstance()->getTextureCount();

    GXLayerJson* layout = GXLayerJson::create("rigged.json");
    ASSERT_NE(layout, nullptr);
    m_scene->addChild(layout);
    frame();  // draws: the page texture is taken now
    ASSERT_NE(layout->getSubSkeleton("rig"), nullptr);
    EXPECT_EQ(GXSkeletonDataCache::getInstance()->getSkeletonData("spine/rig.json"), data) << "read once";
    // The atlas page must hold the preloaded texture itself; the unchanged texture count then
    // rules out a second load under another name.
    EXPECT_EQ(data->getAtlas()->getPages().front()->getTexture(), preloadedPage);
    EXPECT_EQ(eng::TextureCache::getInstance()->getTextureCount(), textures);
}

TEST_F(PreloadTextureTest, AnOlderLayoutInSpriteFrameModePreloadsItsAtlasPage) {
    // The generated layouts are stored apart from the test's own files, so their folder is added
    // to the search path before the preload looks for garden.json.
    eng::FileUtils::getInstance()->addSearchPath(generatedLayout(""), false);
    ASSERT_TRUE(preload("showcase/layout/garden.json", 1));
    eng::Texture2D* page = cached("showcase/layout/garden_atlas.png");
    ASSERT_NE(page, nullptr);
    GXLayerJson* garden = GXLayerJson::create("showcase/layout/garden.json");
    ASSERT_NE(garden, nullptr);
    m_scene->addChild(garden);
    frame();
    // Both sprites are frames of one atlas page, so they share a single texture.
    EXPECT_EQ(garden->getSubSprite("star")->getTexture(), page);
    EXPECT_EQ(garden->getSubSprite("sky")->getTexture(), page);
}

}  // namespace
