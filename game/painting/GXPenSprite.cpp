/*
 * Both factories build in two phases: a sprite goes to the autorelease pool only once its init has
 * succeeded; otherwise it is deleted, which does nothing for a null pointer.
 */
#include "game/painting/GXPenSprite.h"

#include <new>

GXPenSprite* GXPenSprite::create(const std::string& fileName) {
    auto* sprite = new (std::nothrow) GXPenSprite();
    if (sprite && sprite->initWithFile(fileName)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}

GXPenSprite* GXPenSprite::createWithTexture(eng::Texture2D* texture) {
    auto* sprite = texture ? new (std::nothrow) GXPenSprite() : nullptr;
    if (sprite && sprite->initWithTexture(texture)) {
        sprite->autorelease();
        return sprite;
    }
    delete sprite;
    return nullptr;
}
