#pragma once

#include <new>
#include <string>

#include "game/framework/nodes/GXSprite.h"

namespace eng {
class GLProgram;
}

// A GXSprite shown grey from the start; its program is the one every greyed node is drawn with.
class GXSpriteShaderGray : public GXSprite {
public:
    static eng::GLProgram* getShader();                          // the "gray" program, compiled on first use
    static GXSpriteShaderGray* create(const std::string& file);  // premultiplied, greyed; null on failure

    virtual void onInit() { setGrayEnabled(true, true); }

    GXSpriteShaderGray() = default;
};
