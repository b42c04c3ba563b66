/*
 * Drives a paint canvas with simulated fingers and direct touch calls, then reads pixels back to
 * see what was laid down. A stroke goes from touch-down through moves to touch-up, and the checks
 * follow its path: the callbacks it fires, the undo snapshot taken as it starts, the temporary
 * layer that smooth and preview modes show while the finger is down, and the final picture.
 * Settings, resizing, refused input and cloning are checked against the same readback. Cases
 * looped inside one test take a fresh canvas each or depend on their order, so state left by one
 * round matters to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/RenderTexture.h"
#include "game/painting/GXCanvas.h"
#include "game/painting/GXPen.h"
#include "game/painting/GXPenDouble.h"
#include "tests/game/painting/PaintFixture.h"
#include "tests/support/LogCapture.h"

using eng::Vec2;
using testing_support::LogCapture;

namespace {

// Most tests start from faintCanvas(): its pen paints at alpha 40, so a single stamp reads about
// 40 and overlapping stamps read higher. Tests that need solid paint raise the opacity or make
// their own canvas.
class GXCanvasTest : public paint_test::PaintTest {
protected:
    // A pen of low opacity, so that every stamp on a spot shows in its alpha.
    GXCanvas* faintCanvas() {
        GXCanvas* canvas = addCanvas(128, 128, "pen/hard_round.png", 0.25f);
        canvas->getPen()->setPenOpacity(40);
        return canvas;
    }
};

TEST_F(GXCanvasTest, ATapStampsExactlyOnePoint) {
    GXCanvas* canvas = faintCanvas();
    m_input.handleTouchBegin(1, Vec2(64, 64));
    // The finger rests for three frames without moving. If the canvas stamped again on each frame,
    // the alpha would climb past 40: with ordinary blending a second stamp gives 40 + 40 * 215 /
    // 255, about 74.
    frames(3);
    m_input.handleTouchEnd(1, Vec2(64, 64));
    eng::RefPtr<eng::Image> image = picture(canvas);
    EXPECT_NEAR(alphaAt(*image, Vec2(64, 64)), 40, 1);
    EXPECT_EQ(alphaAt(*image, Vec2(64, 80)), 0);
    EXPECT_FALSE(canvas->isTouchDrawing());
}

TEST_F(GXCanvasTest, TheStrokeEventsComeInOrderAroundTheUndoSnapshot) {
    GXCanvas* canvas = faintCanvas();
    std::vector<std::string> events;
    canvas->setEnableUndo(true, 4);
    // The undo size is read inside the callback: 0 here shows that the snapshot is not taken yet,
    // so a listener still sees the stack as it was before the stroke.
    canvas->setOnTouchDrawBegan(
        [&](GXCanvas* c, eng::Touch*) { events.push_back("began " + std::to_string(c->getUndoSize())); });
    // The number recorded is the enum value of the change, not the stack size. The first push
    // reports UndoPushed, so "undo 1" ties this test to that enumerator's value.
    canvas->setOnUndoChanged(
        [&](GXCanvas*, CanvasUndoType type) { events.push_back("undo " + std::to_string(type)); });
    canvas->setOnTouchDrawBeganAfter([&](GXCanvas* c, eng::Touch*) {
        events.push_back(std::string("after ") + (c->isTouchDrawing() ? "drawing" : "idle"));
    });
    canvas->setOnTouchDrawing([&](GXCanvas*, eng::Touch*) { events.push_back("drawing"); });
    // The end callback still finds the canvas drawing; the flag drops after it returns, which is
    // why the test asks once more after the stroke.
    canvas->setOnTouchDrawEnd([&](GXCanvas* c, eng::Touch*) {
        events.push_back(std::string("end ") + (c->isTouchDrawing() ? "drawing" : "idle"));
    });
    // Three points make one touch-down and two moves, hence two "drawing" events. The touch-down
    // itself reports through the began callbacks and adds none.
    stroke({Vec2(10, 10), Vec2(30, 10), Vec2(50, 10)});
    EXPECT_EQ(events, (std::vector<std::string>{"began 0", "undo 1", "after drawing", "drawing", "drawing",
                                                "end drawing"}));
    EXPECT_FALSE(canvas->isTouchDrawing());
}

TEST_F(GXCanvasTest, TheUndoStackKeepsItsLimitDroppingTheOldestAndSaysSo) {
    GXCanvas* canvas = faintCanvas();
    canvas->setEnableUndo(true, 3);
    std::vector<CanvasUndoType> types;
    canvas->setOnUndoChanged([&](GXCanvas*, CanvasUndoType type) { types.push_back(type); });
    LogCapture log;
    // Four vertical strokes at x = 10, 30, 50 and 70, far enough apart that undoing one can be
    // seen without touching its neighbour.
    for (int i = 0; i < 4; ++i) stroke({Vec2(10.0f + 20 * i, 20), Vec2(10.0f + 20 * i, 100)});
    EXPECT_EQ(canvas->getUndoSize(), 3);
    EXPECT_EQ(types,
              (std::vector<CanvasUndoType>{UndoPushed, UndoPushed, UndoPushed, UndoPushedDroppedOldest}));
    // With the stack full, the oldest snapshot goes first and the new one follows: the size falls
    // from 3 to 2 and returns to 3, so it does not exceed the limit in between. Listeners get one
    // combined event for this, not two.
    const std::vector<std::string> expected{
        "D/GXUtils: pushUndo: push undo: 1", "D/GXUtils: pushUndo: push undo: 2",
        "D/GXUtils: pushUndo: push undo: 3", "D/GXUtils: pushUndo: pop first: 2",
        "D/GXUtils: pushUndo: push undo: 3"};
    EXPECT_EQ(log.lines(), expected);

    log.clear();
    EXPECT_TRUE(canvas->undo());
    // The logged number is the size before the snapshot is taken off, so a full stack of three
    // logs 3. The whole log is compared, so an extra line from the canvas would fail here.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"D/GXUtils: undo: undo: 3"}));
    EXPECT_EQ(types.back(), UndoRestored);
    EXPECT_EQ(alphaAt(*picture(canvas), Vec2(70, 60)), 0) << "the fourth stroke is gone";
    EXPECT_GT(alphaAt(*picture(canvas), Vec2(50, 60)), 0) << "the third is still there";

    // Clearing empties the stack but leaves undo switched on; the two questions are separate, as
    // isUndoAble() and isEnableUndo() show.
    canvas->clearUndo(true);
    EXPECT_EQ(types.back(), UndoCleared);
    EXPECT_FALSE(canvas->isUndoAble());
    EXPECT_FALSE(canvas->undo());
    EXPECT_TRUE(canvas->isEnableUndo());
    canvas->setEnableUndo(false, 3);
    stroke({Vec2(5, 5), Vec2(6, 6)});
    EXPECT_EQ(canvas->getUndoSize(), 0) << "nothing is kept while undo is off";

    log.clear();
    // A limit of 0 is reported, yet undo is switched on and works with a limit of 1: the second
    // stroke pushes out the first one's snapshot and the size stays 1.
    canvas->setEnableUndo(true, 0);
    EXPECT_TRUE(log.contains("setEnableUndo: the limit must be at least 1: 0"));
    stroke({Vec2(5, 5), Vec2(6, 6)});
    stroke({Vec2(5, 5), Vec2(6, 6)});
    EXPECT_EQ(canvas->getUndoSize(), 1);
}

TEST_F(GXCanvasTest, ATouchMustStartInsideTheTouchRectangleUnlessDrawingOutsideIsOn) {
    struct Case {
        const char* name;
        bool outside;
        Vec2 at;
        bool painted;
    } cases[] = {
        {"inside", false, Vec2(30, 30), true},
        {"outside", false, Vec2(90, 90), false},
        {"outside, allowed", true, Vec2(90, 90), true},
    };
    // (90, 90) lies on the 128 x 128 canvas but outside the 64 x 64 rectangle, so the rectangle
    // alone decides the second case. The canvas is removed after each round so that it cannot take
    // the touches meant for the next one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GXCanvas* canvas = faintCanvas();
        canvas->setCustomizeTouchRect(eng::Rect(0, 0, 64, 64));
        canvas->setTouchDrawOutside(c.outside);
        stroke({c.at, c.at + Vec2(10, 0)});
        EXPECT_EQ(alphaAt(*picture(canvas), c.at) > 0, c.painted);
        canvas->removeFromParent();
    }
    // A scene driving the canvas is not held to the rectangle, nor to the touch switch.
    GXCanvas* driven = faintCanvas();
    driven->setCustomizeTouchRect(eng::Rect(0, 0, 10, 10));
    driven->setTouchDrawEnabled(false, false, false, false);
    eng::Touch* touch = eng::Touch::create(7, Vec2(100, 100));
    // Calling the touch methods directly goes past the input dispatch, where the switch and the
    // rectangle are applied. (100, 100) is far outside the 10 x 10 rectangle and still paints.
    driven->doTouchBegan(touch);
    touch->moveTo(Vec2(110, 100));
    driven->doTouchMoved(touch);
    driven->doTouchEnded(touch);
    EXPECT_GT(alphaAt(*picture(driven), Vec2(105, 100)), 0);
}

TEST_F(GXCanvasTest, OneFingerAtATimeAndNothingWhileDisabled) {
    GXCanvas* canvas = faintCanvas();
    canvas->setEnableUndo(true, 4);
    m_input.handleTouchBegin(1, Vec2(20, 20));
    // The second finger goes through a whole begin, move and end while the first is still down.
    // Its end must not finish the first finger's stroke, and a snapshot of its own would make the
    // undo size 2.
    m_input.handleTouchBegin(2, Vec2(100, 100));
    m_input.handleTouchMove(2, Vec2(110, 110));
    m_input.handleTouchEnd(2, Vec2(110, 110));
    m_input.handleTouchEnd(1, Vec2(20, 20));
    EXPECT_EQ(alphaAt(*picture(canvas), Vec2(100, 100)), 0) << "the second finger painted";
    EXPECT_EQ(canvas->getUndoSize(), 1) << "the second finger took a snapshot of its own";

    canvas->setEnabled(false, false);
    stroke({Vec2(60, 60), Vec2(70, 60)});
    EXPECT_EQ(alphaAt(*picture(canvas), Vec2(60, 60)), 0);
}

TEST_F(GXCanvasTest, PointsTakeTheOffsetAndTheFlip) {
    struct Case {
        const char* name;
        Vec2 offset;
        bool inNodeSpace, flip;
        Vec2 painted;  // canvas space, for a finger at world (80, 80) on a canvas scaled 2
    } cases[] = {
        {"offset in canvas space", Vec2(10, 5), true, false, Vec2(50, 45)},
        {"offset in world space", Vec2(10, 6), false, false, Vec2(45, 43)},
        {"flipped", Vec2(0, 0), true, true, Vec2(40, 88)},
    };
    // The finger at world (80, 80) is canvas (40, 40) at scale 2. A canvas offset is added as it
    // is: (50, 45). A world offset is halved first: (10, 6) becomes (5, 3), giving (45, 43). The
    // flip mirrors y over the height: 128 - 40 = 88.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GXCanvas* canvas = faintCanvas();
        // Anchor and position at zero put the canvas corner on the world origin, so the scale is
        // the one thing between world and canvas points.
        canvas->setAnchorPoint(Vec2::ZERO);
        canvas->setPosition(Vec2::ZERO);
        canvas->setScale(2.0f);
        canvas->setTouchDrawOffset(c.offset, c.inNodeSpace);
        canvas->setTouchDrawFlipY(c.flip);
        stroke({Vec2(80, 80)});
        eng::RefPtr<eng::Image> image = picture(canvas);
        EXPECT_GT(alphaAt(*image, c.painted), 0);
        // The unshifted spot must stay empty in all three cases. The closest stamp is at (45, 43),
        // about 5.8 points away, so a larger pen in faintCanvas() would spill over it and break
        // this check.
        EXPECT_EQ(alphaAt(*image, Vec2(40, 40)), c.painted == Vec2(40, 40) ? 40 : 0);
        canvas->removeFromParent();
    }
}

TEST_F(GXCanvasTest, SmoothModeDropsTremblesAndRedrawsTheStrokeThroughItsCorners) {
    GXCanvas* canvas = addCanvas(128, 128, "pen/hard_round.png", 0.2f);
    // The third flag selects smooth mode; in the tests below, the second gives a preview and the
    // fourth limits painting to the touch-down point.
    canvas->setTouchDrawEnabled(true, false, true, false);
    m_input.handleTouchBegin(1, Vec2(20, 20));
    // Distance is measured from the last kept point, not from the previous sample: (19, 23) to
    // (23, 18) is 6.4 points, yet the move is dropped because (23, 18) is only 3.6 from (20, 20).
    for (const Vec2& shake : {Vec2(22, 21), Vec2(19, 23), Vec2(23, 18)}) m_input.handleTouchMove(1, shake);
    EXPECT_EQ(canvas->getTouchDrawPoints().size(), 1u) << "moves under 5 points are dropped";
    EXPECT_EQ(alphaAt(*picture(canvas), Vec2(20, 20)), 0) << "the stroke waits on its own layer";
    EXPECT_TRUE(canvas->getTempRender()->isVisible());
    // Samples 4 points apart fall below the 5-point limit one at a time, so slow movement must add
    // up over several samples before a point is kept. The second leg skips its first sample, which
    // would repeat the corner.
    std::vector<Vec2> path = along(Vec2(20, 20), Vec2(100, 20), 4);
    std::vector<Vec2> up = along(Vec2(100, 20), Vec2(100, 110), 4);
    path.insert(path.end(), up.begin() + 1, up.end());
    for (const Vec2& p : path) m_input.handleTouchMove(1, p);
    m_input.handleTouchEnd(1, path.back());
    const std::vector<Vec2>& keys = canvas->getTouchDrawSmoothPoints();
    ASSERT_GE(keys.size(), 3u);
    EXPECT_EQ(keys.front(), Vec2(20, 20));
    // The finger may stop less than 5 points past the last kept point, so the last key is allowed
    // that much distance from the true end.
    EXPECT_LT(keys.back().distance(Vec2(100, 110)), 5.0f);
    bool cornerKept = false;
    for (const Vec2& k : keys) cornerKept = cornerKept || k.distance(Vec2(100, 20)) <= 4.0f;
    EXPECT_TRUE(cornerKept) << "the corner is one of the key points";
    // The picture holds the smooth curve through the key points.
    eng::RefPtr<eng::Image> image = picture(canvas);
    for (const Vec2& k : keys) EXPECT_GT(alphaAt(*image, k), 200) << k.x << ", " << k.y;
    EXPECT_FALSE(canvas->getTempRender()->isVisible());
}

TEST_F(GXCanvasTest, APreviewShowsWhileTheFingerIsDownAndLeavesThePictureAsItWas) {
    GXCanvas* canvas = faintCanvas();
    canvas->setTouchDrawEnabled(true, true, false, false);
    m_input.handleTouchBegin(1, Vec2(20, 60));
    m_input.handleTouchMove(1, Vec2(100, 60));
    EXPECT_TRUE(canvas->getTempRender()->isVisible());
    // The temporary layer is read while the finger is still down; after the lift it is hidden and
    // the canvas itself must show no trace of the stroke.
    eng::RefPtr<eng::Image> preview = canvas->getTempRender()->newImage();
    EXPECT_GT(alphaAt(*preview, Vec2(60, 60)), 0);
    m_input.handleTouchEnd(1, Vec2(100, 60));
    EXPECT_FALSE(canvas->getTempRender()->isVisible());
    EXPECT_EQ(alphaAt(*picture(canvas), Vec2(60, 60)), 0);
}

TEST_F(GXCanvasTest, OnlyTheTouchDownPointWhenMovesDoNotPaint) {
    GXCanvas* canvas = faintCanvas();
    canvas->setTouchDrawEnabled(true, false, false, true);
    stroke({Vec2(20, 60), Vec2(60, 60), Vec2(100, 60)});
    eng::RefPtr<eng::Image> image = picture(canvas);
    EXPECT_GT(alphaAt(*image, Vec2(20, 60)), 0);
    EXPECT_EQ(alphaAt(*image, Vec2(60, 60)), 0);
}

TEST_F(GXCanvasTest, ADoublePenLaysItsInnerStrokeAboveTheWholeOuterStroke) {
    GXCanvas* canvas = addCanvas(128, 128);
    GXPenDouble* pen = GXPenDouble::create("pen/hard_round.png", 255, "pen/hard_round.png");
    pen->setPenSize(0.6f);
    pen->getInnerPen()->setPenSize(0.25f);
    // Colouring the double pen reaches its outer stroke; the inner one stays white, which is what
    // lets the pixel checks below tell the two apart.
    pen->setPenColor(eng::Color3B::RED);
    canvas->setPen(pen);
    // Two crossing strokes: the second one's outline must not cover the first one's inside.
    stroke(along(Vec2(10, 64), Vec2(118, 64), 6));
    stroke(along(Vec2(64, 10), Vec2(64, 118), 6));
    eng::RefPtr<eng::Image> image = picture(canvas);
    // Image rows count from the top, so row 63 is y = 128 - 1 - 64 = 64, the middle of the
    // horizontal stroke. The outer pen is wider and its later stamps overlap inner paint, so white
    // here needs the inner stroke laid over the finished outer one. Seven rows up is outside the
    // inner stroke but inside the outer.
    EXPECT_TRUE(testing_support::colorNear(testing_support::pixelAt(*image, 30, 63), eng::Color4B::WHITE, 3));
    EXPECT_TRUE(
        testing_support::colorNear(testing_support::pixelAt(*image, 30, 63 - 7), eng::Color4B::RED, 3));
    EXPECT_TRUE(testing_support::colorNear(testing_support::pixelAt(*image, 64, 30), eng::Color4B::WHITE, 3));
    EXPECT_EQ(pen->getDrawContinuousLineRender(), nullptr) << "the layers are handed back at the end";

    canvas->setCanvasSize(200, 200);  // the pen layers grow with the canvas
    canvas->setTouchDrawOutside(true);
    eng::RefPtr<eng::Touch> touch(eng::Touch::create(9, Vec2(20, 150)));
    canvas->doTouchBegan(touch.get());
    touch->moveTo(Vec2(180, 150));
    canvas->doTouchMoved(touch.get());
    canvas->doTouchEnded(touch.get());
    // Row 49 is y = 200 - 1 - 150 = 150. Both x = 160 and y = 150 lie beyond the old 128 x 128
    // area, so a pen layer left at the old size would cut the stroke off.
    EXPECT_TRUE(testing_support::colorNear(testing_support::pixelAt(*picture(canvas), 160, 49), eng::Color4B::WHITE, 3))
        << "a stroke beyond the old size";
}

TEST_F(GXCanvasTest, ResizingKeepsThePictureCentredAndTheSameSizeKeepsEverything) {
    GXCanvas* canvas = faintCanvas();
    canvas->setCanvasSize(40, 40);
    canvas->getPen()->setPenOpacity(255);
    canvas->beginDraw();
    canvas->drawPoint(Vec2(20, 30));  // above the middle
    canvas->endDraw();
    eng::RenderTexture* render = canvas->getRender();
    // Sizes are truncated to whole pixels before they are compared, so 40.7 x 40.2 is still 40 x
    // 40. Keeping the same render texture means pointers held to it stay valid.
    canvas->setCanvasSize(40.7f, 40.2f);
    EXPECT_EQ(canvas->getRender(), render) << "the same size after truncation";

    // The dot sits 10 above the old centre (20, 20). The new centre is (30, 40), so it belongs at
    // (30, 50); a picture turned upside down would put it at (30, 30) instead.
    canvas->setCanvasSize(60, 80);
    EXPECT_EQ(canvas->getCanvasSize(), eng::Size(60, 80));
    EXPECT_EQ(canvas->getTouchRect(), eng::Rect(0, 0, 60, 80));
    EXPECT_EQ(canvas->getContentSize(), eng::Size(60, 80));
    eng::RefPtr<eng::Image> image = picture(canvas);
    EXPECT_EQ(image->getWidth(), 60);
    EXPECT_GT(alphaAt(*image, Vec2(30, 50)), 200) << "the dot moved with the centre and kept its side";
    EXPECT_EQ(alphaAt(*image, Vec2(30, 30)), 0);
}

TEST_F(GXCanvasTest, SizesNoPictureCanHaveAreRefused) {
    // NAN needs its own case because it compares false with any bound: a check written as "too
    // small or too large" would let it through.
    for (float bad : {0.0f, -5.0f, 100000.0f, NAN}) {
        SCOPED_TRACE(bad);
        LogCapture log;
        EXPECT_EQ(GXCanvas::create(bad, 32), nullptr);
        EXPECT_TRUE(log.contains("D/GXUtils: setCanvasSize: no picture can be"));
    }
    GXCanvas* canvas = faintCanvas();
    canvas->setCanvasSize(0, 0);
    EXPECT_EQ(canvas->getCanvasSize(), eng::Size(128, 128)) << "a refused size changes nothing";
}

TEST_F(GXCanvasTest, TouchesThatAreNotPointsPaintNothing) {
    GXCanvas* canvas = faintCanvas();
    LogCapture log;
    eng::Touch* touch = eng::Touch::create(3, Vec2(NAN, 10));
    canvas->doTouchBegan(touch);
    EXPECT_FALSE(canvas->isTouchDrawing());
    EXPECT_TRUE(log.contains("D/GXUtils: doTouchBegan: the touch is not a point"));
    // The bad sample must not become the last point, or distances measured from it would be NAN
    // too. The stroke continues from (10, 10) straight to (30, 10), which is why (20, 10) is
    // painted.
    stroke({Vec2(10, 10), Vec2(NAN, NAN), Vec2(30, 10)});
    EXPECT_TRUE(log.contains("D/GXUtils: doTouchMoved: the touch is not a point"));
    EXPECT_GT(alphaAt(*picture(canvas), Vec2(20, 10)), 0) << "the stroke goes on past the bad sample";
}

TEST_F(GXCanvasTest, ClearingToARandomColourIsOpaqueAndPicksFromThePalette) {
    GXCanvas* canvas = faintCanvas();
    for (int i = 0; i < 5; ++i) {
        canvas->clearWithRandomColor();
        EXPECT_EQ(testing_support::pixelAt(*picture(canvas), 5, 5).a, 255);
    }
    canvas->setRandomCanvasColorArray({eng::Color3B(10, 200, 30), eng::Color3B(250, 40, 90)});
    // The pick is random, so either palette colour is accepted on each of the eight rounds, but it
    // must match exactly, with full alpha.
    for (int i = 0; i < 8; ++i) {
        canvas->clearWithRandomColor();
        const eng::Color4B c = testing_support::pixelAt(*picture(canvas), 5, 5);
        EXPECT_TRUE(c == eng::Color4B(10, 200, 30, 255) || c == eng::Color4B(250, 40, 90, 255));
    }
}

TEST_F(GXCanvasTest, ACloneHasThePictureThePenAndTheSettingsButAFreshUndoStack) {
    GXCanvas* canvas = faintCanvas();
    canvas->setEnableUndo(true, 2);
    canvas->setTouchDrawEnabled(true, true, false, false);
    canvas->setTouchDrawOffset(Vec2(3, 4), true);
    canvas->setTouchDrawFlipY(true);
    canvas->setCustomizeTouchRect(eng::Rect(1, 2, 30, 40));
    int ends = 0;
    canvas->setOnTouchDrawEnd([&](GXCanvas*, eng::Touch*) { ++ends; });
    canvas->clear(0, 0.5f, 0, 0.5f);
    // One snapshot on the original makes the later check meaningful: the copy's size of 0 then
    // shows that the stack was not carried over.
    canvas->pushUndo();

    // The order matters: ends counts over both rounds. Without the touch callbacks the first copy
    // leaves it at 0, then the second copy raises it to 1; the other way round the 0 could not
    // hold.
    for (bool copyTouch : {false, true}) {
        SCOPED_TRACE(copyTouch);
        auto* copy = static_cast<GXCanvas*>(canvas->clone(copyTouch, false));
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(differingPixels(*picture(canvas), *picture(copy)), 0);
        ASSERT_NE(copy->getPen(), nullptr);
        // The copy needs a pen of its own with equal settings; a shared one would let a change on
        // the copy alter the original's strokes.
        EXPECT_NE(copy->getPen(), canvas->getPen());
        EXPECT_EQ(copy->getPen()->getPenOpacity(), 40);
        EXPECT_TRUE(copy->isPreviewOnly());
        EXPECT_EQ(copy->getTouchDrawOffset(), Vec2(3, 4));
        EXPECT_TRUE(copy->isTouchDrawFlipY());
        EXPECT_EQ(copy->getTouchRect(), eng::Rect(1, 2, 30, 40));
        EXPECT_TRUE(copy->isEnableUndo());
        EXPECT_EQ(copy->getUndoLimit(), 2);
        EXPECT_EQ(copy->getUndoSize(), 0);
        eng::Touch* touch = eng::Touch::create(4, Vec2(10, 10));
        copy->doTouchBegan(touch);
        copy->doTouchEnded(touch);
        EXPECT_EQ(ends, copyTouch ? 1 : 0);
    }
}

}  // namespace
