/*
 * Checks how GXSprite gets, swaps and gives up its texture, and how the file names of picture
 * variants are formed. A sprite starts loaded or with a placeholder, and later loads run at once
 * or in the background through the texture cache, or through the frame cache for sprites made from
 * frames. Background loads hold a reference to the sprite until the answer comes, so several tests
 * compare reference counts before and after. The tests ask the cache for textures by name, which
 * also shows whether a load took place at all.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "game/framework/nodes/GXSprite.h"
#include "game/platform/GXUtils.h"
#include "tests/game/framework/nodes/NodeTestFiles.h"

namespace {

struct SuffixCase {
    const char* file;
    const char* suffix;
    const char* extra;
    const char* removed;  // removeFileSuffix(file, suffix)
    const char* added;    // addFileSuffix(file, suffix, extra)
};

// Adding gives the same result as removing the old variant and then putting suffix and extra
// before the last dot: a_s1.png with _s and 2 goes to a.png and then a_s2.png. The old digits go
// with the suffix, so variants never pile up. Names without an extension come back unchanged.
TEST(GXFileSuffixTest, NamesOfTextureVariants) {
    const SuffixCase kCases[] = {
        {"a.png", "_s", "", "a.png", "a_s.png"},
        {"a_s.png", "_s", "", "a.png", "a_s.png"},
        {"a_s2.png", "_s", "", "a.png", "a_s.png"},
        {"a_s1.png", "_s", "2", "a.png", "a_s2.png"},
        {"btn/play.png", "_s", "", "btn/play.png", "btn/play_s.png"},
        {"btn_s/play.png", "_s", "", "btn_s/play.png", "btn_s/play_s.png"},  // a folder's suffix stays
        {"x_s.y_s.png", "_s", "", "x_s.y.png", "x_s.y_s.png"},               // the last occurrence counts
        {"noext_s", "_s", "", "noext_s", "noext_s"},                         // no extension: unchanged
        {"pics.v2/none", "_s", "", "pics.v2/none", "pics.v2/none"},          // a folder's dot is no extension
        {"a.png_s", "_s", "", "a.png_s", "a_s.png_s"},                       // no suffix before the extension
        {"a.png", "", "", "a.png", "a.png"},
    };
    for (const SuffixCase& c : kCases) {
        SCOPED_TRACE(std::string(c.file) + " / " + c.suffix + " / " + c.extra);
        EXPECT_EQ(GXUtils::removeFileSuffix(c.file, c.suffix), c.removed);
        EXPECT_EQ(GXUtils::addFileSuffix(c.file, c.suffix, c.extra), c.added);
    }
}

using GXSpriteTextureTest = NodeFilesTest;

TEST_F(GXSpriteTextureTest, CreationFromFileFrameAndTexture) {
    GXSprite* fromFile = GXSprite::spriteWithFile("a.png");
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getSpriteFileName(), "a.png");
    EXPECT_TRUE(fromFile->isSpriteLoaded());
    EXPECT_FALSE(fromFile->isFrameMode());
    EXPECT_EQ(fromFile->getTexture(), cached("a.png"));
    EXPECT_EQ(fromFile->getGXInstanceType(), 1);
    EXPECT_EQ(GXBase::convertToGXBase(fromFile), fromFile);

    // The frame is cut from the texture that the first sprite has just loaded, so this part
    // depends on a.png being in the cache already.
    eng::SpriteFrameCache::getInstance()->addSpriteFrame(
        eng::SpriteFrame::createWithTexture(cached("a.png"), eng::Rect(0, 0, 4, 4)), "corner");
    GXSprite* fromFrame = GXSprite::createWithSpriteFrameName("corner");
    ASSERT_NE(fromFrame, nullptr);
    EXPECT_EQ(fromFrame->getSpriteFileName(), "corner");
    EXPECT_TRUE(fromFrame->isFrameMode());
    EXPECT_EQ(fromFrame->getContentSize(), eng::Size(4, 4));

    GXSprite* onTexture = GXSprite::createWithTexture(cached("a.png"), "named");
    ASSERT_NE(onTexture, nullptr);
    EXPECT_EQ(onTexture->getSpriteFileName(), "named");
    // Calling without a frame makes an empty frame-mode sprite, while passing an explicit null
    // frame, as below, fails and gives null.
    EXPECT_TRUE(GXSprite::createWithSpriteFrame()->isFrameMode());

    // Failures give null.
    EXPECT_EQ(GXSprite::spriteWithFile("missing.png"), nullptr);
    EXPECT_EQ(GXSprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(GXSprite::createWithSpriteFrameName("no such frame"), nullptr);
    EXPECT_EQ(GXSprite::createWithTexture(nullptr), nullptr);
}

TEST_F(GXSpriteTextureTest, StraightAlphaLoadsLeaveTheSwitchOn) {
    GXSprite* sprite = GXSprite::create("half.png", false);
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->getTexture()->hasPremultipliedAlpha());
    EXPECT_TRUE(eng::Image::isPNGPremultipliedAlphaEnabled());

    // The cache is emptied so that the second load has to decode half.png again. A texture left
    // over from the first part would already have straight alpha and prove nothing about this
    // path.
    eng::TextureCache::getInstance()->removeAllTextures();
    GXSprite* lazy = GXSprite::spriteWithoutLoad("x.png");
    lazy->loadSpriteTexture("half.png", false, false);
    EXPECT_FALSE(lazy->getTexture()->hasPremultipliedAlpha());
    EXPECT_TRUE(eng::Image::isPNGPremultipliedAlphaEnabled());
}

TEST_F(GXSpriteTextureTest, LazySpriteLoadsAndUnloadsKeepingItsAnchor) {
    GXSprite* sprite = GXSprite::spriteWithoutLoad("a.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_FALSE(sprite->isSpriteLoaded());
    EXPECT_EQ(sprite->getSpriteFileName(), "a.png");
    EXPECT_EQ(sprite->getTexture(), cached(GXSprite::kLazyPicture));
    EXPECT_EQ(cached("a.png"), nullptr) << "a lazy sprite loads nothing";

    sprite->setColor(eng::Color3B(10, 20, 30));
    sprite->loadSpriteTexture(false);
    EXPECT_TRUE(sprite->isSpriteLoaded());
    EXPECT_EQ(sprite->getTexture(), cached("a.png"));
    EXPECT_EQ(sprite->getContentSize(), eng::Size(8, 8));
    EXPECT_EQ(sprite->getColor(), eng::Color3B(10, 20, 30));

    // An anchor that is neither the centre nor a corner would show a reset by the swap to the
    // placeholder, whose size differs from the picture's.
    sprite->setAnchorPoint(eng::Vec2(0.2f, 0.7f));
    sprite->unloadSpriteTexture();
    EXPECT_FALSE(sprite->isSpriteLoaded());
    EXPECT_EQ(sprite->getTexture(), cached(GXSprite::kLazyPicture));
    EXPECT_EQ(sprite->getAnchorPoint(), eng::Vec2(0.2f, 0.7f));
    EXPECT_EQ(sprite->getSpriteFileName(), "a.png");
}

TEST_F(GXSpriteTextureTest, SynchronousLoadOfAMissingFileKeepsThePicture) {
    GXSprite* sprite = GXSprite::spriteWithFile("a.png");
    // The failed load must change nothing: the sprite goes on showing the old texture and still
    // counts as loaded.
    sprite->loadSpriteTexture("missing.png", false, true);
    EXPECT_TRUE(sprite->isSpriteLoaded());
    EXPECT_EQ(sprite->getTexture(), cached("a.png"));
}

TEST_F(GXSpriteTextureTest, BackgroundLoadAnswersOnALaterFrameAndHoldsTheSprite) {
    eng::RefPtr<GXSprite> sprite(GXSprite::spriteWithoutLoad("a.png"));
    // Anchor, opacity and flip are all moved away from their defaults, so a reset during the late
    // texture swap would be seen.
    sprite->setAnchorPoint(eng::Vec2(0.0f, 1.0f));
    sprite->setOpacity(90);
    sprite->setFlippedX(true);
    frame();  // drains the autorelease pool: only our reference is left
    // Taken as a baseline after the pool is drained; otherwise the pool's own release in a later
    // frame would upset the comparison.
    unsigned held = sprite->getReferenceCount();

    sprite->loadSpriteTexture(true);
    EXPECT_TRUE(sprite->isSpriteLoaded()) << "loaded as soon as the load starts";
    EXPECT_EQ(sprite->getTexture(), cached(GXSprite::kLazyPicture)) << "no answer inside the call";
    EXPECT_EQ(sprite->getReferenceCount(), held + 1);
    // The loaded state is set when a load starts, so this second call returns without queuing
    // another request or taking another reference.
    sprite->loadSpriteTexture(true);
    EXPECT_EQ(eng::TextureCache::getInstance()->getPendingAsyncCount(), 1u)
        << "a loaded sprite asks nothing more";

    ASSERT_TRUE(finishAsyncLoads());
    EXPECT_EQ(sprite->getTexture(), cached("a.png"));
    EXPECT_EQ(sprite->getContentSize(), eng::Size(8, 8));
    EXPECT_EQ(sprite->getAnchorPoint(), eng::Vec2(0.0f, 1.0f));
    EXPECT_EQ(sprite->getOpacity(), 90);
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_EQ(sprite->getReferenceCount(), held);
}

TEST_F(GXSpriteTextureTest, FailedBackgroundLoadOnlyLetsTheSpriteGo) {
    eng::RefPtr<GXSprite> sprite(GXSprite::spriteWithoutLoad("missing.png"));
    frame();
    unsigned held = sprite->getReferenceCount();
    sprite->loadSpriteTexture(true);
    ASSERT_TRUE(finishAsyncLoads());
    EXPECT_EQ(sprite->getReferenceCount(), held);
    // The loaded state means that a load was asked for, not that the picture arrived. After a
    // failure the sprite still reports loaded while showing the placeholder.
    EXPECT_TRUE(sprite->isSpriteLoaded());
    EXPECT_EQ(sprite->getTexture(), cached(GXSprite::kLazyPicture));
}

TEST_F(GXSpriteTextureTest, SpriteLeavingTheSceneDuringABackgroundLoadLivesUntilTheAnswer) {
    // Only a raw pointer is kept, so once the scene lets go, the pending load is what keeps the
    // sprite alive. The answer may release the last reference, and the pointer must not be used
    // after that.
    GXSprite* sprite = GXSprite::spriteWithoutLoad("a.png");
    m_scene->addChild(sprite);
    sprite->loadSpriteTexture(true);
    sprite->removeFromParent();       // the scene's reference goes; the load's stays
    ASSERT_TRUE(finishAsyncLoads());  // the answer reaches a live sprite (ASan would tell)
}

TEST_F(GXSpriteTextureTest, CacheGoingAwayWithALoadPendingLetsTheSpriteGo) {
    eng::RefPtr<GXSprite> sprite(GXSprite::spriteWithoutLoad("a.png"));
    frame();
    unsigned held = sprite->getReferenceCount();
    sprite->loadSpriteTexture(true);
    // No answer will come any more, so dropping the pending request has to release the reference
    // taken for it, or the sprite would leak.
    eng::TextureCache::destroyInstance();
    EXPECT_EQ(sprite->getReferenceCount(), held);
}

TEST_F(GXSpriteTextureTest, SuffixVariantsLoadOnlyWhenTheNameChanges) {
    GXSprite* sprite = GXSprite::spriteWithFile("a.png");
    sprite->loadSpriteTextureAddSuffix("_s", "", false);
    EXPECT_EQ(sprite->getSpriteFileName(), "a_s.png");
    EXPECT_EQ(sprite->getTexture(), cached("a_s.png"));

    // With the cache empty, a repeated load would put a_s.png back and be noticed. The name is
    // already a_s.png, so adding the suffix gives the same name and no load follows.
    eng::TextureCache::getInstance()->removeAllTextures();
    sprite->loadSpriteTextureAddSuffix("_s", "", false);
    EXPECT_EQ(cached("a_s.png"), nullptr) << "adding the suffix again loads nothing";

    sprite->loadSpriteTextureRemoveSuffix("_s", false);
    EXPECT_EQ(sprite->getSpriteFileName(), "a.png");
    EXPECT_EQ(sprite->getTexture(), cached("a.png"));

    GXSprite* numbered = GXSprite::spriteWithFile("a_s1.png");
    numbered->loadSpriteTextureAddSuffix("_s", "2", false);
    EXPECT_EQ(numbered->getTexture(), cached("a_s2.png"));

    // Relies on a.png being back in the cache after the suffix was removed above; a null texture
    // would make the creation fail.
    GXSprite* unnamed = GXSprite::createWithTexture(cached("a.png"));
    unnamed->loadSpriteTextureAddSuffix("_s", "", false);
    EXPECT_EQ(unnamed->getSpriteFileName(), "");
    EXPECT_EQ(unnamed->getTexture(), cached("a.png")) << "no file name: nothing to vary";
}

TEST_F(GXSpriteTextureTest, SelectedFileShowsWhilePressed) {
    GXSprite* sprite = GXSprite::spriteWithFile("a.png");
    sprite->setNormalFileName("a.png");
    sprite->setSelectedFileName("b.png");
    sprite->setEffect(true);
    EXPECT_EQ(sprite->getTexture(), cached("b.png"));
    // Releasing brings back the normal file, and the sprite's file name has to follow the texture
    // back to a.png.
    sprite->setEffect(false);
    EXPECT_EQ(sprite->getTexture(), cached("a.png"));
    EXPECT_EQ(sprite->getSpriteFileName(), "a.png");
}

TEST_F(GXSpriteTextureTest, DisablingShowsTheDisabledVariantAtOnce) {
    GXSprite* sprite = GXSprite::spriteWithFile("a.png");
    // The disabled picture is found by name: a.png with _d becomes a_d.png. Enabling goes back to
    // a.png, and both swaps are complete when setEnabled returns.
    sprite->setDisabledSpriteSuffix("_d", "");
    sprite->setEnabled(false, false);
    EXPECT_FALSE(sprite->isEnabled());
    EXPECT_EQ(sprite->getTexture(), cached("a_d.png"));
    sprite->setEnabled(true, false);
    EXPECT_EQ(sprite->getTexture(), cached("a.png"));

    GXSprite* plain = GXSprite::spriteWithFile("a.png");
    plain->setEnabled(false, false);
    EXPECT_EQ(plain->getTexture(), cached("a.png")) << "without a disabled suffix the picture stays";
}

TEST_F(GXSpriteTextureTest, FrameModeLoadsAndVariesThroughTheFrameCache) {
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    // The names f.png and f_s.png are keys in the frame cache here. Each frame lies on a different
    // texture, a.png or b.png, so the texture on the sprite tells which frame was taken.
    frames->addSpriteFrame(eng::SpriteFrame::createWithTexture(
                               eng::TextureCache::getInstance()->addImage("a.png"), eng::Rect(0, 0, 8, 8)),
                           "f.png");
    frames->addSpriteFrame(eng::SpriteFrame::createWithTexture(
                               eng::TextureCache::getInstance()->addImage("b.png"), eng::Rect(0, 0, 6, 6)),
                           "f_s.png");
    GXSprite* sprite = GXSprite::createWithSpriteFrameName("f.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setColor(eng::Color3B(1, 2, 3));
    sprite->unloadSpriteTexture();
    EXPECT_EQ(sprite->getTexture(), cached(GXSprite::kLazyPicture));
    sprite->loadSpriteTexture(true);  // frames need no background load
    EXPECT_EQ(sprite->getTexture(), cached("a.png"));
    EXPECT_EQ(sprite->getColor(), eng::Color3B(1, 2, 3));
    EXPECT_EQ(eng::TextureCache::getInstance()->getPendingAsyncCount(), 0u);

    // The suffix rule for files applies to frame names too: f.png becomes f_s.png, whose frame
    // brings the texture of b.png and its 6 x 6 size.
    sprite->loadSpriteTextureAddSuffix("_s", "", false);
    EXPECT_EQ(sprite->getSpriteFileName(), "f_s.png");
    EXPECT_EQ(sprite->getTexture(), cached("b.png"));
    EXPECT_EQ(sprite->getContentSize(), eng::Size(6, 6));
}

}  // namespace
