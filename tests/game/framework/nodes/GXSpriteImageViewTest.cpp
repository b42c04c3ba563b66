/*
 * Checks a sprite whose picture is drawn by a scale-9 sprite held in its protected node, so that
 * size, blend, grey and load state set on the view have to be passed on to that inner sprite. Each
 * test changes the view and then looks at the inner sprite, at rendered pixels or at both. The
 * inner sprite is fetched again after a load or unload, because its texture and size are expected
 * to differ by then.
 */
#include <gtest/gtest.h>

#include "engine/base/RefPtr.h"
#include "engine/render/TextureCache.h"
#include "game/framework/nodes/GXSpriteImageView.h"
#include "tests/game/framework/nodes/NodeTestFiles.h"

namespace {

using testing_support::colorNear;
using testing_support::pixelAt;

using GXSpriteImageViewTest = NodeFilesTest;

TEST_F(GXSpriteImageViewTest, TakesThePictureSizeAndDrawsItThroughTheScale9Sprite) {
    GXSpriteImageView* view = GXSpriteImageView::create("btn/play.png", true);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getContentSize(), eng::Size(20, 10));
    EXPECT_EQ(view->getSpriteFileName(), "btn/play.png");
    ASSERT_NE(view->getScale9Sprite(), nullptr);
    EXPECT_EQ(view->getScale9Sprite()->getParent(), view->getProtectedNode());
    // The picture hangs under the protected node, so code that walks the view's children does not
    // meet it.
    EXPECT_EQ(view->getChildrenCount(), 0u);

    view->setPosition(16, 16);
    // The 20 x 10 picture is centred on (16, 16), so it covers 6 to 26 across and 11 to 21 along
    // the other axis. Row 4 lies outside it and shows the black background.
    eng::RefPtr<eng::Image> image = renderNode(view, 32, 32);
    EXPECT_TRUE(colorNear(pixelAt(*image, 16, 16), {255, 0, 255, 255}));
    EXPECT_TRUE(colorNear(pixelAt(*image, 16, 4), {0, 0, 0, 255})) << "outside the 20 x 10 picture";

    EXPECT_EQ(GXSpriteImageView::create("missing.png", true), nullptr);
}

struct KeptSizeCase {
    bool scale9;
    eng::Size scale9Size;  // content size of the scale-9 sprite
    eng::Vec2 scale9Scale;
};

TEST_F(GXSpriteImageViewTest, KeptContentSizeSurvivesRequestsAndLoads) {
    const KeptSizeCase kCases[] = {
        {false, eng::Size(20, 10), eng::Vec2(10.0f, 8.0f)},  // stretched: 200/20, 80/10
        {true, eng::Size(200, 80), eng::Vec2(1.0f, 1.0f)},   // sliced to the size
    };
    for (const KeptSizeCase& c : kCases) {
        SCOPED_TRACE(c.scale9 ? "scale-9 on" : "scale-9 off");
        GXSpriteImageView* view = GXSpriteImageView::create("btn/play.png", true);
        view->setScale9Enabled(c.scale9);
        view->keepContentSize(true);
        view->setContentSize(eng::Size(200, 80));
        // The first size requested after keepContentSize(true) becomes the kept one. This second
        // request must be ignored, so the view stays at 200 x 80.
        view->setContentSize(eng::Size(50, 50));
        EXPECT_EQ(view->getContentSize(), eng::Size(200, 80));
        view->loadSpriteTexture("btn/play_s.png", false, true);
        EXPECT_EQ(view->getSpriteFileName(), "btn/play_s.png");
        EXPECT_EQ(view->getContentSize(), eng::Size(200, 80));
        eng::Scale9Sprite* picture = view->getScale9Sprite();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->getTexture(), cached("btn/play_s.png"));
        // The new picture is 22 x 10. With scale-9 off the inner sprite keeps that size and is
        // stretched by 200 / 22 across and 80 / 10 = 8 up; with it on, the inner sprite itself
        // becomes 200 x 80 and its scale stays 1.
        eng::Size expected = c.scale9 ? c.scale9Size : eng::Size(22, 10);
        eng::Vec2 scale = c.scale9 ? c.scale9Scale : eng::Vec2(200.0f / 22.0f, 8.0f);
        EXPECT_EQ(picture->getContentSize(), expected);
        EXPECT_FLOAT_EQ(picture->getScaleX(), scale.x);
        EXPECT_FLOAT_EQ(picture->getScaleY(), scale.y);

        view->unloadSpriteTexture();  // shows the placeholder at its own size for a while
        // The placeholder's own size must not replace the kept size, or the view would come back
        // from this load at the wrong size.
        view->loadSpriteTexture(false);
        EXPECT_EQ(view->getContentSize(), eng::Size(200, 80));
    }
}

TEST_F(GXSpriteImageViewTest, WithoutKeepingTheSizeFollowsRequestsAndPictures) {
    GXSpriteImageView* view = GXSpriteImageView::create("btn/play.png", true);
    view->setContentSize(eng::Size(40, 40));
    EXPECT_EQ(view->getContentSize(), eng::Size(40, 40));
    // 40 requested over a picture width of 20 gives a stretch of 2. The load that follows drops
    // the request, and the view takes the 8 x 8 of a.png.
    EXPECT_FLOAT_EQ(view->getScale9Sprite()->getScaleX(), 2.0f);
    view->loadSpriteTexture("a.png", false, true);
    EXPECT_EQ(view->getContentSize(), eng::Size(8, 8));
}

