// The option readers of the node kinds of GXLayerJson1x.

#include <cstdint>

#include "engine/io/JsonDocument.h"
#include "engine/nodes/Label.h"
#include "game/effects/GXSkeletonAnimation.h"
#include "game/framework/layout/GXLayerJson1x.h"
#include "game/framework/nodes/GXButton.h"
#include "game/framework/scroll/GXScrollLayer.h"
#include "game/platform/GXLog.h"

namespace {

// The keys are parameters because a button has a second set, "textColorR" and so on, for its
// title. A missing channel counts as 255, so an object with no colour keys comes out white.
eng::Color3B colorOf(const eng::JsonValue& options, const char* r, const char* g, const char* b) {
    // The mask keeps the low eight bits, so values out of range wrap instead of being clamped: 256
    // gives 0, 300 gives 44 and -1 gives 255.
    auto channel = [&options](const char* key) { return static_cast<uint8_t>(options.getInt(key, 255) & 0xFF); };
    return eng::Color3B(channel(r), channel(g), channel(b));
}

eng::Size sizeOf(const eng::JsonValue& options) {
    return eng::Size(options.getFloat("width", 0.0f), options.getFloat("height", 0.0f));
}

uint8_t opacityOf(const eng::JsonValue& options) { return static_cast<uint8_t>(options.getInt("opacity", 255) & 0xFF); }

// A missing key counts as true, so pictures, buttons and bitmap fonts take "width" and "height"
// only where the file says false. Panels and scroll layers don't ask and take the size regardless.
bool keepsOwnSize(const eng::JsonValue& options) { return options.getBool("ignoreSize", true); }

// 0 left, 1 centre, 2 (or anything else) right.
eng::TextHAlignment hAlignmentOf(int value) {
    if (value == 0) return eng::TextHAlignment::Left;
    return value == 1 ? eng::TextHAlignment::Center : eng::TextHAlignment::Right;
}

// 0 top, 1 centre, 2 (or anything else) bottom.
eng::TextVAlignment vAlignmentOf(int value) {
    if (value == 0) return eng::TextVAlignment::Top;
    return value == 1 ? eng::TextVAlignment::Center : eng::TextVAlignment::Bottom;
}

}  // namespace

// ---- the keys of every kind ----

void GXLayerJson1x::readCommonOptions(const eng::JsonValue& options, eng::Node* node) {
    // Each setter runs even when its key is missing, so earlier values of the node are
    // overwritten: an object with no keys ends at (0, 0), scale 1, anchor (0.5, 0.5), tag 0 and
    // visible.
    node->setLocalZOrder(options.getInt("ZOrder", 0));
    node->setPosition(options.getFloat("x", 0.0f), options.getFloat("y", 0.0f));
    node->setScale(options.getFloat("scaleX", 1.0f), options.getFloat("scaleY", 1.0f));
    node->setAnchorPoint(eng::Vec2(options.getFloat("anchorPointX", 0.5f), options.getFloat("anchorPointY", 0.5f)));
    node->setRotation(options.getFloat("rotation", 0.0f));
    node->setTag(options.getInt("tag", 0));
    node->setVisible(options.getBool("visible", true));
}

void GXLayerJson1x::readColorAndOpacity(const eng::JsonValue& options, eng::Node* node) {
    node->setColor(colorOf(options, "colorR", "colorG", "colorB"));
    node->setOpacity(opacityOf(options));
}

// ---- pictures and buttons ----

void GXLayerJson1x::initPicture(GXSprite* sprite, const std::string& path) const {
    // Without a path neither init call is made and the sprite stays as it was created.
    if (path.empty()) return;
    // The same string is a frame name in one mode and a file path in the other, so the mode has to
    // be settled before any picture is read.
    if (m_spriteFrameMode) {
        sprite->initWithSpriteFrameName(path);
    } else {
        sprite->initWithFile(path, true);
    }
}

// Both callers run this after initPicture, so that a size given in the file is set last and
// replaces the one that came with the picture.
void GXLayerJson1x::readSpriteLook(const eng::JsonValue& options, GXSprite* sprite) {
    readColorAndOpacity(options, sprite);
    sprite->setFlippedX(options.getBool("flipX", false));
    sprite->setFlippedY(options.getBool("flipY", false));
    if (!keepsOwnSize(options)) sprite->setContentSize(sizeOf(options));
}

eng::Node* GXLayerJson1x::readPictureOptions(const eng::JsonValue& options, eng::Node* node) {
    auto* sprite = dynamic_cast<GXSprite*>(node);
    // A node of another class is handed back unchanged, not null, so the caller keeps it without
    // its picture.
    if (!sprite) return node;
    initPicture(sprite, getJsonOptionsPath(options, "fileNameData"));
    readSpriteLook(options, sprite);
    return sprite;
}

eng::Node* GXLayerJson1x::readButtonOptions(const eng::JsonValue& options, eng::Node* node) {
    auto* button = dynamic_cast<GXButton*>(node);
    if (!button) return node;
    std::string normal = getJsonOptionsPath(options, "normalData");
    if (!normal.empty()) button->setNormalFileName(normal);
    // The normal picture goes in twice: as the button's file name for that state, and here as the
    // picture it shows as a sprite.
    initPicture(button, normal);
    std::string pressed = getJsonOptionsPath(options, "pressedData");
    if (!pressed.empty()) {
        button->setSelectedFileName(pressed);
        // Only a button with a pressed picture gives up the move effect; the others keep it as
        // their answer to a click.
        button->noClickMoveEffect();
    }
    std::string disabled = getJsonOptionsPath(options, "disabledData");
    if (!disabled.empty()) button->setDisabledFileName(disabled);
    // Both keys must be present, though their values may be empty. With either one missing,
    // "fontSize" and the text colour are not read at all.
    if (options.getItem("text") && options.getItem("fontName")) {
        button->setTitle(options.getString("text"), options.getString("fontName"),
                         options.getFloat("fontSize", kDefaultFontSize),
                         colorOf(options, "textColorR", "textColorG", "textColorB"));
    }
    readSpriteLook(options, button);
    return button;
}

