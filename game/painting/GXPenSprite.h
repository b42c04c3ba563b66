#pragma once

#include <string>

#include "engine/nodes/Sprite.h"

// The sprite a pen stamps with. The renderer copies a sprite's quad when it is recorded, so one
// stamp sprite can be moved and drawn again at once, in queued and in immediate render textures.
class GXPenSprite : public eng::Sprite {
public:
    static GXPenSprite* create(const std::string& fileName);         // null + log when unreadable
    static GXPenSprite* createWithTexture(eng::Texture2D* texture);  // null for a null texture

protected:
    GXPenSprite() = default;
};
