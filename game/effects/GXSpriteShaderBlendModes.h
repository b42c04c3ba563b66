/*
 * Pairs fragment sources with cache names, one small class for each blend mode. Loading, mask
 * binding and drawing all come from GXSpriteShader, and no class here binds parameters of its own.
 */
#pragma once

#include <string>

#include "game/effects/GXShaderSources.h"
#include "game/effects/GXSpriteShader.h"

// Photo-editor blend modes of the sprite's texture with its mask texture (setMaskTexture); the
// formulas are those of GXShaderSources.

class GXSpriteShaderHue : public GXSpriteShader {
public:
    const char* getShaderFrag() const override { return GXShaderSources::kHue; }
    // The program is cached under this name, so it must differ from that of every other shader
    // sprite; otherwise two sources would share one program.
    std::string getShaderName() const override { return "hue"; }
};

class GXSpriteShaderSaturation : public GXSpriteShader {
public:
    const char* getShaderFrag() const override { return GXShaderSources::kSaturation; }
    std::string getShaderName() const override { return "saturation"; }
};

class GXSpriteShaderLuminosity : public GXSpriteShader {
public:
    const char* getShaderFrag() const override { return GXShaderSources::kLuminosity; }
    std::string getShaderName() const override { return "luminosity"; }
};

class GXSpriteShaderColor : public GXSpriteShader {
public:
    // Paired with the name below: a changed source under an old name has no effect while the
    // cached program exists.
    const char* getShaderFrag() const override { return GXShaderSources::kColor; }
    std::string getShaderName() const override { return "color"; }
};

class GXSpriteShaderScreen : public GXSpriteShader {
public:
    const char* getShaderFrag() const override { return GXShaderSources::kScreen; }
    std::string getShaderName() const override { return "screen"; }
};

class GXSpriteShaderMultiply : public GXSpriteShader {
public:
    const char* getShaderFrag() const override { return GXShaderSources::kMultiply; }
    std::string getShaderName() const override { return "multiply"; }
};

// Like its siblings it can be made with createWithFile and then needs setMaskTexture.
class GXSpriteShaderOverlay : public GXSpriteShader {
public:
    const char* getShaderFrag() const override { return GXShaderSources::kOverlay; }
    std::string getShaderName() const override { return "overlay"; }
};
