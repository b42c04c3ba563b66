/*
 * Loads an image into a sprite and greys it through the onInit hook, which runs only after loading
 * has succeeded, so an override can count on a loaded sprite.
 */
#include "game/effects/GXSpriteShaderGray.h"

#include "game/effects/GXShaderProgramCache.h"
#include "game/effects/GXShaderSources.h"

eng::GLProgram* GXSpriteShaderGray::getShader() {
    return GXShaderProgramCache::addShader("gray", GXShaderSources::kGray);
}

GXSpriteShaderGray* GXSpriteShaderGray::create(const std::string& file) {
    GXSpriteShaderGray* sprite =
        make<GXSpriteShaderGray>([&](GXSpriteShaderGray* s) { return s->initWithFile(file, true); });
    if (sprite) sprite->onInit();
    return sprite;
}
