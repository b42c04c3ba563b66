/*
 * Keeps the two blur settings within usable bounds and hands them to the shader at each draw, with
 * the spacing between samples.
 */
#include "game/effects/GXSpriteShaderBlur.h"

void GXSpriteShaderBlur::setBlurRadius(float radius) {
    if (radius > 0.0f) m_blurRadius = radius;
}

void GXSpriteShaderBlur::setBlurSampleNum(float count) {
    if (count > 1.0f) m_sampleNum = count;
}

void GXSpriteShaderBlur::onInitShaderEnded() {
    m_blurRadius = 5.0f;
    m_sampleNum = 3.0f;
}

void GXSpriteShaderBlur::onDrawBindParameters(eng::ProgramState* programState) {
    programState->setUniformVec2("resolution", texelSize());
    programState->setUniformFloat("blurRadius", m_blurRadius);
    programState->setUniformFloat("sampleNum", m_sampleNum);
    // With the defaults 5 / 3 the step is about 1.67.
    programState->setUniformFloat("sampleStep", m_blurRadius / m_sampleNum);
}
