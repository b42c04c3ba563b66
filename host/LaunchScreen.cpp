/*
 * Builds the launch picture as one gradient layer with two centred lines of text as its children,
 * so the caller can show or remove it all through the one returned node. The text positions are
 * fractions of the director's window size, while the font sizes are fixed.
 */
#include "host/LaunchScreen.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/LayerGradient.h"
#include "engine/scene/Director.h"

namespace host {

namespace {

constexpr const char* kFont = "DejaVu Sans";

// The middle anchor makes (x, y) the centre of the text, whatever its length.
eng::Label* centredText(const char* text, float size, const eng::Color4B& colour, float x, float y) {
    eng::Label* label = eng::Label::createWithSystemFont(text, kFont, size);
    if (!label) return nullptr;
    label->setTextColor(colour);
    label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    label->setPosition(x, y);
    return label;
}

}  // namespace

eng::Node* LaunchScreen::create() {
    const eng::Size design = eng::Director::getInstance()->getWinSize();
    eng::LayerGradient* screen =
        eng::LayerGradient::create(eng::Color4B(255, 214, 222, 255), eng::Color4B(255, 244, 226, 255));
    if (!screen) return nullptr;
    const float x = design.width * 0.5f;
    // At a design height of 768 the two lines are centred at about 430 and 307. A label that could
    // not be made is left out and the picture is still returned.
    for (eng::Label* label : {centredText("Zarvelle", 120.0f, eng::Color4B(232, 96, 118, 255), x, design.height * 0.56f),
                              centredText("a makeover game", 36.0f, eng::Color4B(88, 52, 96, 255), x,
                                          design.height * 0.40f)}) {
        if (label) screen->addChild(label);
    }
    return screen;
}

}  // namespace host
