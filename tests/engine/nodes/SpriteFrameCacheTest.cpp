/*
 * Loads sprite frames from plists through the shared SpriteFrameCache and checks both what the
 * cache then holds and what sprites made from those frames draw. writeAtlas supplies a plist with
 * its page, while writeFrames builds small plists around chosen entries or page names. The drawing
 * tests turn a sprite into an image with picture() and compare pixels; the failure tests capture
 * the log. The cache is a singleton that keeps its frames from one load to the next, so loops have
 * to empty it wherever old frames could satisfy a check.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "tests/engine/nodes/AtlasFixture.h"
#include "tests/support/GLTestFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDir.h"

using eng::RefPtr;
using eng::Sprite;
using eng::SpriteFrameCache;
using namespace nodes_test;
using testing_support::colorNear;
using testing_support::pixelAt;

namespace {

class SpriteFrameCacheTest : public testing_support::GLTest {
protected:
    // The sprite alone, filling a picture of its content size.
    RefPtr<eng::Image> picture(Sprite* sprite) {
        // Nearest-texel sampling keeps neighbouring atlas pixels from blending into the picture,
        // which the exact byte comparisons rely on. It is set on the texture, so other sprites on
        // that page are affected too.
        sprite->getTexture()->setAliasTexParameters();
        // With a zero anchor an unmoved sprite has its corner at the origin, so an image of the
        // content size holds all of it.
        sprite->setAnchorPoint(eng::Vec2::ZERO);
        const eng::Size& size = sprite->getContentSize();
        return renderNode(sprite, static_cast<int>(size.width), static_cast<int>(size.height), eng::Color4F(0, 0, 0, 0));
    }
    // Must stay declared before m_dir: members are initialised in declaration order, and m_dir
    // takes its value from this one.
    testing_support::ScratchDir m_scratch;
    std::string m_dir = m_scratch.path();
};

TEST_F(SpriteFrameCacheTest, EveryPlistFormatGivesTheSameFrames) {
    for (int format : {1, 2, 3}) {
        SCOPED_TRACE("format " + std::to_string(format));
        // Fetched anew in each round, because the end of the loop destroys the instance and leaves
        // this pointer dangling.
        SpriteFrameCache* cache = SpriteFrameCache::getInstance();
        ASSERT_TRUE(cache->addSpriteFramesWithFile(writeAtlas(m_dir, format)));
        // The names looked up below account for the counts: plain and trimmed in format 1, turned
        // as well in format 2, and plain-alias on top in format 3.
        EXPECT_EQ(cache->getSpriteFrameCount(), format == 1 ? 2u : format == 2 ? 3u : 4u);
        eng::SpriteFrame* plain = cache->getSpriteFrameByName("plain.png");
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(plain->getRect(), eng::Rect(0, 0, 16, 8));
        eng::SpriteFrame* trimmed = cache->getSpriteFrameByName("trimmed.png");
        ASSERT_NE(trimmed, nullptr);
        // The offset runs from the centre of the source to the centre of the picture, with y up.
        // The picture fills the bottom-right quarter of the 16 x 16 source, centred at (12, 4),
        // and (12, 4) minus (8, 8) gives (4, -4).
        EXPECT_EQ(trimmed->getOffset(), eng::Vec2(4, -4));
        EXPECT_EQ(trimmed->getOriginalSize(), eng::Size(16, 16));
        EXPECT_EQ(trimmed->getTexture(), plain->getTexture());
        if (format == 3) {
            EXPECT_EQ(cache->getSpriteFrameByName("plain-alias.png"), plain);
        }
        if (format != 1) {
            ASSERT_NE(cache->getSpriteFrameByName("turned.png"), nullptr);
            EXPECT_TRUE(cache->getSpriteFrameByName("turned.png")->isRotated());
        }
        // Both caches are emptied so that the next format has to load its own plist and page
        // instead of finding what this one left.
        SpriteFrameCache::destroyInstance();
        eng::TextureCache::getInstance()->removeAllTextures();
    }
}

TEST_F(SpriteFrameCacheTest, ARotatedFrameDrawsExactlyLikeItsUprightTwin) {
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(writeAtlas(m_dir, 2)));
    Sprite* upright = Sprite::createWithSpriteFrameName("plain.png");
    Sprite* turned = Sprite::createWithSpriteFrameName("turned.png");
    ASSERT_TRUE(upright && turned);
    EXPECT_EQ(turned->getContentSize(), eng::Size(16, 8));
    RefPtr<eng::Image> a = picture(upright);
    RefPtr<eng::Image> b = picture(turned);
    // memcmp reads the length of a from both buffers, so the lengths must agree before it runs.
    ASSERT_EQ(a->getDataLen(), b->getDataLen());
    EXPECT_EQ(0, std::memcmp(a->getData(), b->getData(), a->getDataLen()));
    // Two equal images could still be wrong in the same way, so one pixel in each 8 x 4 quadrant
    // pins the actual colours.
    EXPECT_TRUE(colorNear(pixelAt(*b, 2, 1), kRed));
    EXPECT_TRUE(colorNear(pixelAt(*b, 13, 1), kGreen));
    EXPECT_TRUE(colorNear(pixelAt(*b, 2, 6), kBlue));
    EXPECT_TRUE(colorNear(pixelAt(*b, 13, 6), kYellow));

    // Flipping a turned frame mirrors the picture, not the atlas.
    for (bool flipX : {false, true}) {
        SCOPED_TRACE(flipX ? "flipped in x" : "flipped in y");
        Sprite* a2 = Sprite::createWithSpriteFrameName("plain.png");
        Sprite* b2 = Sprite::createWithSpriteFrameName("turned.png");
        if (flipX) {
            a2->setFlippedX(true);
            b2->setFlippedX(true);
        } else {
            a2->setFlippedY(true);
            b2->setFlippedY(true);
        }
        RefPtr<eng::Image> pa = picture(a2), pb = picture(b2);
        EXPECT_EQ(0, std::memcmp(pa->getData(), pb->getData(), pa->getDataLen()));
        // Mirroring a 16 x 8 picture swaps column 2 with 13 and row 1 with 6. Pixel (2, 1)
        // therefore shows the green from (13, 1) after a flip in x, and the blue from (2, 6) after
        // a flip in y.
        EXPECT_TRUE(colorNear(pixelAt(*pb, 2, 1), flipX ? kGreen : kBlue));
    }
}

TEST_F(SpriteFrameCacheTest, ATrimmedFrameIsDrawnAtItsOffsetInsideItsSourceSize) {
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(writeAtlas(m_dir, 2)));
    Sprite* sprite = Sprite::createWithSpriteFrameName("trimmed.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), eng::Size(16, 16));
    RefPtr<eng::Image> image = picture(sprite);
    EXPECT_TRUE(colorNear(pixelAt(*image, 12, 12), kMagenta));   // bottom-right quarter
    EXPECT_TRUE(colorNear(pixelAt(*image, 4, 4), kClear));
    EXPECT_TRUE(colorNear(pixelAt(*image, 12, 4), kClear));
    sprite->setFlippedX(true);                                  // the offset mirrors too
    image = picture(sprite);
    // The flip negates the x offset, so the picture's centre moves from column 12 to column 4
    // while its row stays.
    EXPECT_TRUE(colorNear(pixelAt(*image, 4, 12), kMagenta));
    EXPECT_TRUE(colorNear(pixelAt(*image, 12, 12), kClear));
}

TEST_F(SpriteFrameCacheTest, APlistWhoseTextureIsMissingLoadsNothing) {
    testing_support::LogCapture log;
    std::string plist = writeAtlas(m_dir, 2, "no-such-page.png");
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist));
    EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameCount(), 0u);
    EXPECT_TRUE(log.contains("no-such-page.png cannot be loaded; no frames added"));
    log.clear();
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(m_dir + "missing.plist"));
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("plain.png"), nullptr);
}

// A plist of one good frame and the given frame entries (raw XML: name key and value) in `format`,
// naming `texture` as its page; written as `name` into `directory`.
std::string writeFrames(const std::string& directory, const std::string& name, int format,
                        const std::string& entries, const std::string& texture = "atlas.png") {
    // Each format spells the same 16 x 8 rectangle in its own way: 0 with four separate numbers, 3
    // under textureRect, the others under frame.
    const std::string good = format == 0 ? "<key>x</key><real>0</real><key>y</key><real>0</real>"
                                           "<key>width</key><real>16</real><key>height</key><real>8</real>"
                             : format == 3 ? "<key>textureRect</key><string>{{0,0},{16,8}}</string>"
                                           : "<key>frame</key><string>{{0,0},{16,8}}</string>";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the caller gets a path to load. The entries and the texture name go in unescaped and
    // must already be valid XML.
    std::ofstream(directory + name) << "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>"
                                       "<key>good.png</key><dict>" + good + "</dict>" + entries +
                                       "</dict><key>metadata</key><dict><key>format</key><integer>" +
                                       std::to_string(format) + "</integer><key>textureFileName</key><string>" +
                                       texture + "</string></dict></dict></plist>";
    return directory + name;
}

// Frames that are no dictionary, or whose rectangle is not finite, negative or empty, are left
// out with one log line for the file; the good frames of the file are kept.
TEST_F(SpriteFrameCacheTest, BadFramesAreLeftOutWithOneLogLine) {
    // Provides the page atlas.png that writeFrames names by default. Without it the loads would
    // fail for want of a texture and never show how bad frames are treated.
    writeAtlas(m_dir, 2);
    struct Case {
        const char* name;
        int format;
        std::string entries;
    };
    // The format decides which keys are read from an entry, so each bad value sits under the key
    // of its own format. 1e39 is above the largest float, about 3.4e38, and so counts as infinite.
    const Case cases[] = {
        {"a frame that is text", 2, "<key>bad.png</key><string>{{0,0},{16,8}}</string>"},
        {"a frame that is a list", 2, "<key>bad.png</key><array><integer>1</integer></array>"},
        {"a frame without a rectangle", 2, "<key>bad.png</key><dict/>"},
        {"a NaN width", 2, "<key>bad.png</key><dict><key>frame</key><string>{{0,0},{-nan,8}}</string></dict>"},
        {"a NaN origin", 1, "<key>bad.png</key><dict><key>frame</key><string>{{-nan,0},{16,8}}</string></dict>"},
        {"an infinite height", 2, "<key>bad.png</key><dict><key>frame</key><string>{{0,0},{16,1e39}}</string></dict>"},
        {"a negative width", 2, "<key>bad.png</key><dict><key>frame</key><string>{{0,0},{-16,8}}</string></dict>"},
        {"a negative origin", 3, "<key>bad.png</key><dict><key>textureRect</key><string>{{-4,0},{16,8}}</string></dict>"},
        {"a NaN offset", 3,
         "<key>bad.png</key><dict><key>textureRect</key><string>{{0,0},{16,8}}</string>"
         "<key>spriteOffset</key><string>{-nan,0}</string></dict>"},
        {"a negative size in numbers", 0,
         "<key>bad.png</key><dict><key>x</key><real>0</real><key>y</key><real>0</real>"
         "<key>width</key><real>-16</real><key>height</key><real>8</real></dict>"},
    };
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The good.png of the previous case would otherwise still be cached and satisfy the check
        // below even if this load added nothing.
        cache->removeSpriteFrames();
        std::string plist = writeFrames(m_dir, "bad.plist", c.format, c.entries);
        testing_support::LogCapture log;
        EXPECT_TRUE(cache->addSpriteFramesWithFile(plist));
        EXPECT_NE(cache->getSpriteFrameByName("good.png"), nullptr);
        EXPECT_EQ(cache->getSpriteFrameByName("bad.png"), nullptr);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("bad.png")) << log.lines()[0];
    }
}

// The page named by a plist is looked for beside it, never above it or elsewhere.
TEST_F(SpriteFrameCacheTest, ATextureNameLeavingThePlistsFolderLoadsNothing) {
    writeAtlas(m_dir, 2);
    // The page exists one level above this folder, so a refused load shows that the path was
    // rejected, not that the file was absent.
    const std::string inner = m_dir + "inner/";
    std::filesystem::create_directories(inner + "deeper");
    // The relative names resolve to the existing page in m_dir. "deeper/../../atlas.png" goes one
    // folder down and two up, so looking only at the start of the name would not reveal that it
    // leaves the folder.
    const std::string names[] = {"../atlas.png", "deeper/../../atlas.png", m_dir + "atlas.png", "./../atlas.png"};
    for (const std::string& texture : names) {
        SCOPED_TRACE(texture);
        std::string plist = writeFrames(inner, "escape.plist", 2, "", texture);
        testing_support::LogCapture log;
        EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist));
        EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameByName("good.png"), nullptr);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("outside")) << log.lines()[0];
    }
    // A page in a folder below the plist is fine.
    writeAtlas(inner + "deeper/", 2);
    EXPECT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        writeFrames(inner, "below.plist", 2, "", "deeper/atlas.png")));
    EXPECT_NE(SpriteFrameCache::getInstance()->getSpriteFrameByName("good.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, FramesCanBeRemovedByNameByFileAndWhenUnused) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    std::string plist = writeAtlas(m_dir, 2);
    ASSERT_TRUE(cache->addSpriteFramesWithFile(plist));
    EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded(plist));
    RefPtr<eng::SpriteFrame> kept(cache->getSpriteFrameByName("plain.png"));
    frame();                                       // the frames' autorelease references go
    cache->removeUnusedSpriteFrames();
    // Of the three frames, the one that kept still refers to survives; the other two had no holder
    // but the cache.
    EXPECT_EQ(cache->getSpriteFrameCount(), 1u);
    EXPECT_EQ(cache->getSpriteFrameByName("plain.png"), kept.get());
    cache->removeSpriteFramesFromFile(plist);
    // Removal by file takes no account of outside references: plain.png leaves the cache too,
    // although kept still holds the object.
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
    EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded(plist));

    ASSERT_TRUE(cache->addSpriteFramesWithFile(plist));
    cache->removeSpriteFrameByName("turned.png");
    EXPECT_EQ(cache->getSpriteFrameByName("turned.png"), nullptr);
    frame();
    EXPECT_EQ(cache->getSpriteFrameCount(), 2u);
    m_director->purgeCachedData();                 // the director's purge reaches the cache
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, ASpriteChangesFramesByName) {
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(writeAtlas(m_dir, 2)));
    Sprite* sprite = Sprite::createWithSpriteFrameName("plain.png");
    sprite->setSpriteFrame("trimmed.png");
    EXPECT_EQ(sprite->getContentSize(), eng::Size(16, 16));
    EXPECT_TRUE(sprite->isFrameDisplayed(SpriteFrameCache::getInstance()->getSpriteFrameByName("trimmed.png")));
    testing_support::LogCapture log;
    sprite->setSpriteFrame("unknown.png");
    EXPECT_TRUE(log.contains("no sprite frame named 'unknown.png'"));
    EXPECT_EQ(sprite->getContentSize(), eng::Size(16, 16));
}

}  // namespace
