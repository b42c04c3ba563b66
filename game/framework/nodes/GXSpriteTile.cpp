/*
 * Creates the tiled sprite; texture settings are applied only after initWithFile succeeds, because
 * getTexture() is used unchecked, and a failed load makes create() return null.
 */
#include "game/framework/nodes/GXSpriteTile.h"

#include <new>

GXSpriteTile* GXSpriteTile::create(const std::string& file, const eng::Rect& rect) {
    return make(new (std::nothrow) GXSpriteTile(), [&](GXSpriteTile* s) {
        if (!s->initWithFile(file, rect, true)) return false;
        s->getTexture()->setFilter(eng::Texture2D::Filter::Linear);
        s->getTexture()->setWrap(eng::Texture2D::Wrap::Repeat, eng::Texture2D::Wrap::Repeat);
        return true;
    });
}
