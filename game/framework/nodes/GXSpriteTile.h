#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "game/framework/nodes/GXSprite.h"

// A GXSprite showing `rect` of its picture with the texture repeated: a rectangle larger than the
// picture shows it tiled. The texture (shared through the cache) is switched to linear filtering
// and repeat wrapping.
class GXSpriteTile : public GXSprite {
public:
    static GXSpriteTile* create(const std::string& file, const eng::Rect& rect);  // null when missing

protected:
    GXSpriteTile() = default;
};
