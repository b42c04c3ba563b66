/*
 * Draws a sprite through the fragment shader its subclass supplies. initWithTexture creates the
 * program state once, and each draw binds the mask and the subclass's parameters before the base
 * class draws. Greying takes the program away for a while, and applyGrayProgram puts it back.
 */
#include "game/effects/GXSpriteShader.h"

#include "game/effects/GXShaderProgramCache.h"

eng::GLProgram* GXSpriteShader::addShader(const std::string& name, const char* fragmentSource) {
    return GXShaderProgramCache::addShader(name, fragmentSource);
}

eng::GLProgram* GXSpriteShader::getShader(const std::string& name) {
    return GXShaderProgramCache::getShader(name);
}

bool GXSpriteShader::initWithTexture(eng::Texture2D* texture, const eng::Rect& rect, bool rotated) {
    if (!GXSpriteBlendEquation::initWithTexture(texture, rect, rotated)) return false;
    // A later call with another texture keeps the existing state and its uniforms.
    if (!m_shaderState) {
        eng::GLProgram* program = addShader(getShaderName(), getShaderFrag());
        m_shaderState = eng::ProgramState::create(program);
        if (!m_shaderState) return false;
        // The location is -1 when the program has no such uniform, and the mask handling is then
        // skipped.
        m_maskUniform = program->getUniformLocation("u_mask");
        onInitShaderEnded();
    }
    // A grey sprite keeps the grey program; the shader is installed when the grey is lifted.
    if (!isGrayEnabled()) setProgramState(m_shaderState.get());
    return true;
}

void GXSpriteShader::onDraw(const eng::Mat4&, uint32_t) {
    if (!m_shaderState) return;
    if (m_maskUniform >= 0 && m_maskTexture) m_shaderState->setUniformTexture("u_mask", m_maskTexture.get());
    onDrawBindParameters(m_shaderState.get());
}

void GXSpriteShader::draw(eng::Renderer* renderer, const eng::Mat4& transform, uint32_t flags) {
    if (isGrayEnabled() || !m_shaderState) {
        GXSpriteBlendEquation::draw(renderer, transform, flags);
        return;
    }
    onDraw(transform, flags);
    if (m_maskUniform >= 0 && !m_maskTexture) {
        // No mask yet: the plain picture.
        setProgramState(nullptr);
        GXSpriteBlendEquation::draw(renderer, transform, flags);
        setProgramState(m_shaderState.get());
        return;
    }
    GXSpriteBlendEquation::draw(renderer, transform, flags);
}

void GXSpriteShader::applyGrayProgram(bool gray) {
    GXSpriteBlendEquation::applyGrayProgram(gray);
    // Comes after the base call, so that the shader replaces whatever program that call set.
    if (!gray) setProgramState(m_shaderState.get());
}

eng::Vec2 GXSpriteShader::texelSize() const {
    // Avoids dividing by zero. A 256 by 128 texture gives (0.00390625, 0.0078125).
    if (!m_texture || m_texture->getPixelsWide() == 0 || m_texture->getPixelsHigh() == 0)
        return eng::Vec2::ZERO;
    return eng::Vec2(1.0f / static_cast<float>(m_texture->getPixelsWide()),
                     1.0f / static_cast<float>(m_texture->getPixelsHigh()));
}
