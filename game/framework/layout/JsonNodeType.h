#pragma once

// The node kinds of a layout file, by its "ctype" (or "classname" in the older format).
enum class JsonNodeType {
    None = 0,         // unknown or missing: the node and its subtree are skipped
    Layer = 1,        // GXLayer
    Sprite = 2,       // GXSprite
    Button = 3,       // GXButton
    Label = 4,        // engine label
    Skeleton = 5,     // skeleton animation
    BMFont = 6,       // engine label with a bitmap font
    ScrollView = 7,   // GXHScrollLayer or GXVScrollLayer
    ListView = 8,     // as ScrollView, its content aligned to the top when vertical
    PageView = 9,     // as ScrollView, in page mode
    ImageView = 10,   // GXSpriteImageView
    Particle = 11,    // engine particle system
    LayerJson = 12,   // a nested layout
    TMXTiledMap = 13, // tile map
};

inline bool isScrollNodeType(JsonNodeType kind) {
    return kind == JsonNodeType::ScrollView || kind == JsonNodeType::ListView || kind == JsonNodeType::PageView;
}
