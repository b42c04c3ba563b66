/*
 * Exercises the skeleton data cache through its singleton: loading a JSON and atlas pair, looking
 * it up by the JSON path, and dropping it one by one, when unused, or all at once. The fixture
 * writes a small rig to a temporary directory, and the tests hand its two paths to the cache
 * directly or through an animation node. Failed loads are checked by captured log text as well as
 * by the null result. The entry counts are exact, so each test relies on starting with an empty
 * cache.
 */
#include "game/effects/GXSkeletonDataCache.h"

#include <gtest/gtest.h>

#include "game/effects/GXSkeletonAnimation.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SkeletonRig.h"

namespace {

using testing_support::LogCapture;

class GXSkeletonDataCacheTest : public testing_support::SkeletonTest {
protected:
    void SetUp() override {
        SkeletonTest::SetUp();
        m_json = writeRig();
        m_atlasFile = m_dir.file("rig.atlas");
    }
    GXSkeletonDataCache* cache() { return GXSkeletonDataCache::getInstance(); }

    std::string m_json, m_atlasFile;
};

TEST_F(GXSkeletonDataCacheTest, LoadsEachFileOnce) {
    GXSkeletonData* first = cache()->addSkeletonData(m_json, m_atlasFile);
    ASSERT_TRUE(first);
    EXPECT_EQ(cache()->addSkeletonData(m_json, m_atlasFile), first);
    EXPECT_EQ(cache()->getSkeletonData(m_json), first);
    // A lookup only searches: asking for an unknown path gives null and adds no entry, so the
    // count below stays at 1.
    EXPECT_EQ(cache()->getSkeletonData("other.json"), nullptr);
    EXPECT_EQ(cache()->getSkeletonDataCount(), 1u);
    EXPECT_TRUE(first->getSkeletonData()->findAnimation("wave"));
    EXPECT_TRUE(first->getAtlas()->findRegion("red"));
    cache()->removeSkeletonData(m_json);
    EXPECT_EQ(cache()->getSkeletonData(m_json), nullptr);
}

TEST_F(GXSkeletonDataCacheTest, FailuresLogTheirLinesAndCacheNothing) {
    // The text stops inside an open array, so reading the file succeeds and parsing it fails. The
    // atlas in that case is valid, which leaves the JSON as the only cause.
    m_dir.write("broken.json", "{\"bones\": [");
    const struct {
        std::string json, atlas;
        std::vector<std::string> lines;
    } cases[] = {
        {m_json, m_dir.file("none.atlas"),
         {"D/GXUtils: create spine atlas failed: " + m_json + ", " + m_dir.file("none.atlas")}},
        {m_dir.file("broken.json"), m_atlasFile,
         {"D/GXUtils: create spine read skeleton data file error: " + m_dir.file("broken.json") +
              ": not a JSON text, " + m_dir.file("broken.json") + ", " + m_atlasFile,
          "D/GXUtils: create spine data failed: " + m_dir.file("broken.json") + ", " + m_atlasFile}},
        {m_dir.file("none.json"), m_atlasFile,
         {"D/GXUtils: create spine read skeleton data file error: " + m_dir.file("none.json") + ": file not found, " +
              m_dir.file("none.json") + ", " + m_atlasFile,
          "D/GXUtils: create spine data failed: " + m_dir.file("none.json") + ", " + m_atlasFile}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // A new capture for each case keeps the lines of one failure out of the next comparison.
        LogCapture log;
        EXPECT_EQ(cache()->addSkeletonData(c.json, c.atlas), nullptr);
        std::vector<std::string> gameLines;
        for (const std::string& line : log.lines()) {
            // rfind with position 0 matches only at the start of the line, so this is a prefix
            // test. Other log output is dropped, while the order of the kept lines still counts.
            if (line.rfind("D/GXUtils:", 0) == 0) gameLines.push_back(line);
        }
        EXPECT_EQ(gameLines, c.lines);
        EXPECT_EQ(cache()->getSkeletonDataCount(), 0u);
        // A node asked for on such files is not made.
        EXPECT_EQ(GXSkeletonAnimation::createWithFile(c.json, c.atlas), nullptr);
    }
}

TEST_F(GXSkeletonDataCacheTest, RemovingUnusedDataKeepsWhatNodesHold) {
    m_dir.write("second.json", kRigJson);
    GXSkeletonAnimation* node = GXSkeletonAnimation::createWithFile(m_json, m_atlasFile);
    ASSERT_TRUE(node);
    m_scene->addChild(node);
    ASSERT_TRUE(cache()->addSkeletonData(m_dir.file("second.json"), m_atlasFile));
    frame();  // the autorelease pool drains
    cache()->removeUnusedSkeletonData();
    EXPECT_EQ(cache()->getSkeletonDataCount(), 1u);
    // The node and the cache share one object, so the node was built from the cached entry, and
    // being held by a node is what kept that entry.
    EXPECT_EQ(cache()->getSkeletonData(m_json), node->getSharedData());
    // The node keeps its data alive after the cache lets go of it.
    cache()->removeAllSkeletonData();
    EXPECT_EQ(cache()->getSkeletonDataCount(), 0u);
    // Playing and running frames after the cache is empty makes the node really read the data it
    // holds.
    EXPECT_TRUE(node->playAnimation("wave", true));
    frames(3);
    node->removeFromParent();
}

}  // namespace