TEST_F(GXSpriteImageViewTest, UnloadShowsThePlaceholderAndLoadBringsThePictureBack) {
    GXSpriteImageView* view = GXSpriteImageView::create("a.png", true);
    view->unloadSpriteTexture();
    EXPECT_FALSE(view->isSpriteLoaded());
    EXPECT_EQ(view->getScale9Sprite()->getTexture(), cached(GXSprite::kLazyPicture));
    EXPECT_EQ(view->getContentSize(), eng::Size(2, 2));
    view->loadSpriteTexture(true);  // always synchronous
    EXPECT_TRUE(view->isSpriteLoaded());
    EXPECT_EQ(view->getScale9Sprite()->getTexture(), cached("a.png"));
    EXPECT_EQ(eng::TextureCache::getInstance()->getPendingAsyncCount(), 0u);
}

TEST_F(GXSpriteImageViewTest, GreyAndBlendReachTheScale9Sprite) {
    GXSpriteImageView* view = GXSpriteImageView::create("a.png", true);
    ASSERT_NE(view, nullptr);
    view->setPosition(16, 16);
    view->setBlendFunc(eng::BlendFunc::ADDITIVE);
    EXPECT_EQ(view->getScale9Sprite()->getBlendFunc(), eng::BlendFunc::ADDITIVE);
    view->setGrayEnabled(true, false);
    eng::RefPtr<eng::Image> grey = renderNode(view, 32, 32);
    // Red has a luminance of 0.299 x 255 = 76, and the green a_s.png below gives 0.587 x 255 =
    // 150. Additive blending adds to a black background, so it leaves these values as they are.
    EXPECT_TRUE(colorNear(pixelAt(*grey, 16, 16), {76, 76, 76, 255}));

    view->loadSpriteTexture("a_s.png", false, true);  // a new scale-9 sprite stays grey
    eng::RefPtr<eng::Image> stillGrey = renderNode(view, 32, 32);
    EXPECT_TRUE(colorNear(pixelAt(*stillGrey, 16, 16), {150, 150, 150, 255}));
    EXPECT_EQ(view->getScale9Sprite()->getBlendFunc(), eng::BlendFunc::ADDITIVE);

    view->setGrayEnabled(false, false);
    eng::RefPtr<eng::Image> colour = renderNode(view, 32, 32);
    EXPECT_TRUE(colorNear(pixelAt(*colour, 16, 16), {0, 255, 0, 255}));

    // Through the engine sprite, as code holding any sprite calls it, it reaches the picture too.
    static_cast<eng::Sprite*>(view)->setBlendFunc(eng::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_EQ(view->getScale9Sprite()->getBlendFunc(), eng::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    // The two blend modes alternate from check to check, so a call that did not reach the inner
    // sprite would leave the previous mode there and fail.
    static_cast<GXSprite*>(view)->setBlendFunc(eng::BlendFunc::ADDITIVE);
    EXPECT_EQ(view->getScale9Sprite()->getBlendFunc(), eng::BlendFunc::ADDITIVE);
}

TEST_F(GXSpriteImageViewTest, CloneKeepsSizeInsetsAndLoadState) {
    GXSpriteImageView* view = GXSpriteImageView::create("btn/play.png", true);
    view->setCapInsets(eng::Rect(2, 2, 4, 4));
    view->setScale9Enabled(true);
    view->keepContentSize(true);
    view->setContentSize(eng::Size(60, 30));
    view->setColor(eng::Color3B(5, 6, 7));

    // The cast gives null for a plain GXSprite, so the assertion below also proves that clone
    // makes an object of the view's own type.
    auto* copy = dynamic_cast<GXSpriteImageView*>(view->clone(false, false));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getContentSize(), eng::Size(60, 30));
    EXPECT_EQ(copy->getKeptContentSize(), eng::Size(60, 30));
    EXPECT_TRUE(copy->isKeepContentSize());
    EXPECT_TRUE(copy->isScale9Enabled());
    EXPECT_EQ(copy->getCapInsets(), eng::Rect(2, 2, 4, 4));
    EXPECT_EQ(copy->getColor(), eng::Color3B(5, 6, 7));
    EXPECT_EQ(copy->getScale9Sprite()->getContentSize(), eng::Size(60, 30));

    // A copy of an unloaded view must carry the file name and the kept size without loading. Only
    // its own load brings the picture back, and then at 60 x 30 instead of the file's 20 x 10.
    view->unloadSpriteTexture();
    auto* lazyCopy = dynamic_cast<GXSpriteImageView*>(view->clone(false, false));
    ASSERT_NE(lazyCopy, nullptr);
    EXPECT_FALSE(lazyCopy->isSpriteLoaded());
    EXPECT_EQ(lazyCopy->getSpriteFileName(), "btn/play.png");
    lazyCopy->loadSpriteTexture(false);
    EXPECT_EQ(lazyCopy->getContentSize(), eng::Size(60, 30));
}

}  // namespace
