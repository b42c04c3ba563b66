// The option readers of the node kinds of GXLayerJson2x.

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/io/FileUtils.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/LayerGradient.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/NodeCast.h"
#include "game/effects/GXSkeletonAnimation.h"
#include "game/framework/layout/GXLayerJson2x.h"
#include "game/framework/nodes/GXButton.h"
#include "game/framework/scroll/GXScrollLayer.h"
#include "game/platform/GXLog.h"

namespace {

// The option readers find their keys in one pass over the node's members (JsonValue::getItems);
// the nine-patch keys of layers and image views follow one another in their tables, in the
// order "Scale9OriginX", "Scale9OriginY", "Scale9Width", "Scale9Height".
eng::Rect capInsetsOf(const eng::JsonValue* insets) {
    // Takes a pointer to the first of four neighbouring items, not to a JSON array. Values 10, 12,
    // 20, 8 in the table order become a rect at (10, 12) sized 20 by 8. The caller's key enum must
    // keep the four together and in that order, or the insets are read from the wrong members.
    return eng::Rect(insets[0].asFloat(), insets[1].asFloat(), insets[2].asFloat(), insets[3].asFloat());
}

// A found member as getChild gives it: only an object or an array.
eng::JsonValue childOf(const eng::JsonValue& item) {
    // A number or string under the key becomes an empty value, so the value readers fall back to
    // their defaults instead of looking for members in it.
    return item.isObject() || item.isArray() ? item : eng::JsonValue();
}

// Each enumerator is the index of its key in kLayerKeys and of its value in LayerItems. A key
// added or moved here must be added or moved at the same place in the table below. kLayerKeyCount
// stays last, since it sizes both arrays.
enum LayerKey { LSize, LClipAble, LComboBoxIndex, LBackColorAlpha, LSingleColor, LFirstColor, LEndColor,
                LColorVector, LFileData, LScale9Enable, LScale9OriginX, LScale9OriginY, LScale9Width,
                LScale9Height, kLayerKeyCount };
constexpr eng::JsonKeys<kLayerKeyCount> kLayerKeys{std::array<std::string_view, kLayerKeyCount>{
    "Size", "ClipAble", "ComboBoxIndex", "BackColorAlpha", "SingleColor", "FirstColor", "EndColor",
    "ColorVector", "FileData", "Scale9Enable", "Scale9OriginX", "Scale9OriginY", "Scale9Width", "Scale9Height"}};
using LayerItems = std::array<eng::JsonValue, kLayerKeyCount>;

// {"R", "G", "B", "A"} [255 each]
eng::Color4B color4Of(const eng::JsonValue& value) {
    // The mask keeps the low byte, so an alpha of 300 becomes 44 instead of being limited to 255.
    return eng::Color4B(GXLayerJson2x::parseJsonColor(value), static_cast<uint8_t>(value.getInt("A", 255) & 0xFF));
}

// Puts a background into the layer's protected node: the layer's size, centred, z order 0.
void addBackground(GXLayer* layer, eng::Node* background) {
    // The layer must have its final size by now, because the position is computed once: a 200 by
    // 100 layer puts the background at (100, 50).
    const eng::Size& size = layer->getContentSize();
    // With the anchor point ignored, the position would mean the lower left corner and the
    // background would sit off centre.
    background->setIgnoreAnchorPointForPosition(false);
    background->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    background->setPosition(size.width / 2.0f, size.height / 2.0f);
    layer->getProtectedNode()->addChild(background, 0, GXLayerJson::kTagBackground);
}

// Chooses by ComboBoxIndex: 1 gives one colour, 2 a gradient, and a missing index or any other
// value no colour background. The opacity comes from BackColorAlpha for both kinds; an "A" member
// inside the colours is not read.
eng::Node* colorBackground(const LayerItems& item, const eng::Size& size) {
    uint8_t alpha = static_cast<uint8_t>(item[LBackColorAlpha].asInt(255) & 0xFF);
    switch (item[LComboBoxIndex].asInt(0)) {
        case 1:
            return eng::LayerColor::create(eng::Color4B(GXLayerJson2x::parseJsonColor(childOf(item[LSingleColor])),
                                                        alpha),
                                           size.width, size.height);
        case 2: {
            eng::Color4B first(GXLayerJson2x::parseJsonColor(childOf(item[LFirstColor])), alpha);
            eng::Color4B end(GXLayerJson2x::parseJsonColor(childOf(item[LEndColor])), alpha);
            // The gradient direction is stored under the ScaleX and ScaleY keys, hence the scale
            // reader. Without the object the direction is (1, 1).
            eng::Vec2 vector = GXLayerJson2x::parseJsonScale(childOf(item[LColorVector]));
            eng::LayerGradient* gradient = eng::LayerGradient::create(first, end, vector);
            if (gradient) gradient->setContentSize(size);
            return gradient;
        }
        default:
            return nullptr;
    }
}

// Returns null without a picture path. A plain sprite keeps the size of its picture, while a
// nine-patch is stretched to the layer's size.
eng::Node* pictureBackground(const LayerItems& item, const eng::Size& size) {
    std::string path = GXLayerJson2x::parseJsonFilePath(childOf(item[LFileData]));
    if (path.empty()) return nullptr;
    if (!item[LScale9Enable].asBool(false)) return eng::Sprite::create(path);
    eng::Scale9Sprite* sprite = eng::Scale9Sprite::create(path, capInsetsOf(&item[LScale9OriginX]));
    if (sprite) sprite->setContentSize(size);
    return sprite;
}

}  // namespace

