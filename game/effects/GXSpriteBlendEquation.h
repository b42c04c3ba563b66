#pragma once

#include <string>

#include "game/framework/nodes/GXSprite.h"

// A GXSprite drawn, with its children, under the add (default), subtract or reverse-subtract
// blend equation; the base of the shader sprites.
class GXSpriteBlendEquation : public GXSprite {
public:
    enum Mode { kAdd = 0, kSubtract = 1, kReverseSubtract = 2 };

    static GXSpriteBlendEquation* create(const std::string& fileName);  // premultiplied; null on failure

    void setBlendGlFuncAdd() { m_blendEquationMode = kAdd; }
    void setBlendGlFuncSubtract() { m_blendEquationMode = kSubtract; }
    void setBlendGlFuncReverseSutract() { m_blendEquationMode = kReverseSubtract; }
    int getBlendEquationMode() const { return m_blendEquationMode; }

    // Run by the renderer in the node's place: switch the equation before, back to add after.
    virtual void onBeforeVisitScissor();
    virtual void onAfterVisitScissor();

    void visit(eng::Renderer* renderer, const eng::Mat4& parentTransform, uint32_t parentFlags) override;

    GXSpriteBlendEquation() = default;

private:
    int m_blendEquationMode = kAdd;
};
