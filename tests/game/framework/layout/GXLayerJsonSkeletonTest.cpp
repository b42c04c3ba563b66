/*
 * Loads a layout holding one skeleton node and checks which data it uses, which skin it wears and
 * what it plays. The tests build the node's JSON with girl, load it through loadGirl and differ in
 * the extra keys they pass. Whether the skeleton cache was filled before loading decides if the
 * node owns its data or shares the cached one.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/skeleton/Atlas.h"
#include "game/effects/GXSkeletonAnimation.h"
#include "game/effects/GXSkeletonDataCache.h"
#include "tests/game/framework/layout/LayoutFixture.h"
#include "tests/support/LogCapture.h"

namespace {

// Skeleton nodes (kind 5) of a layout, on the generated girl rig.
class GXLayerJsonSkeletonTest : public LayoutTest {
protected:
    // The cache outlives a test. Data left in it would be shared by the next node, and the test
    // that expects a node owning its data would fail.
    void TearDown() override {
        GXSkeletonDataCache::destroyInstance();
        LayoutTest::TearDown();
    }
    // The extra keys must be empty or start with a comma, since they follow the JsonFile member
    // directly.
    static std::string girl(const std::string& keys) {
        return "{\"ctype\": \"QNSpineObjectData\", \"Name\": \"girl\", \"JsonFile\": {\"Path\": \"" +
               generatedLayout("game/spine/girl001.json") + "\"}" + keys + "}";
    }
    // Gives null both when the layout does not load and when it holds no skeleton node named girl,
    // so callers assert the result before using it.
    GXSkeletonAnimation* loadGirl(const std::string& keys) {
        GXLayerJson* layout = load("{\"ctype\": \"GameNodeObjectData\", \"Name\": \"root\", \"Children\": [" +
                                   girl(keys) + "]}");
        return layout ? layout->getSubSkeleton("girl") : nullptr;
    }
};

// The cache is empty, so the node reads the files and owns the result. The region party_tiara on
// the slot shows that the skin reached the attachments and was not just set by name. No Loop key
// is given, and the animation loops by default.
TEST_F(GXLayerJsonSkeletonTest, ReadsTheFilesWithSkinAndAutoPlay) {
    GXSkeletonAnimation* node = loadGirl(", \"Skin\": \"party\", \"Animation\": \"idle\"");
    ASSERT_TRUE(node);
    EXPECT_TRUE(node->isOwnsSkeletonData());
    EXPECT_EQ(node->getSkeleton()->getSkin()->getName(), "party");
    EXPECT_EQ(node->findSlot("tiara")->getAttachment()->getRegion()->name, "party_tiara");
    EXPECT_EQ(node->getPlayingAnimationName(), "idle");
    EXPECT_TRUE(node->isAnimationLoop());
}

TEST_F(GXLayerJsonSkeletonTest, TakesCachedDataAndHonoursTheSwitches) {
    const std::string json = generatedLayout("game/spine/girl001.json");
    // The cache must be filled before the layout is loaded; the node is then expected to share
    // this same pointer.
    GXSkeletonData* cached = GXSkeletonDataCache::getInstance()->addSkeletonData(json, generatedLayout("game/spine/girl001.atlas"));
    ASSERT_TRUE(cached);
    const struct {
        const char* keys;
        const char* playing;
        bool loop;
    } cases[] = {
        {", \"Animation\": \"happy\", \"Loop\": false", "happy", false},
        {", \"Animation\": \"happy\", \"AutoPlay\": false", "", false},
        {"", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        GXSkeletonAnimation* node = loadGirl(c.keys);
        ASSERT_TRUE(node);
        EXPECT_EQ(node->getSharedData(), cached);
        EXPECT_EQ(node->getSkeletonDataFile(), json);
        EXPECT_EQ(node->getAtlasFile(), generatedLayout("game/spine/girl001.atlas"));
        EXPECT_EQ(node->getPlayingAnimationName(), c.playing);
        EXPECT_EQ(node->isAnimationLoop(), c.loop);
    }
}

TEST_F(GXLayerJsonSkeletonTest, AnUnknownSkinIsLoggedAndTheNodeKept) {
    testing_support::LogCapture log;
    GXSkeletonAnimation* node = loadGirl(", \"Skin\": \"winter\"");
    ASSERT_TRUE(node);
    EXPECT_TRUE(log.contains("D/GXUtils: GXLayerJson2x::readJsonNodeOptionsSpine: no skin winter"));
    // After the failed lookup no skin is set at all, rather than some other one.
    EXPECT_EQ(node->getSkeleton()->getSkin(), nullptr);
}

TEST_F(GXLayerJsonSkeletonTest, EditorOnlySkipsTheNodeAndLayoutOnlyLeavesAPlainOne) {
    // An EditorOnly node is not created, so even the untyped lookup fails. With LayoutOnly a node
    // of that name exists for positioning, but it is no skeleton, so the typed lookup gives null.
    GXLayerJson* layout = load("{\"ctype\": \"GameNodeObjectData\", \"Name\": \"root\", \"Children\": [" +
                               girl(", \"EditorOnly\": true") + "]}");
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->getSubNode("girl"), nullptr);
    layout = load("{\"ctype\": \"GameNodeObjectData\", \"Name\": \"root\", \"Children\": [" +
                  girl(", \"LayoutOnly\": true") + "]}");
    ASSERT_NE(layout, nullptr);
    ASSERT_NE(layout->getSubNode("girl"), nullptr);
    EXPECT_EQ(layout->getSubSkeleton("girl"), nullptr);
}

}  // namespace