// ---- layers ----

eng::Node* GXLayerJson2x::readJsonNodeOptionsLayer(const eng::JsonValue& object, eng::Node* node) {
    // A node of another class is handed back untouched, so the caller can go on with what it
    // passed in.
    auto* layer = eng::nodeAs<GXLayer>(node);
    if (!layer) return node;
    const LayerItems item = object.getItems(kLayerKeys);
    // The size has to be set before anything else, because the clip area and both backgrounds are
    // derived from it. Without a Size member the layer keeps the size it came with.
    if (eng::JsonValue size = childOf(item[LSize])) layer->setContentSize(parseJsonSize(size));
    const eng::Size& contentSize = layer->getContentSize();
    if (item[LClipAble].asBool(false)) layer->setClipArea(eng::Rect(eng::Vec2::ZERO, contentSize), false);
    // A layer can have both backgrounds. The colour goes in first and the picture second, both at
    // z order 0, so the order of this list decides which lies above the other.
    for (eng::Node* background : {colorBackground(item, contentSize), pictureBackground(item, contentSize)}) {
        if (background) addBackground(layer, background);
    }
    return layer;
}

// Creates its node itself, because the scroll direction has to be known when the node is made. The
// layer options are then applied to the finished node as for any layer.
eng::Node* GXLayerJson2x::readJsonNodeOptionsScrollLayer(const eng::JsonValue& object, const std::string& name,
                                                         JsonNodeType kind) {
    // Scroll views store their direction under another key than the other scrolling kinds. Only
    // the exact text "Vertical" gives a vertical one; any other value means horizontal.
    const char* key = kind == JsonNodeType::ScrollView ? "ScrollDirectionType" : "DirectionType";
    bool horizontal = std::string(object.getString(key)) != "Vertical";
    auto* scroll = dynamic_cast<GXScrollLayer*>(createJsonNodeByType(name, kind, "", "", horizontal));
    if (!scroll) return nullptr;
    readJsonNodeOptionsLayer(object, scroll);
    // Has to follow the layer options, since a background added there is what brings content into
    // the protected node.
    if (scroll->hasProtectedNode()) scroll->lockLayerJsonBackground();
    scroll->setPageMode(kind == JsonNodeType::PageView);
    return scroll;
}

// ---- pictures and buttons ----

bool GXLayerJson2x::isSkippedSprite(const eng::JsonValue& object) { return object.getBool("EditorOnly", false); }

