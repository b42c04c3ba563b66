#pragma once

#include <string>

#include "game/effects/GXShaderSources.h"
#include "game/effects/GXSpriteShader.h"

// A tent blur of the sprite's texture: `radius` texels each way, sampled `sampleNum` times per
// half axis (radius 5 and 3 samples unless set).
class GXSpriteShaderBlur : public GXSpriteShader {
public:
    static eng::GLProgram* getShader() { return addShader("blur", GXShaderSources::kBlur); }

    void setBlurRadius(float radius);  // ignored unless > 0
    float getBlurRadius() const { return m_blurRadius; }
    void setBlurSampleNum(float count);  // ignored unless > 1
    float getBlurSampleNum() const { return m_sampleNum; }

    const char* getShaderFrag() const override { return GXShaderSources::kBlur; }
    std::string getShaderName() const override { return "blur"; }
    void onInitShaderEnded() override;
    void onDrawBindParameters(eng::ProgramState* programState) override;

private:
    float m_blurRadius = 5.0f;
    float m_sampleNum = 3.0f;
};
