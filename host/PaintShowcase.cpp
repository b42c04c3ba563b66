/*
 * Lays out a canvas over a sheet of paper, with clickable pictures around it that change the
 * canvas's pen. The current colour and brush index are the shared state: a pot stores the colour,
 * a brush button stores the index, and both go through chooseBrush(), which builds a new pen from
 * the two and gives it to the canvas. The eraser sets a pen of its own and leaves both values
 * alone, so the next tap on a pot brings back the last brush.
 */
#include "host/PaintShowcase.h"

#include <new>

#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "game/framework/nodes/GXSprite.h"
#include "game/framework/touch/GXTouchEvent.h"
#include "game/painting/GXCanvas.h"
#include "game/painting/GXPen.h"

namespace host {

namespace {

const char* const kFont = "DejaVu Sans";
// Used for both the paper layer and the canvas, so that the two cover the same area.
const eng::Rect kPaper(60.0f, 110.0f, 1000.0f, 540.0f);
const eng::Color3B kInk(90, 60, 80);

struct PaintPot {
    const char* name;
    eng::Color3B color;
};
const PaintPot kPots[] = {
    {"pink", eng::Color3B(236, 64, 122)},   {"orange", eng::Color3B(255, 152, 0)},
    {"yellow", eng::Color3B(253, 216, 53)}, {"green", eng::Color3B(102, 187, 106)},
    {"blue", eng::Color3B(66, 165, 245)},   {"purple", eng::Color3B(171, 71, 188)},
};

struct Brush {
    const char* name;
    const char* file;
    float size;
    int step;            // points between stamps
    int randomRotation;  // degrees either way, 0 for none
};
// The position in this table is the index kept in m_brush and also sets the button's place in the
// row. Star and heart have a step of 30 where the others have 3 to 6, which leaves more room
// between their stamps.
const Brush kBrushes[] = {
    {"soft", "pen/soft_round.png", 0.7f, 3, 0}, {"hard", "pen/hard_round.png", 0.6f, 3, 0},
    {"chalk", "pen/chalk.png", 0.9f, 4, 180},   {"spray", "pen/spray.png", 0.9f, 6, 180},
    {"star", "pen/star.png", 0.8f, 30, 30},     {"heart", "pen/heart.png", 0.8f, 30, 20},
};

// Kept apart from kBrushes, so it gets no place in the brush row and m_brush can't point to it.
const Brush kEraser{"eraser", "pen/solid_brush.png", 2.0f, 3, 0};

}  // namespace

PaintShowcase* PaintShowcase::create() {
    auto* scene = new (std::nothrow) PaintShowcase();
    if (scene && scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool PaintShowcase::init() {
    if (!eng::Scene::init()) return false;
    // Must be set before chooseBrush(0) below, which puts this colour into the first pen.
    m_color = kPots[0].color;
    addBackground();
    // Without a canvas the page fails, since chooseBrush() uses it unchecked. A pot, brush or tool
    // whose picture is missing is just left out.
    if (!addCanvas()) return false;
    addPaintPots();
    addBrushes();
    addTools();
    chooseBrush(0);
    return true;
}

void PaintShowcase::addBackground() {
    // The negative orders put the background at the back and the paper just in front of it; the
    // canvas and buttons use the default order and draw above both.
    addChild(eng::LayerColor::create(eng::Color4B(255, 243, 228, 255)), -10);
    eng::LayerColor* paper =
        eng::LayerColor::create(eng::Color4B::WHITE, kPaper.size.width, kPaper.size.height);
    paper->setPosition(kPaper.origin);
    addChild(paper, -5);
    eng::Label* title = eng::Label::createWithSystemFont("Paint showcase", kFont, 48);
    title->setTextColor(eng::Color4B(173, 20, 87, 255));
    title->setPosition(560.0f, 710.0f);
    addChild(title);
    m_status = eng::Label::createWithSystemFont("Paint with a finger", kFont, 26);
    m_status->setTextColor(eng::Color4B(kInk, 255));
    // Anchored at its right edge, so the text always ends at x = 1340 and longer messages grow to
    // the left.
    m_status->setAnchorPoint(eng::Vec2(1.0f, 0.5f));
    m_status->setPosition(1340.0f, 710.0f);
    addChild(m_status);
}

bool PaintShowcase::addCanvas() {
    m_canvas = GXCanvas::create(kPaper.size.width, kPaper.size.height);
    if (!m_canvas) return false;
    m_canvas->setPosition(kPaper.origin);
    m_canvas->setTouchDrawEnabled(true, false, false, false);
    m_canvas->setEnableUndo(true, 10);
    addChild(m_canvas);
    return true;
}

// Adds a picture scaled to the given height, with its caption underneath, so pictures of different
// sizes line up: one 120 high asked for at 60 is scaled by 0.5. When the picture can't be made it
// returns null and adds no caption, and the callers then skip the colour and the handler.
GXSprite* PaintShowcase::addChoice(const std::string& picture, const eng::Vec2& at, float height,
                                   const std::string& caption) {
    GXSprite* choice = GXSprite::create(picture, true);
    if (!choice) return nullptr;
    choice->setPosition(at);
    choice->setScale(height / choice->getContentSize().height);
    choice->setEffectColorEnabled(false);  // the pressed look would bring back white; fading is enough
    addChild(choice);
    eng::Label* label = eng::Label::createWithSystemFont(caption, kFont, 20);
    label->setTextColor(eng::Color4B(kInk, 255));
    label->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
    // With the anchor at the top, the caption starts 2 points under the picture: for a pot at y =
    // 590 and 60 high, at 590 - 30 - 2 = 558.
    label->setPosition(at.x, at.y - height * 0.5f - 2.0f);
    addChild(label);
    return choice;
}

// Pots down the right-hand side: a tap dips the brush in that colour.
void PaintShowcase::addPaintPots() {
    for (int i = 0; i < int(std::size(kPots)); ++i) {
        const PaintPot& pot = kPots[i];
        // Two columns filled row by row, with i / 2 as a whole-number division: pot 3 (green) goes
        // to x = 1260, y = 490.
        GXSprite* sprite =
            addChoice("pen/hard_round.png", eng::Vec2(1150.0f + 110.0f * (i % 2), 590.0f - 100.0f * (i / 2)),
                      60.0f, pot.name);
        if (!sprite) continue;
        sprite->setColor(pot.color);
        sprite->setOnClick([this, pot](eng::Node*, GXTouchEvent*) {
            m_color = pot.color;
            // Rebuilds the pen of the current brush in the new colour. It also sets the status to
            // the brush's name, so the colour message has to come after it.
            chooseBrush(m_brush);
            setStatus(std::string("Painting ") + pot.name);
        });
    }
}

// Brushes along the bottom, each shown in its own picture.
void PaintShowcase::addBrushes() {
    for (int i = 0; i < int(std::size(kBrushes)); ++i) {
        GXSprite* sprite =
            addChoice(kBrushes[i].file, eng::Vec2(140.0f + 150.0f * i, 72.0f), 56.0f, kBrushes[i].name);
        if (!sprite) continue;
        sprite->setColor(kInk);
        // `i` is captured by value, so each button keeps its own index after the loop has moved
        // on.
        sprite->setOnClick([this, i](eng::Node*, GXTouchEvent*) { chooseBrush(i); });
    }
}

void PaintShowcase::addTools() {
    if (GXSprite* eraser = addChoice("pen/solid_brush.png", eng::Vec2(1150.0f, 260.0f), 80.0f, "eraser")) {
        eraser->setColor(eng::Color3B(160, 160, 170));
        eraser->setOnClick([this](eng::Node*, GXTouchEvent*) {
            GXPen* pen = GXPen::create(kEraser.file);
            pen->setPenSize(kEraser.size);
            pen->setDrawStep(kEraser.step);
            pen->setPenEraserMode(true);
            m_canvas->setPen(pen);
            setStatus("Erasing");
        });
    }
    if (GXSprite* undo =
            addChoice("showcase/shelf/button_back.png", eng::Vec2(1260.0f, 260.0f), 60.0f, "undo")) {
        undo->setOnClick([this](eng::Node*, GXTouchEvent*) {
            // The result of undo() picks the message, so a tap with nothing to undo still gets an
            // answer.
            setStatus(m_canvas->undo() ? "Took back a stroke" : "Nothing to take back");
        });
    }
}

// `index` must be a row of kBrushes and isn't checked: init() passes 0, the brush buttons their
// own row and the pots the stored one.
void PaintShowcase::chooseBrush(int index) {
    m_brush = index;
    const Brush& brush = kBrushes[index];
    GXPen* pen = GXPen::create(brush.file);
    pen->setPenSize(brush.size);
    pen->setDrawStep(brush.step);
    // Random turning is on only for a rotation above 0: soft passes false and 0, star passes true
    // and 30.
    pen->setRandomPenRotate(brush.randomRotation > 0, brush.randomRotation);
    pen->setPenColor(m_color);
    pen->setAntiAliasTexParameters();
    m_canvas->setPen(pen);
    setStatus(std::string("The ") + brush.name + " brush");
}

void PaintShowcase::setStatus(const std::string& text) {
    if (m_status) m_status->setString(text);
}

}  // namespace host