// May return something other than the node it was given: null for EditorOnly, a new plain node for
// LayoutOnly. EditorOnly is tested first and wins when both are set. Callers must go on with the
// result, not with their own pointer.
eng::Node* GXLayerJson2x::readJsonNodeOptionsSprite(const eng::JsonValue& object, eng::Node* node) {
    enum Key { EditorOnly, LayoutOnly, FileData, FlipX, FlipY, Blend, kKeyCount };
    static constexpr eng::JsonKeys<kKeyCount> kKeys{
        std::array<std::string_view, kKeyCount>{"EditorOnly", "LayoutOnly", "FileData", "FlipX", "FlipY", "BlendFunc"}};
    const std::array<eng::JsonValue, kKeyCount> item = object.getItems(kKeys);
    if (item[EditorOnly].asBool(false)) return nullptr;
    if (item[LayoutOnly].asBool(false)) return eng::Node::create();
    auto* sprite = eng::nodeAs<GXSprite>(node);
    if (!sprite) return node;
    std::string path = parseJsonFilePath(item[FileData]);
    // Without a path the sprite keeps the picture it already has; the flips and the blend function
    // are applied either way.
    if (!path.empty()) sprite->initWithFile(path, true);
    sprite->setFlippedX(item[FlipX].asBool(false));
    sprite->setFlippedY(item[FlipY].asBool(false));
    sprite->setBlendFunc(parseJsonBlendFunc(item[Blend]));  // image views pass it to their nine-patch
    return sprite;
}

// Reads only the size and the nine-patch part; picture, flips and blend function come from the
// sprite reader, which the button reader runs just before this one.
eng::Node* GXLayerJson2x::readJsonNodeOptionsImageView(const eng::JsonValue& object, eng::Node* node) {
    auto* view = eng::nodeAs<GXSpriteImageView>(node);
    if (!view) return node;
    enum Key { Size, Scale9Enable, Scale9OriginX, Scale9OriginY, Scale9Width, Scale9Height, kKeyCount };
    static constexpr eng::JsonKeys<kKeyCount> kKeys{std::array<std::string_view, kKeyCount>{
        "Size", "Scale9Enable", "Scale9OriginX", "Scale9OriginY", "Scale9Width", "Scale9Height"}};
    const std::array<eng::JsonValue, kKeyCount> item = object.getItems(kKeys);
    if (eng::JsonValue size = childOf(item[Size])) view->setContentSize(parseJsonSize(size));
    if (item[Scale9Enable].asBool(false)) {
        // Passes the address of the first inset, so the four Scale9 enumerators after Scale9Enable
        // must stay neighbours.
        view->setCapInsets(capInsetsOf(&item[Scale9OriginX]));
        view->setScale9Enabled(true);
    }
    return view;
}

// Layers three readers: sprite, image view, then the button's own keys. When the sprite reader has
// swapped the button for a plain LayoutOnly node, the casts fail and that node is returned without
// button options.
eng::Node* GXLayerJson2x::readJsonNodeOptionsButton(const eng::JsonValue& object, eng::Node* node) {
    node = readJsonNodeOptionsImageView(object, readJsonNodeOptionsSprite(object, node));
    auto* button = eng::nodeAs<GXButton>(node);
    if (!button) return node;
    enum Key { Normal, Disabled, Pressed, Text, Font, FontSize, TextColor, DisplayState, kKeyCount };
    static constexpr eng::JsonKeys<kKeyCount> kKeys{std::array<std::string_view, kKeyCount>{
        "NormalFileData", "DisabledFileData", "PressedFileData", "ButtonText", "FontResource", "FontSize",
        "TextColor", "DisplayState"}};
    const std::array<eng::JsonValue, kKeyCount> item = object.getItems(kKeys);
    std::string normal = parseJsonFilePath(childOf(item[Normal]));
    std::string disabled = parseJsonFilePath(childOf(item[Disabled]));
    std::string pressed = parseJsonFilePath(childOf(item[Pressed]));
    // The normal picture is both shown and remembered by name, while the other two states only
    // store their names.
    if (!normal.empty()) {
        button->initWithFile(normal, true);
        button->setNormalFileName(normal);
    }
    if (!disabled.empty()) button->setDisabledFileName(disabled);
    if (!pressed.empty()) {
        button->setSelectedFileName(pressed);
        // The click movement is dropped only when the pressed state has a picture of its own to
        // show. With "a.png" for both states, or without a normal picture, it stays.
        if (!normal.empty() && normal != pressed) button->noClickMoveEffect();
    }
    std::string text = item[Text].asString();
    std::string font = parseJsonFilePath(childOf(item[Font]));
    float fontSize = static_cast<float>(item[FontSize].asInt(static_cast<int>(kDefaultFontSize)));
    eng::Color3B color = parseJsonColor(childOf(item[TextColor]));
    // Text, font, size and colour go in together when there is a font file. Without one, the other
    // three are set singly and no empty font path is passed.
    if (!font.empty()) {
        button->setTitle(text, font, fontSize, color);
    } else {
        button->setTitle(text);
        button->setTitleFontSize(fontSize);
        button->setTitleColor(color);
    }
    // Comes after the file names, so a button that starts disabled already knows its disabled
    // picture. A missing DisplayState means enabled.
    button->setEnabled(item[DisplayState].asBool(true), true);
    return button;
}

