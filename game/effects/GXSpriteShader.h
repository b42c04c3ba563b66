#pragma once

#include <cstdint>
#include <new>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/GLProgram.h"
#include "engine/render/ProgramState.h"
#include "engine/render/Texture2D.h"
#include "game/effects/GXSpriteBlendEquation.h"

// A GXSprite drawn through one of the framework's fragment shaders instead of the plain sprite
// program. A subclass names its program and gives its source; the program is compiled once per
// name and shared. Shaders that read a mask ("u_mask") draw the plain picture until a mask
// texture is set. Greying the sprite swaps the grey program in; ungreying brings the shader back.
class GXSpriteShader : public GXSpriteBlendEquation {
public:
    // The program cache shared by every shader sprite (and the grey look).
    static eng::GLProgram* addShader(const std::string& name, const char* fragmentSource);
    static eng::GLProgram* getShader(const std::string& name);  // null when never added

    // A shader sprite of type T on `file` (premultiplied), after its onInit(); null on failure.
    template <typename T>
    static T* createWithFile(const std::string& file) {
        T* sprite = new (std::nothrow) T();
        if (!sprite || !sprite->initWithFile(file, true)) {
            delete sprite;
            return nullptr;
        }
        sprite->onInit();
        sprite->autorelease();
        return sprite;
    }

    void setMaskTexture(eng::Texture2D* texture) { m_maskTexture = texture; }  // retained; null clears
    eng::Texture2D* getMaskTexture() const { return m_maskTexture.get(); }
    int getMaskUniform() const { return m_maskUniform; }  // -1: no mask

    virtual const char* getShaderFrag() const = 0;  // the fragment source
    virtual std::string getShaderName() const = 0;  // the program's cache name
    virtual void onInit() {}                        // after creation through createWithFile
    virtual void onDrawBindParameters(eng::ProgramState* programState) { (void)programState; }
    virtual void onInitShaderEnded() {}  // the program is set: look up uniforms
    // Binds the mask and the subclass's parameters for this draw.
    virtual void onDraw(const eng::Mat4& transform, uint32_t flags);

    using GXSpriteBlendEquation::initWithTexture;
    bool initWithTexture(eng::Texture2D* texture, const eng::Rect& rect, bool rotated) override;
    void draw(eng::Renderer* renderer, const eng::Mat4& transform, uint32_t flags) override;

protected:
    void applyGrayProgram(bool gray) override;
    eng::Vec2 texelSize() const;  // (1/w, 1/h) of the texture in pixels

    eng::RefPtr<eng::Texture2D> m_maskTexture;
    int m_maskUniform = -1;
    eng::RefPtr<eng::ProgramState> m_shaderState;
};
