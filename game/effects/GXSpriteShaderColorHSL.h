#pragma once

#include <string>

#include "engine/base/Color.h"
#include "game/effects/GXShaderSources.h"
#include "game/effects/GXSpriteShader.h"

// Recolours the sprite in HSL space: the hue and saturation of the mask colour, with the
// saturation and lightness scaled by the texture's own and by the two scales.
class GXSpriteShaderColorHSL : public GXSpriteShader {
public:
    void setSaturationScale(float scale) { m_saturationScale = scale; }
    float getSaturationScale() const { return m_saturationScale; }
    void setLuminosityScale(float scale) { m_luminosityScale = scale; }
    float getLuminosityScale() const { return m_luminosityScale; }
    void setMaskColor(const eng::Color3B& color) { m_maskColor = color; }
    const eng::Color3B& getMaskColor() const { return m_maskColor; }

    const char* getShaderFrag() const override { return GXShaderSources::kColorHSL; }
    std::string getShaderName() const override { return "colorhsl"; }
    void onDrawBindParameters(eng::ProgramState* programState) override;

private:
    float m_saturationScale = 1.0f;
    float m_luminosityScale = 1.0f;
    eng::Color3B m_maskColor = eng::Color3B::BLACK;
};