// ---- text ----

eng::Node* GXLayerJson2x::readJsonNodeOptionsLabel(const eng::JsonValue& object, eng::Node* node) {
    auto* label = eng::nodeAs<eng::Label>(node);
    if (!label) return node;
    // Lives until the function returns, so its scope spans all the setters below. A setter moved
    // out of this function would run outside the batch.
    eng::Label::LayoutBatch batch(label);
    enum Key { CustomSize, Size, HAlign, VAlign, FontSize, Font, Outline, OutlineColor, OutlineSize, Shadow,
               ShadowColor, ShadowX, ShadowY, Color, Text, kKeyCount };
    static constexpr eng::JsonKeys<kKeyCount> kKeys{std::array<std::string_view, kKeyCount>{
        "IsCustomSize", "Size", "HorizontalAlignmentType", "VerticalAlignmentType", "FontSize", "FontResource",
        "OutlineEnabled", "OutlineColor", "OutlineSize", "ShadowEnabled", "ShadowColor", "ShadowOffsetX",
        "ShadowOffsetY", "CColor", "LabelText"}};
    const std::array<eng::JsonValue, kKeyCount> item = object.getItems(kKeys);
    // The Size member counts only together with IsCustomSize; without the flag the label's
    // dimensions are left alone. With the flag but no Size, parseJsonSize gives 0 by 0.
    if (item[CustomSize].asBool(false)) {
        eng::Size size = parseJsonSize(childOf(item[Size]));
        label->setDimensions(size.width, size.height);
    }
    label->setAlignment(textHAlignmentOf(item[HAlign]), textVAlignmentOf(item[VAlign]));
    float fontSize = static_cast<float>(item[FontSize].asInt(static_cast<int>(kDefaultFontSize)));
    std::string font = parseJsonFilePath(childOf(item[Font]));
    label->setFont(font, fontSize);
    // An outline needs a font file: OutlineEnabled on a label without one has no effect. The width
    // defaults to 1 and the colour to opaque white.
    if (!font.empty() && item[Outline].asBool(false)) {
        label->setOutline(color4Of(childOf(item[OutlineColor])), static_cast<float>(item[OutlineSize].asInt(1)));
    }
    if (item[Shadow].asBool(false)) {
        // Each offset has its own default, so a file giving only ShadowOffsetX as 5 gets (5, -2).
        label->setShadow(color4Of(childOf(item[ShadowColor])),
                         eng::Vec2(item[ShadowX].asFloat(2.0f), item[ShadowY].asFloat(-2.0f)));
    }
    // Text is always opaque here, because the alpha of CColor is not read.
    label->setTextColor(eng::Color4B(parseJsonColor(childOf(item[Color])), 255));
    label->setString(item[Text].asString());
    return label;
}

// The text comes from the same key as for ordinary labels, but size, colour and alignment are not
// read for this kind.
eng::Node* GXLayerJson2x::readJsonNodeOptionsBMFont(const eng::JsonValue& object, eng::Node* node) {
    auto* label = eng::nodeAs<eng::Label>(node);
    if (!label) return node;
    eng::Label::LayoutBatch batch(label);
    label->setBMFontFile(parseJsonFilePath(object.getChild("LabelBMFontFile_CNB")));
    label->setString(object.getString("LabelText"));
    return label;
}

