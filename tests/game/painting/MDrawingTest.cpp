/*
 * Checks how finger strokes on a face layout turn into make-up, or into washing and erasing.
 * Touches draw a mask on a canvas; throttled ticks combine that mask with the tool's picture into
 * a preview, or use it to erase layers, and lifting the finger merges the preview into the chosen
 * layer and empties mask and preview. A tool is therefore chosen before the touch begins, and
 * frames must pass between touches for ticks to run. Make-up layers live in globals per model and
 * outlast the scene, so the fixture clears them around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/events/Touch.h"
#include "engine/render/RenderTexture.h"
#include "game/framework/layout/GXLayerJson.h"
#include "game/painting/GXCanvas.h"
#include "game/painting/GXPen.h"
#include "game/painting/MDrawing.h"
#include "game/scenes/base/MUtils.h"
#include "tests/game/painting/PaintFixture.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/LogCapture.h"

using eng::Vec2;

namespace {

// The test faces: 260 x 300 layouts whose paintable rectangle spans (10, 10) to (250, 290).
constexpr const char* kMakeupFace = "painting/face_makeup.json";
constexpr const char* kSpaFace = "painting/face_spa.json";
// Layers cover the paintable rectangle, not the whole layout, so this corner is subtracted from a
// layout point to find its place in a layer.
const Vec2 kRectOrigin(10, 10);

class MDrawingTest : public paint_test::PaintTest {
protected:
    // The globals may still hold layers from an earlier test in the same process, so they are
    // cleared before the first layout is loaded. Model 1 is then selected, because the model
    // decides which global a make-up scene uses.
    void SetUp() override {
        PaintTest::SetUp();
        forgetMakeup();
        MUtils::setModelID(1);
    }
    // The layers are released before the base fixture is taken down, not after, since the globals
    // would otherwise keep render textures past its end.
    void TearDown() override {
        forgetMakeup();
        PaintTest::TearDown();
    }
    static void forgetMakeup() {
        for (MMakeupLayers* layers : {&g_model001MakeupData, &g_model002MakeupData, &g_model003MakeupData,
                                      &g_model004MakeupData})
            layers->clear();
    }

    // Gives null when the layout cannot be created, and nothing is added to the scene then.
    // Callers compare pixels in layout points, which works because the layout is added without
    // moving it.
    GXLayerJson* loadFace(const char* file = kMakeupFace) {
        GXLayerJson* layout = GXLayerJson::create(file);
        if (layout) m_scene->addChild(layout);
        return layout;
    }
    // Creation can be refused, for instance for a layout without a paintable rectangle, so null is
    // passed on for the test to check.
    MDrawing* drawingOn(GXLayerJson* layout, SceneType type) {
        MDrawing* drawing = MDrawing::create(layout, type);
        if (drawing) m_scene->addChild(drawing);
        return drawing;
    }
    // Picks a tool as the scenes do: the mask pen at `size`, the layer's own picture.
    static void useTool(MDrawing* drawing, RenderType type, float size) {
        // The previous tool's data goes first, so that nothing it set mixes with the new pen,
        // picture and layer type. For a type without a picture the clone is null and is handed on
        // as it is.
        drawing->clearRenderData();
        drawing->setCanvasPen("pen/solid_32.png", Vec2::ZERO, size);
        drawing->setCurSpriteImage(drawing->getSpriteCloneByRenderType(type));
        drawing->setCurRenderType(type);
    }
    // A finger down at the first point, through the others a frame apart, up at the last.
    void paint(MDrawing* drawing, const std::vector<Vec2>& points) {
        // There must be at least one point, as front() on an empty vector is undefined. With a
        // single point the loop is skipped and the result is a tap lasting one frame. The RefPtr
        // keeps the touch alive over the frames in between.
        eng::RefPtr<eng::Touch> touch(eng::Touch::create(1, points.front()));
        drawing->doCanvasTouchBegan(touch.get());
        for (size_t i = 1; i < points.size(); ++i) {
            frame();
            touch->moveTo(points[i]);
            drawing->doCanvasTouchMoved(touch.get());
        }
        frame();
        drawing->doCanvasTouchEnded(touch.get());
    }
    eng::RefPtr<eng::Image> face(GXLayerJson* layout) {
        return renderNode(layout, 260, 300, eng::Color4F(0, 0, 0, 0));
    }
    // A layer's pixel at a layout point.
    static eng::Color4B layerAt(eng::RenderTexture* layer, const Vec2& p) {
        eng::RefPtr<eng::Image> image = layer->newImage();
        // Layout y grows upwards and image rows grow downwards. On a layer 280 high, (90, 184)
        // becomes column 90 - 10 = 80 and row 280 - 1 - (184 - 10) = 105.
        return testing_support::pixelAt(*image, int(p.x - kRectOrigin.x), image->getHeight() - 1 - int(p.y - kRectOrigin.y));
    }
    static bool isEmpty(eng::RenderTexture* render) {
        eng::RefPtr<eng::Image> image = render->newImage();
        // Pixels are four bytes with alpha last, so starting at 3 and stepping by 4 looks at alpha
        // alone; one non-zero value is enough to end the search.
        for (size_t i = 3; i < image->getDataLen(); i += 4)
            if (image->getData()[i]) return false;
        return true;
    }
};

TEST_F(MDrawingTest, EyebrowAndBlusherArePaintedThroughTheFingersMaskOntoTheFace) {
    GXLayerJson* layout = loadFace();
    ASSERT_NE(layout, nullptr);
    MDrawing* drawing = drawingOn(layout, SceneMakeup);
    ASSERT_NE(drawing, nullptr);
    EXPECT_EQ(drawing->getDrawRect(), eng::Rect(10, 10, 240, 280));
    eng::RenderTexture* brows = drawing->getRender(RenderEyeBrow);
    eng::RenderTexture* blusher = drawing->getRender(RenderBlusher);
    ASSERT_TRUE(brows && blusher);
    EXPECT_FALSE(layout->getSubNode("blusher")->isVisible()) << "the layer takes the placeholder's place";
    EXPECT_EQ(blusher->getLocalZOrder(), layout->getSubNode("blusher")->getLocalZOrder());
    EXPECT_EQ(blusher->getParent(), layout->getSubNode("blusher")->getParent());
    const eng::Color4B natural(130, 90, 60, 255);
    EXPECT_TRUE(testing_support::colorNear(layerAt(brows, Vec2(90, 184)), natural, 24)) << "the natural eyebrow";

    // The new style over the left brow only, blusher on the right cheek only.
    useTool(drawing, RenderEyeBrow, 1.0f);
    // The stroke runs along y = 188 from x = 58 to 122, over the left brow; the right brow near x
    // = 170 is outside it and serves as the untouched comparison.
    paint(drawing, along(Vec2(58, 188), Vec2(122, 188), 6));
    useTool(drawing, RenderBlusher, 1.5f);
    paint(drawing, along(Vec2(170, 108), Vec2(206, 108), 6));

    EXPECT_TRUE(testing_support::colorNear(layerAt(brows, Vec2(90, 191)), eng::Color4B(70, 40, 30, 255), 6))
        << "the new eyebrow shows under the brush";
    // The new brow sits a little higher than the old one. Where the new picture is transparent the
    // mask must still remove the old brow, or both would show at once.
    EXPECT_EQ(layerAt(brows, Vec2(90, 183)).a, 0) << "the old eyebrow is gone where the brush passed";
    EXPECT_TRUE(testing_support::colorNear(layerAt(brows, Vec2(170, 184)), natural, 24)) << "the other brow stays";
    EXPECT_GT(layerAt(blusher, Vec2(188, 108)).a, 150);
    EXPECT_EQ(layerAt(blusher, Vec2(72, 108)).a, 0) << "blusher only where the finger went";
    EXPECT_TRUE(testing_support::matchesGolden(*face(layout), "drawing_makeup_blusher_eyebrow"));
}

TEST_F(MDrawingTest, AWashErasesTheSootAndAFingerRestingThereKeepsWashing) {
    GXLayerJson* layout = loadFace(kSpaFace);
    MDrawing* drawing = drawingOn(layout, SceneSpa);
    ASSERT_NE(drawing, nullptr);
    eng::RenderTexture* soot = drawing->getRender(RenderSoot);
    ASSERT_NE(soot, nullptr);
    // The second smudge is about 63 points from the nearest end of the stroke at (130, 220). It
    // tells the wide wash of a resting finger apart from the brush itself.
    const Vec2 onStroke(90, 220), aside(150, 160);  // two smudges of soot
    const int sootBefore = layerAt(soot, onStroke).a;
    ASSERT_GT(sootBefore, 100) << "the face starts dirty";
    const int asideBefore = layerAt(soot, aside).a;

    drawing->clearRenderData();
    drawing->setCanvasPen("pen/solid_32.png", Vec2::ZERO, 1.2f);
    // RenderNone in the second place means one layer to erase. No picture or layer type is chosen,
    // since a wash takes paint away and adds none.
    drawing->setBeClearedRender(RenderSoot, RenderNone);
    drawing->setWashModeEnable(true);
    eng::RefPtr<eng::Touch> touch(eng::Touch::create(1, Vec2(50, 220)));
    drawing->doCanvasTouchBegan(touch.get());
    for (const Vec2& p : along(Vec2(50, 220), Vec2(130, 220), 10)) {
        frame();
        touch->moveTo(p);
        drawing->doCanvasTouchMoved(touch.get());
    }
    frames(3);
    EXPECT_LT(layerAt(soot, onStroke).a, 10) << "washed under the brush";
    // Read again after the stroke, so that the following drop of more than 20 is credited to the
    // resting finger and not to anything the stroke did.
    const int asideAfterStroke = layerAt(soot, aside).a;
    frames(27);  // the finger resting for a while: two wide soft washes
    EXPECT_LT(layerAt(soot, aside).a, asideAfterStroke - 20) << "the resting finger keeps washing";
    drawing->doCanvasTouchEnded(touch.get());
    // Lifting the finger leaves wash mode without a further call; a scene that wants to wash again
    // has to switch it on for the next stroke.
    EXPECT_FALSE(drawing->isWashMode());
    EXPECT_GT(asideBefore, layerAt(soot, aside).a);
    EXPECT_TRUE(testing_support::matchesGolden(*face(layout), "drawing_spa_wash_soot"));
    const int settled = layerAt(soot, aside).a;
    frames(30);
    EXPECT_EQ(layerAt(soot, aside).a, settled) << "no washing once the finger is up";
}

TEST_F(MDrawingTest, WithTwoLayersToEraseEachTickErasesOnlyOneOfThemInTurn) {
    GXLayerJson* layout = loadFace(kSpaFace);
    MDrawing* drawing = drawingOn(layout, SceneSpa);
    eng::RenderTexture* soot = drawing->getRender(RenderSoot);
    eng::RenderTexture* mask = drawing->getRender(RenderMask);
    // The forehead must carry both layers at the tested spot before erasing starts. The mask is
    // painted as an ordinary tool stroke, while the soot comes with the layout; the two assertions
    // below confirm both are there.
    useTool(drawing, RenderMask, 3.0f);  // a face mask over the forehead first
    paint(drawing, along(Vec2(50, 220), Vec2(200, 220), 10));
    const Vec2 spot(90, 220);
    ASSERT_GT(layerAt(mask, spot).a, 100);
    ASSERT_GT(layerAt(soot, spot).a, 100);

    drawing->clearRenderData();
    drawing->setCanvasPen("pen/solid_32.png", Vec2::ZERO, 1.0f);
    drawing->setBeClearedRender(RenderSoot, RenderMask);
    // The touch stays at one spot, so all the erasing here comes from ticks and none from
    // movement.
    eng::RefPtr<eng::Touch> touch(eng::Touch::create(1, spot));
    drawing->doCanvasTouchBegan(touch.get());
    std::vector<std::string> erased;  // which layer each tick cleared at the spot
    bool sootThere = true, maskThere = true;
    // The loop ends as soon as both layers are clear at the spot, or after 30 frames, so a layer
    // that never clears fails the count at the end instead of hanging the test.
    for (int i = 0; i < 30 && (sootThere || maskThere); ++i) {
        frame();
        // Alpha of 20 or less counts as erased, leaving room for faint remains. A tick takes
        // several frames, so looking after each frame can catch the moment when one layer is gone
        // and the other still stands.
        const bool sootNow = layerAt(soot, spot).a > 20, maskNow = layerAt(mask, spot).a > 20;
        ASSERT_FALSE(sootThere && maskThere && !sootNow && !maskNow) << "one tick erased both";
        // A layer is recorded on the frame it changes from present to gone, so it enters the list
        // once. Which of the two goes first is left open; the count of 2 says that both had their
        // turn.
        if (sootThere && !sootNow) erased.push_back("soot");
        if (maskThere && !maskNow) erased.push_back("mask");
        sootThere = sootNow;
        maskThere = maskNow;
    }
    drawing->doCanvasTouchEnded(touch.get());
    EXPECT_EQ(erased.size(), 2u);
}

TEST_F(MDrawingTest, LiftingTheFingerMergesThePreviewAndStartsTheNextStrokeEmpty) {
    GXLayerJson* layout = loadFace();
    MDrawing* drawing = drawingOn(layout, SceneMakeup);
    useTool(drawing, RenderBlusher, 1.5f);
    eng::RefPtr<eng::Touch> touch(eng::Touch::create(1, Vec2(170, 108)));
    drawing->doCanvasTouchBegan(touch.get());
    frame();
    EXPECT_FALSE(isEmpty(drawing->getEffectRender())) << "the preview shows while the finger is down";
    // The layer itself stays untouched until the finger is lifted, which is what makes the effect
    // texture a preview.
    EXPECT_TRUE(isEmpty(drawing->getRender(RenderBlusher)));
    // Moved and lifted before the next throttled tick: the whole stroke still lands.
    touch->moveTo(Vec2(206, 108));
    // No frame runs between this move and the lift, so no tick can compose it. The lift has to
    // bring the preview up to date before merging, or the end of the stroke near x = 205 would be
    // lost.
    drawing->doCanvasTouchMoved(touch.get());
    drawing->doCanvasTouchEnded(touch.get());
    EXPECT_GT(layerAt(drawing->getRender(RenderBlusher), Vec2(205, 108)).a, 60);
    EXPECT_TRUE(isEmpty(drawing->getEffectRender()));
    // The mask is emptied along with the preview; left in place, it would make the next stroke
    // paint this one's area again.
    EXPECT_TRUE(isEmpty(drawing->getCanvas()->getRender()));
    EXPECT_FALSE(drawing->isPainting());

    // The comparison works because the blusher is translucent here: at alpha 255 a second coat
    // could not raise the value. The merge must blend onto the layer, not replace it.
    const int firstCoat = layerAt(drawing->getRender(RenderBlusher), Vec2(188, 108)).a;
    useTool(drawing, RenderBlusher, 1.5f);
    paint(drawing, along(Vec2(170, 108), Vec2(206, 108), 6));
    EXPECT_GT(layerAt(drawing->getRender(RenderBlusher), Vec2(188, 108)).a, firstCoat)
        << "a second coat of blusher lies on the first";
}

TEST_F(MDrawingTest, ThePaintedPictureIsTheSpriteImageCutOutByTheWholeStroke) {
    GXLayerJson* layout = loadFace();
    MDrawing* drawing = drawingOn(layout, SceneMakeup);
    eng::RenderTexture* blusher = drawing->getRender(RenderBlusher);
    useTool(drawing, RenderBlusher, 30.0f);  // one stamp, opaque over the whole face: the picture itself
    paint(drawing, {Vec2(130, 150)});
    // With an opaque mask over the whole face the layer equals the tool's picture times 1, so this
    // copy is the reference for the pens below.
    eng::RefPtr<eng::Image> picture = blusher->newImage();
    // The preview is composed a piece at a time, where the mask changed; whatever the stamps' sizes
    // and turns, the pieces must add up to the picture cut out by the whole mask.
    struct Pen {
        const char* name;
        float minSize, maxSize;
        int randomTurn;
        bool autoRotate;
    } pens[] = {{"plain", 1.5f, 1.5f, 0, false},
                {"random sizes and turns", 0.3f, 4.0f, 45, false},
                {"turning along the stroke", 2.0f, 2.0f, 0, true}};
    for (const Pen& p : pens) {
        SCOPED_TRACE(p.name);
        // Each pen must start on an empty blusher layer: paint from the previous round would add
        // to the new stroke and break the comparison with a single mask.
        drawing->resetMakeup();
        useTool(drawing, RenderBlusher, p.maxSize);
        // The pen is fetched after useTool(), which sets the canvas pen anew each round; settings
        // made on an earlier pen would not reach this stroke.
        GXPen* pen = drawing->getCanvas()->getPen();
        pen->setRandomPenSize(p.minSize, p.maxSize);
        pen->setRandomPenRotate(p.randomTurn > 0, p.randomTurn);
        pen->setPenAutoRotate(p.autoRotate);
        eng::RefPtr<eng::Touch> touch(eng::Touch::create(1, Vec2(40, 110)));
        drawing->doCanvasTouchBegan(touch.get());
        for (int i = 1; i < 24; ++i) {
            frame();
            // The 23 moves follow a sine from x = 48 to x = 224, swinging up to 40 points about y
            // = 110. The curve keeps changing direction, so the changed areas of successive ticks
            // overlap in different ways.
            touch->moveTo(Vec2(40.0f + 8.0f * float(i), 110.0f + 40.0f * std::sin(float(i) / 3.0f)));
            drawing->doCanvasTouchMoved(touch.get());
        }
        frame();
        // The mask has to be copied before the lift, because the lift empties the canvas.
        eng::RefPtr<eng::Image> mask = drawing->getCanvas()->getRender()->newImage();
        drawing->doCanvasTouchEnded(touch.get());
        eng::RefPtr<eng::Image> painted = blusher->newImage();
        ASSERT_EQ(painted->getDataLen(), picture->getDataLen());
        int wrong = 0;
        for (size_t i = 0; i < painted->getDataLen(); i += 4) {
            const int alpha = mask->getData()[i + 3];
            for (size_t c = 0; c < 4; ++c) {
                // Colours are premultiplied, so all four channels scale by the mask alpha; adding
                // 127 rounds to nearest. For 200 under alpha 128: (25600 + 127) / 255 = 100. A
                // difference of up to 2 allows for rounding when pieces are composed.
                const int expected = (picture->getData()[i + c] * alpha + 127) / 255;
                if (std::abs(painted->getData()[i + c] - expected) > 2) {
                    // One bad channel settles the pixel, so wrong counts pixels and not channels.
                    ++wrong;
                    break;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << "pixels where the layer is not the picture times the mask";
    }
}

TEST_F(MDrawingTest, CompositingIsThrottledToAboutEightTimesASecond) {
    GXLayerJson* layout = loadFace();
    MDrawing* drawing = drawingOn(layout, SceneMakeup);
    useTool(drawing, RenderBlusher, 1.5f);
    struct Case {
        double frameTime;
        int minFrames, maxFrames;  // frames until a move shows in the preview
    } cases[] = {{1.0 / 60.0, 6, 8}, {1.0 / 30.0, 15, 17}};  // ~117 ms, and 533 ms when frames are slow
    // The wait grows by more than the frame time does: about 7 frames at 60 per second but 16 at
    // 30, so slow devices compose less often. The limits leave one frame either way.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameTime);
        eng::RefPtr<eng::Touch> touch(eng::Touch::create(1, Vec2(60, 108)));
        drawing->doCanvasTouchBegan(touch.get());
        // The touch-down already shows after a frame, as the merge test relies on, so the move
        // that follows has to wait for a later tick.
        frame(c.frameTime);
        frame(c.frameTime);
        touch->moveTo(Vec2(200, 108));
        drawing->doCanvasTouchMoved(touch.get());
        int frames = 0;
        // The cap of 40 is above both upper limits, so a move that never shows fails the check
        // below and does not loop for ever.
        while (layerAt(drawing->getEffectRender(), Vec2(200, 108)).a == 0 && frames < 40) {
            frame(c.frameTime);
            ++frames;
        }
        EXPECT_GE(frames, c.minFrames);
        EXPECT_LE(frames, c.maxFrames);
        drawing->doCanvasTouchEnded(touch.get());
        useTool(drawing, RenderBlusher, 1.5f);
    }
}

TEST_F(MDrawingTest, AModelKeepsHerMakeupWhenTheSceneComesBackAndResetBringsBackHerOwnEyebrows) {
    // Holding a reference also keeps the texture's address from being reused, so comparing
    // pointers later really tells the same layer from a new one.
    eng::RefPtr<eng::RenderTexture> firstBlusher;
    eng::RefPtr<eng::Image> naturalBrows;
    {
        GXLayerJson* layout = loadFace();
        MDrawing* drawing = drawingOn(layout, SceneMakeup);
        naturalBrows = drawing->getRender(RenderEyeBrow)->newImage();
        useTool(drawing, RenderBlusher, 1.5f);
        paint(drawing, along(Vec2(170, 108), Vec2(206, 108), 6));
        useTool(drawing, RenderEyeBrow, 1.0f);
        paint(drawing, along(Vec2(58, 188), Vec2(122, 188), 6));
        firstBlusher = drawing->getRender(RenderBlusher);
        drawing->removeFromParent();
        layout->removeFromParent();
    }
    frame();
    // Model 1 returns to her own layers, model 2 gets new ones, and the third visit shows that
    // model 2's stay did not disturb model 1's.
    struct Visit {
        int model;
        bool sameLayers;
    } visits[] = {{1, true}, {2, false}, {1, true}};
    for (const Visit& v : visits) {
        SCOPED_TRACE(v.model);
        MUtils::setModelID(v.model);
        GXLayerJson* layout = loadFace();
        MDrawing* drawing = drawingOn(layout, SceneMakeup);
        eng::RenderTexture* blusher = drawing->getRender(RenderBlusher);
        EXPECT_EQ(blusher == firstBlusher.get(), v.sameLayers);
        EXPECT_EQ(layerAt(blusher, Vec2(188, 108)).a > 100, v.sameLayers);
        // A layer kept from an earlier scene must be moved under the new layout's node, and the
        // new placeholder hidden again, or the make-up would exist without being seen.
        EXPECT_EQ(blusher->getParent(), layout->getSubNode("blusher")->getParent());
        EXPECT_FALSE(layout->getSubNode("blusher")->isVisible());
        // Comparing addresses picks out the last visit, since model 1 comes up twice; this needs v
        // to be a reference, not a copy. Resetting any earlier would wipe the make-up that the
        // last visit expects to find.
        if (v.model == 1 && &v == &visits[2]) {
            drawing->resetMakeup();
            EXPECT_TRUE(isEmpty(blusher));
            EXPECT_EQ(differingPixels(*drawing->getRender(RenderEyeBrow)->newImage(), *naturalBrows), 0)
                << "reset gives back the natural eyebrow";
        }
        drawing->removeFromParent();
        layout->removeFromParent();
        frame();
    }
}

TEST_F(MDrawingTest, MissingNodesToolsAndTouchesLeaveNoTrace) {
    testing_support::LogCapture log;
    GXLayerJson* badge = GXLayerJson::create("showcase/layout/badge.json");
    ASSERT_NE(badge, nullptr);
    // The badge layout has neither rectangle, so creation fails for all four scenes. The log shows
    // that the name asked for depends on the scene: faceRect or salad.
    for (SceneType type : {SceneSpa, SceneHair, SceneMakeup, SceneSandwich}) EXPECT_EQ(MDrawing::create(badge, type), nullptr);
    EXPECT_TRUE(log.contains("D/GXUtils: MDrawing: the layout has no paintable rectangle faceRect"));
    EXPECT_TRUE(log.contains("D/GXUtils: MDrawing: the layout has no paintable rectangle salad"));
    EXPECT_EQ(MDrawing::create(nullptr, SceneSpa), nullptr);

    GXLayerJson* layout = loadFace();
    // A missing placeholder costs one layer, not the whole drawing: creation still succeeds, the
    // lip layer is null and the blusher keeps working.
    layout->removeSubNode("lip_001", true);
    MDrawing* drawing = drawingOn(layout, SceneMakeup);
    ASSERT_NE(drawing, nullptr);
    EXPECT_TRUE(log.contains("D/GXUtils: MDrawing: the layout has no placeholder lip_001"));
    EXPECT_EQ(drawing->getRender(RenderLip), nullptr);
    EXPECT_EQ(drawing->getRender(RenderSoot), nullptr) << "not a make-up layer";
    for (RenderType none : {RenderNone, RenderSoot, RenderType(5), RenderLip})
        EXPECT_EQ(drawing->getSpriteCloneByRenderType(none), nullptr);
    EXPECT_NE(drawing->getSpriteCloneByRenderType(RenderBlusher), nullptr);

    useTool(drawing, RenderLip, 1.0f);  // no layer for the tool: the stroke leaves nothing behind
    // useTool() leaves no picture for the lip, so one is supplied here. The stroke then fails for
    // the missing layer alone, and both mask and preview must still be emptied.
    drawing->setCurSpriteImage(drawing->getSpriteCloneByRenderType(RenderBlusher));
    paint(drawing, along(Vec2(100, 70), Vec2(160, 70), 6));
    EXPECT_TRUE(isEmpty(drawing->getCanvas()->getRender()));
    EXPECT_TRUE(isEmpty(drawing->getEffectRender())) << "nor in the preview";
    drawing->setCurRenderType(RenderBlusher);  // a layer but no picture
    // The opposite case: the layer exists but there is no picture to cut out, so nothing may reach
    // the blusher.
    drawing->setCurSpriteImage(nullptr);
    drawing->setCanvasPen("pen/solid_32.png", Vec2::ZERO, 1.0f);
    paint(drawing, along(Vec2(170, 108), Vec2(206, 108), 6));
    EXPECT_TRUE(isEmpty(drawing->getRender(RenderBlusher)));
    // Null touches are ignored at each stage, and a null begin must not leave the drawing in its
    // painting state.
    drawing->doCanvasTouchBegan(nullptr);
    drawing->doCanvasTouchMoved(nullptr);
    drawing->doCanvasTouchEnded(nullptr);
    EXPECT_FALSE(drawing->isPainting());
}

TEST_F(MDrawingTest, TheOffsetFollowsTheLayoutsScaleAndEffectiveDrawingCanWait) {
    GXLayerJson* layout = loadFace();
    layout->setScale(2.0f);
    MDrawing* drawing = drawingOn(layout, SceneMakeup);
    drawing->setDrawingOffset(Vec2(40, -20));
    // Offsets are given in world points and divided by the layout's scale: (40, -20) / 2 = (20,
    // -10). The canvas receives the converted value, so the finger and the paint keep the same
    // distance on screen.
    EXPECT_EQ(drawing->getDrawingOffset(), Vec2(20, -10));
    EXPECT_EQ(drawing->getCanvas()->getTouchDrawOffset(), Vec2(20, -10));
    drawing->setEffectiveDrawing(true, 0.5f);
    // Twenty frames fall short of the half-second delay and forty go past it. Switching off with a
    // delay of 0 takes effect at once, without a frame in between.
    frames(20);
    EXPECT_FALSE(drawing->isEffectiveDrawing());
    frames(20);
    EXPECT_TRUE(drawing->isEffectiveDrawing());
    drawing->setEffectiveDrawing(false, 0.0f);
    EXPECT_FALSE(drawing->isEffectiveDrawing());
}

}  // namespace
