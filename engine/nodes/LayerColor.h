#pragma once

#include "engine/nodes/Layer.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Vertex.h"

namespace eng {

// A rectangle filled with one colour and opacity, the design size unless given one. Drawn with the
// position-colour program in premultiplied colour; blending (ONE, ONE_MINUS_SRC_ALPHA) unless set.
class LayerColor : public Layer {
public:
    static LayerColor* create();                                         // transparent black
    static LayerColor* create(const Color4B& color);                     // the design size
    static LayerColor* create(const Color4B& color, float width, float height);

    void setContentSize(const Size& size) override;
    void updateDisplayedColor(const Color3B& parentColor) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    LayerColor() = default;
    bool initWithColor(const Color4B& color, float width, float height);
    virtual void updateColors();               // writes the corner colours of m_quad

    Quad m_quad;                               // in the layer's own space
    BlendFunc m_blend = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace eng