// ---- kinds made from files ----

eng::Node* GXLayerJson2x::readJsonNodeOptionsParticle(const eng::JsonValue& object, const std::string& name) {
    // The node is created here, not passed in, because its file must be known at creation. A
    // failed creation or an unexpected class both give null from the cast.
    auto* particle = dynamic_cast<eng::ParticleSystemQuad*>(createJsonNodeByType(
        name, JsonNodeType::Particle, parseJsonFilePath(object.getChild("FileData")), "", false));
    if (!particle) return nullptr;
    // Applied even when the layout has no BlendFunc, so the default pair then replaces whatever
    // blend the particle was created with.
    particle->setBlendFunc(parseJsonBlendFunc(object.getChild("BlendFunc")));
    return particle;
}

// Uses the same two flags as sprites, in the same order: EditorOnly gives null, LayoutOnly a plain
// node that holds the place.
eng::Node* GXLayerJson2x::readJsonNodeOptionsSpine(const eng::JsonValue& object, const std::string& name) {
    if (isSkippedSprite(object)) return nullptr;
    if (object.getBool("LayoutOnly", false)) return eng::Node::create();
    std::string skeleton = parseJsonFilePath(object.getChild("JsonFile"));
    std::string atlas = skeleton;
    // The atlas is expected next to the skeleton under the same name. In "hero/run.json" the
    // search finds index 8, and replacing those 5 characters gives "hero/run.atlas". Without
    // ".json" both paths stay equal.
    size_t dot = atlas.rfind(".json");
    if (dot != std::string::npos) atlas.replace(dot, 5, ".atlas");
    auto* node = dynamic_cast<GXSkeletonAnimation*>(createJsonNodeByType(name, JsonNodeType::Skeleton, skeleton, atlas, false));
    if (!node) return nullptr;
    const std::string skin = object.getString("Skin");
    // An unknown skin is only logged; the node is kept and its animation may still start.
    if (!skin.empty() && !node->setSkin(skin)) gxLog("GXLayerJson2x::readJsonNodeOptionsSpine", "no skin " + skin);
    const std::string animation = object.getString("Animation");
    // AutoPlay and Loop both count as true when missing, so a file that only names an animation
    // plays it endlessly.
    if (object.getBool("AutoPlay", true) && !animation.empty()) node->playAnimation(animation, object.getBool("Loop", true));
    return node;
}

eng::Node* GXLayerJson2x::readJsonNodeOptionsTMXTiledMap(const eng::JsonValue& object, const std::string& name) {
    return createJsonNodeByType(name, JsonNodeType::TMXTiledMap, parseJsonFilePath(object.getChild("FileData")),
                                "", false);
}

// Fills an already created nested layer from its own layout file. Without a path it stays in the
// tree as an empty layer.
eng::Node* GXLayerJson2x::readJsonNodeOptionsLayerJson(const eng::JsonValue& object, eng::Node* node) {
    auto* nested = eng::nodeAs<GXLayerJson2x>(node);
    if (!nested) return node;
    std::string path = parseJsonFilePath(object.getChild("FileData"));
    if (path.empty()) return nested;
    // s_filesBeingRead holds the layouts whose reading is still in progress. If a.json nests
    // b.json and that nests a.json again, the second a.json is found in the list and refused,
    // which ends the recursion. Paths are compared as text, so two spellings of one file count as
    // different; the depth limit bounds that case as well.
    bool cycle = std::find(s_filesBeingRead.begin(), s_filesBeingRead.end(), path) != s_filesBeingRead.end();
    if (cycle || s_filesBeingRead.size() >= static_cast<size_t>(kMaxNestedLayouts)) {
        gxLog("GXLayerJson2x::readJsonNodeOptionsLayerJson",
              std::string(cycle ? "layout nests itself: " : "layouts nested too deeply: ") + path);
        return nullptr;
    }
    // A nested layout that fails to load gives null, not a partly filled layer.
    return nested->initFromJsonFile(path) ? nested : nullptr;
}
