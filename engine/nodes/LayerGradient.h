#pragma once

#include "engine/nodes/LayerColor.h"

namespace eng {

// A rectangle shaded linearly from a start colour to an end colour along a direction (default
// (0, -1): start at the top, end at the bottom). The node's own colour and opacity tint both ends.
// With compressed interpolation (the default) a diagonal direction still reaches both colours
// exactly at the corners; without it the colours are reached where the direction's unit length
// ends, and the corners beyond are clamped.
class LayerGradient : public LayerColor {
public:
    static LayerGradient* create(const Color4B& start, const Color4B& end);                      // design size
    static LayerGradient* create(const Color4B& start, const Color4B& end, const Vec2& vector);

    void setStartColor(const Color3B& color);
    const Color3B& getStartColor() const { return m_startColor; }
    void setEndColor(const Color3B& color);
    const Color3B& getEndColor() const { return m_endColor; }
    void setStartOpacity(uint8_t opacity);
    uint8_t getStartOpacity() const { return m_startOpacity; }
    void setEndOpacity(uint8_t opacity);
    uint8_t getEndOpacity() const { return m_endOpacity; }
    void setVector(const Vec2& vector);
    const Vec2& getVector() const { return m_vector; }
    void setCompressedInterpolation(bool compressed);
    bool isCompressedInterpolation() const { return m_compressed; }

protected:
    LayerGradient() = default;
    bool initWithColor(const Color4B& start, const Color4B& end, const Vec2& vector);
    void updateColors() override;

private:
    Color3B m_startColor;
    Color3B m_endColor;
    uint8_t m_startOpacity = 255;
    uint8_t m_endOpacity = 255;
    Vec2 m_vector{0.0f, -1.0f};
    bool m_compressed = true;
};

}  // namespace eng
