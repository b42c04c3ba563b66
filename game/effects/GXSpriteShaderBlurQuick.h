#pragma once

#include <string>

#include "game/effects/GXShaderSources.h"
#include "game/effects/GXSpriteShader.h"

// The blur of radius 5 with 3 samples, written out without loops: cheaper on weak devices.
class GXSpriteShaderBlurQuick : public GXSpriteShader {
public:
    static eng::GLProgram* getShader() { return addShader("blurQuick", GXShaderSources::kBlurQuick); }

    const char* getShaderFrag() const override { return GXShaderSources::kBlurQuick; }
    std::string getShaderName() const override { return "blurQuick"; }
    void onDrawBindParameters(eng::ProgramState* programState) override {
        programState->setUniformVec2("resolution", texelSize());
    }
};
