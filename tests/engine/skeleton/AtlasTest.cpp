/*
 * Parses atlas texts and files and checks the pages, regions and texture coordinates they give.
 * Most tests pass a text to the fixture's loadAtlas, while the last one reads a file written
 * beside its page picture. Page pictures come from image files or from textures registered by
 * name, and malformed input must give a null atlas with a single log line.
 */
#include "engine/skeleton/Atlas.h"

#include <gtest/gtest.h>

#include "engine/skeleton/NamedTextures.h"
#include "tests/support/SkeletonRig.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TestTextures.h"

namespace {

using eng::skel::Atlas;
using eng::skel::AtlasRegion;
using testing_support::SkeletonTest;

using AtlasTest = SkeletonTest;

TEST_F(AtlasTest, ReadsPagesAndRegionsWithTheirTextureCorners) {
    ASSERT_EQ(m_atlas->getPages().size(), 1u);
    const auto& page = *m_atlas->getPages()[0];
    EXPECT_EQ(page.width, 32);
    EXPECT_EQ(page.height, 32);
    EXPECT_EQ(page.filter, eng::Texture2D::Filter::Nearest);
    AtlasRegion* green = m_atlas->findRegion("green");
    ASSERT_TRUE(green);
    // The region covers the right half and the upper half of a 32 x 32 page, with v counted down
    // from the top: 16 / 32 = 0.5.
    EXPECT_FLOAT_EQ(green->u, 0.5f);
    EXPECT_FLOAT_EQ(green->v, 0.0f);
    EXPECT_FLOAT_EQ(green->u2, 1.0f);
    EXPECT_FLOAT_EQ(green->v2, 0.5f);
    EXPECT_FLOAT_EQ(green->originalWidth, 16.0f);  // orig defaults to the size
    EXPECT_EQ(m_atlas->findRegion("missing"), nullptr);
    // Uses the texture the page already holds, or else asks the page for it.
    eng::Texture2D* texture = page.texture ? page.texture.get() : m_atlas->getPages()[0]->getTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getPixelsWide(), 32);
}

TEST_F(AtlasTest, RotatedRegionsCoverTheirTurnedSizeAndTrimIsKept) {
    // The size is that of the upright picture, so the turned region takes 16 x 8 pixels of the
    // page. orig and offset stay in the upright picture's terms and are not swapped.
    auto atlas = loadAtlas("page.png\nsize: 32,32\ntall\n  rotate: true\n  xy: 0, 0\n  size: 8, 16\n"
                           "  orig: 10, 20\n  offset: 1, 2\n");
    ASSERT_TRUE(atlas);
    AtlasRegion* tall = atlas->findRegion("tall");
    ASSERT_TRUE(tall);
    EXPECT_TRUE(tall->rotate);
    EXPECT_FLOAT_EQ(tall->u2, 0.5f);   // 16 pixels wide in the page
    EXPECT_FLOAT_EQ(tall->v2, 0.25f);  // 8 pixels high
    EXPECT_FLOAT_EQ(tall->originalHeight, 20.0f);
    EXPECT_FLOAT_EQ(tall->offsetY, 2.0f);
}

TEST_F(AtlasTest, BadAtlasesGiveNullAndOneLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"missing.png\nsize: 32,32\nr\n  xy: 0,0\n  size: 4,4\n", "page not found: missing.png"},
        {"page.png\nsize: 32,32\nr\n  xy: 30,0\n  size: 4,4\n", "region outside its page: r"},
        {"page.png\nsize: 32,32\nr\n  rotate: true\n  xy: 20,0\n  size: 4,16\n", "region outside its page: r"},
        {"page.png\nsize: 32,32\nr\n  xy: -1,0\n  size: 4,4\n", "region outside its page: r"},
        {"page.png\nsize: 32,32\nr\n  xy: zero,0\n  size: 4,4\n", "bad xy"},
        {"page.png\nsize: 32\n", "bad size"},
        {"page.png\nsize: 32,32\nr\n  xy: 0,0\n", "region without size: r"},
        {"size: 32,32\n", "property before any page"},
        {"\n\n", "no page"},
    };
    // The limits are checked on the area really covered: x 30 plus width 4 gives 34, beyond 32. In
    // the rotated case 4 x 16 covers 16 pixels across, so 20 + 16 = 36 fails although 20 + 4 would
    // fit.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        testing_support::LogCapture log;
        EXPECT_EQ(loadAtlas(c.text), nullptr);
        // Counts the lines with the atlas prefix, so a parser that went on after the first error
        // and reported a second one would fail here.
        EXPECT_EQ(log.count("D/eng: atlas:"), 1u);
        EXPECT_TRUE(log.contains(c.message));
    }
}

TEST_F(AtlasTest, PagesMayBeTexturesRegisteredUnderTheirName) {
    eng::Texture2D* texture = testing_support::solidTexture(eng::Color4B::RED, 8, 4);
    eng::skel::NamedTextures::add("_registered_", texture);
    // No size line: the page is measured by its texture.
    auto atlas = loadAtlas("\n_registered_\nformat: RGBA8888\nall\n  xy: 0, 0\n  size: 8, 4\n");
    // Removed before the assertions, since a failed ASSERT returns at once and would leave the
    // name registered for later tests. The atlas must keep giving the texture after this.
    eng::skel::NamedTextures::remove("_registered_");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->getPages()[0]->width, 8);
    EXPECT_EQ(atlas->getPages()[0]->getTexture(), texture);
    EXPECT_EQ(eng::skel::NamedTextures::get("_registered_"), nullptr);
}

TEST_F(AtlasTest, ReadsAtlasFilesBesideTheirPages) {
    writeRig();
    auto atlas = Atlas::createFromFile(m_dir.file("rig.atlas"));
    ASSERT_TRUE(atlas);
    // The atlas names its page by file name alone; the path is completed with the folder of the
    // atlas file.
    EXPECT_EQ(atlas->getPages()[0]->path, m_dir.file("page.png"));
    EXPECT_TRUE(atlas->loadTextures());
    testing_support::LogCapture log;
    EXPECT_EQ(Atlas::createFromFile(m_dir.file("none.atlas")), nullptr);
    EXPECT_TRUE(log.contains("atlas: file not found"));
}

}  // namespace
