/*
 * Hands the two scales and the mask colour to the shader, the mask's channels mapped from 0..255
 * to 0..1.
 */
#include "game/effects/GXSpriteShaderColorHSL.h"

void GXSpriteShaderColorHSL::onDrawBindParameters(eng::ProgramState* programState) {
    programState->setUniformFloat("s_scale", m_saturationScale);
    programState->setUniformFloat("l_scale", m_luminosityScale);
    programState->setUniformVec3("c_mask", m_maskColor.r / 255.0f, m_maskColor.g / 255.0f,
                                 m_maskColor.b / 255.0f);
}