// ---- layers ----

eng::Node* GXLayerJson1x::readPanelOptions(const eng::JsonValue& options, eng::Node* node) {
    auto* layer = dynamic_cast<GXLayer*>(node);
    if (!layer) return node;
    layer->setContentSize(sizeOf(options));
    // The area starts at the layer's own origin and has the size set above: a 200 by 100 panel
    // clips to (0, 0, 200, 100).
    if (options.getBool("clipAble", false)) layer->setClipArea(eng::Rect(eng::Vec2::ZERO, sizeOf(options)), false);
    return layer;
}

// The layer is made here and not passed in, because its direction has to be known at creation.
// Null means that no node could be made.
eng::Node* GXLayerJson1x::readScrollOptions(const eng::JsonValue& options, const std::string& name, JsonNodeType kind) {
    // Only 1 turns horizontal off; a missing key reads as 2 and so gives a horizontal layer.
    bool horizontal = options.getInt("direction", 2) != 1;
    auto* scroll = dynamic_cast<GXScrollLayer*>(createJsonNodeByType(name, kind, "", "", horizontal));
    if (!scroll) return nullptr;
    scroll->setContentSize(sizeOf(options));
    if (options.getBool("editorClipAble", false)) scroll->setClipEnabled(true);  // initWithSubNodes sets the area
    scroll->setPageMode(kind == JsonNodeType::PageView);
    return scroll;
}

// ---- text ----

eng::Node* GXLayerJson1x::readLabelOptions(const eng::JsonValue& options, eng::Node* node) {
    auto* label = dynamic_cast<eng::Label*>(node);
    if (!label) return node;
    float areaWidth = options.getFloat("areaWidth", 0.0f);
    float areaHeight = options.getFloat("areaHeight", 0.0f);
    // Both extents are needed: a width of 200 with a height of 0 leaves the dimensions alone.
    // Fractions are dropped, so 120.7 becomes 120.
    if (areaWidth != 0.0f && areaHeight != 0.0f) {
        label->setDimensions(static_cast<float>(static_cast<int>(areaWidth)),
                             static_cast<float>(static_cast<int>(areaHeight)));
    }
    // The text colour keeps full alpha and "opacity" goes to the node alone, so that it is not
    // counted in both places.
    label->setTextColor(eng::Color4B(colorOf(options, "colorR", "colorG", "colorB"), 255));
    label->setOpacity(opacityOf(options));
    float fontSize = static_cast<float>(static_cast<int>(options.getFloat("fontSize", kDefaultFontSize)));
    label->setFont(options.getString("fontName"), fontSize);  // "" keeps the label's font
    label->setAlignment(hAlignmentOf(options.getInt("hAlignment", 1)), vAlignmentOf(options.getInt("vAlignment", 1)));
    label->setString(options.getString("text"));
    return label;
}

eng::Node* GXLayerJson1x::readBMFontOptions(const eng::JsonValue& options, eng::Node* node) {
    auto* label = dynamic_cast<eng::Label*>(node);
    if (!label) return node;
    readColorAndOpacity(options, label);
    label->setBMFontFile(getJsonOptionsPath(options, "fileNameData"));
    label->setString(options.getString("text"));
    // The size is set after font and text, so neither of those calls can replace it.
    if (!keepsOwnSize(options)) label->setContentSize(sizeOf(options));
    return label;
}

// ---- skeletons ----

eng::Node* GXLayerJson1x::readSkeletonOptions(const eng::JsonValue& options, const std::string& name) {
    eng::JsonDocument custom;
    std::string text = options.getString("customProperty");
    // Empty text is not parsed and ends at the missing-names log below, while malformed text
    // returns here. The file and node names tell the parser's log which node was at fault.
    if (!text.empty() && !custom.parse(text, getJsonFileName() + " " + name)) return nullptr;  // logged
    eng::JsonValue property = custom.root();
    std::string skeleton = property.getString("JsonFile");
    std::string atlas = property.getString("AtlasFile");
    if (skeleton.empty() || atlas.empty()) {
        gxLog("GXLayerJson1x", "skeleton node " + name + " skipped, its customProperty names no JsonFile and AtlasFile");
        return nullptr;
    }
    auto* node = dynamic_cast<GXSkeletonAnimation*>(createJsonNodeByType(name, JsonNodeType::Skeleton, skeleton, atlas,
                                                                          false));
    if (!node) return nullptr;
    std::string skin = property.getString("Skin");
    // An unknown skin costs only a log line; the node is kept and its animation still starts.
    if (!skin.empty() && !node->setSkin(skin)) gxLog("GXLayerJson1x", "skeleton node " + name + " has no skin " + skin);
    std::string animation = property.getString("Animation");
    if (!animation.empty()) node->playAnimation(animation, property.getBool("AniLoop", false));
    // For a skeleton the file's size sets the touch area, not the content size.
    if (!keepsOwnSize(options)) node->setTouchAbleSize(sizeOf(options));
    return node;
}
