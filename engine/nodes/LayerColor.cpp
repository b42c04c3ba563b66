/*
 * Keeps one quad in step with the node's size and displayed colour and submits it for drawing.
 * setContentSize writes the corner positions and updateColors the corner colours; the displayed
 * colour and opacity overrides call updateColors once the base class has worked out the new
 * values. draw hands the quad over as it stands, so a change that bypasses these methods would not
 * show.
 */
#include "engine/nodes/LayerColor.h"

#include <new>

#include "engine/render/GLProgramCache.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace eng {

LayerColor* LayerColor::create() { return create(Color4B::TRANSPARENT_BLACK); }

LayerColor* LayerColor::create(const Color4B& color) {
    const Size& size = Director::getInstance()->getWinSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new (std::nothrow) LayerColor();
    if (layer && layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    m_realColor = Color3B(color.r, color.g, color.b);
    m_realOpacity = color.a;
    // Set by hand so that the updateColors call below sees the right colour before any parent has
    // passed its own down.
    m_displayedColor = m_realColor;
    m_displayedOpacity = m_realOpacity;
    setContentSize(Size(width, height));
    // Virtual: a subclass that overrides updateColors has it run here, during init, and must have
    // its own fields ready.
    updateColors();
    return true;
}

void LayerColor::setContentSize(const Size& size) {
    Layer::setContentSize(size);
    m_quad.bl.x = 0.0f, m_quad.bl.y = 0.0f;
    m_quad.br.x = size.width, m_quad.br.y = 0.0f;
    m_quad.tl.x = 0.0f, m_quad.tl.y = size.height;
    m_quad.tr.x = size.width, m_quad.tr.y = size.height;
}

void LayerColor::updateDisplayedColor(const Color3B& parentColor) {
    Layer::updateDisplayedColor(parentColor);
    updateColors();
}

void LayerColor::updateDisplayedOpacity(uint8_t parentOpacity) {
    Layer::updateDisplayedOpacity(parentOpacity);
    updateColors();
}

void LayerColor::updateColors() {
    // Premultiplies in integers, rounding down: channel 200 at opacity 128 becomes 25600 / 255 =
    // 100.
    uint8_t a = m_displayedOpacity;
    Color4B color(static_cast<uint8_t>(m_displayedColor.r * a / 255), static_cast<uint8_t>(m_displayedColor.g * a / 255),
                  static_cast<uint8_t>(m_displayedColor.b * a / 255), a);
    m_quad.bl.color = m_quad.br.color = m_quad.tl.color = m_quad.tr.color = color;
}

void LayerColor::draw(Renderer* renderer, const Mat4& transform, uint32_t) {
    if (!renderer) return;
    QuadCommand command;
    command.globalZ = m_globalZOrder;
    command.program = GLProgramCache::getInstance()->getProgram(GLProgramCache::kPositionColor);
    command.blend = m_blend;
    command.quads = &m_quad;
    command.quadCount = 1;
    command.transform = &transform;
    renderer->addCommand(command);
}

}  // namespace eng
