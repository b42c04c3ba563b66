/*
 * Gives each corner of the inherited quad its own colour, and drawing interpolates between them.
 * Setters store a value and call updateColors, which projects the corners onto the direction
 * vector to mix the start and end colours. The base class calls the same virtual method when the
 * displayed colour or opacity changes, so both routes share one calculation.
 */
#include "engine/nodes/LayerGradient.h"

#include <cmath>
#include <new>

#include "engine/scene/Director.h"

namespace eng {

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
    return create(start, end, Vec2(0.0f, -1.0f));
}

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end, const Vec2& vector) {
    auto* layer = new (std::nothrow) LayerGradient();
    if (layer && layer->initWithColor(start, end, vector)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

// The gradient fields come first because LayerColor::initWithColor calls updateColors, which reads
// them. White at full opacity leaves the gradient untinted.
bool LayerGradient::initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector) {
    m_startColor = Color3B(start.r, start.g, start.b);
    m_endColor = Color3B(end.r, end.g, end.b);
    m_startOpacity = start.a;
    m_endOpacity = end.a;
    m_vector = vector;
    const Size& size = Director::getInstance()->getWinSize();
    return LayerColor::initWithColor(Color4B::WHITE, size.width, size.height);
}

void LayerGradient::setStartColor(const Color3B& color) {
    m_startColor = color;
    updateColors();
}

void LayerGradient::setEndColor(const Color3B& color) {
    m_endColor = color;
    updateColors();
}

void LayerGradient::setStartOpacity(uint8_t opacity) {
    m_startOpacity = opacity;
    updateColors();
}

void LayerGradient::setEndOpacity(uint8_t opacity) {
    m_endOpacity = opacity;
    updateColors();
}

void LayerGradient::setVector(const Vec2& vector) {
    m_vector = vector;
    updateColors();
}

void LayerGradient::setCompressedInterpolation(bool compressed) {
    m_compressed = compressed;
    updateColors();
}

void LayerGradient::updateColors() {
    Vec2 u = m_vector.getNormalized();
    // A zero vector has no direction, so it falls back to downwards, the start colour on top.
    if (u == Vec2::ZERO) u = Vec2(0.0f, -1.0f);
    // The corners as (-1..1, -1..1); t runs 0 at the start colour to 1 at the end colour.
    float reach = m_compressed ? std::fabs(u.x) + std::fabs(u.y) : 1.0f;
    // For a diagonal vector u is about (0.707, 0.707) and the corner (1, 1) projects to 1.414.
    // Uncompressed, t is 1.207, clamped to 1, so the end colour is reached before the corner;
    // compressed, dividing by a reach of 1.414 gives exactly 1. Along an axis both modes agree.
    auto colorAt = [&](float cx, float cy) {
        float t = clampf(0.5f + 0.5f * (cx * u.x + cy * u.y) / reach, 0.0f, 1.0f);
        // On the 0..255 scale: opacities 255 and 0 at t 0.5, shown at 128, give 127.5 * 128 / 255
        // = 64. A channel of 200 with a white tint then premultiplies to 50.
        float opacity = lerpf(m_startOpacity, m_endOpacity, t) * m_displayedOpacity / 255.0f;
        float alpha = opacity / 255.0f;
        auto channel = [&](uint8_t start, uint8_t end, uint8_t tint) {
            return static_cast<uint8_t>(std::lround(lerpf(start, end, t) * tint / 255.0f * alpha));
        };
        return Color4B(channel(m_startColor.r, m_endColor.r, m_displayedColor.r),
                       channel(m_startColor.g, m_endColor.g, m_displayedColor.g),
                       channel(m_startColor.b, m_endColor.b, m_displayedColor.b),
                       static_cast<uint8_t>(std::lround(opacity)));
    };
    m_quad.bl.color = colorAt(-1.0f, -1.0f);
    m_quad.br.color = colorAt(1.0f, -1.0f);
    m_quad.tl.color = colorAt(-1.0f, 1.0f);
    m_quad.tr.color = colorAt(1.0f, 1.0f);
}

}  // namespace eng
