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

eng::Rect capInsetsOf(const eng::JsonValue& object) {
    return eng::Rect(object.getFloat("Scale9OriginX"), object.getFloat("Scale9OriginY"),
                     object.getFloat("Scale9Width"), object.getFloat("Scale9Height"));
}

// {"R", "G", "B", "A"} [255 each]
eng::Color4B color4Of(const eng::JsonValue& value) {
    return eng::Color4B(GXLayerJson2x::parseJsonColor(value), static_cast<uint8_t>(value.getInt("A", 255) & 0xFF));
}

// Puts a background into the layer's protected node: the layer's size, centred, z order 0.
void addBackground(GXLayer* layer, eng::Node* background) {
    const eng::Size& size = layer->getContentSize();
    background->setIgnoreAnchorPointForPosition(false);
    background->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    background->setPosition(size.width / 2.0f, size.height / 2.0f);
    layer->getProtectedNode()->addChild(background, 0, GXLayerJson::kTagBackground);
}

eng::Node* colorBackground(const eng::JsonValue& object, const eng::Size& size) {
    uint8_t alpha = static_cast<uint8_t>(object.getInt("BackColorAlpha", 255) & 0xFF);
    switch (object.getInt("ComboBoxIndex", 0)) {
        case 1:
            return eng::LayerColor::create(eng::Color4B(GXLayerJson2x::parseJsonColor(object.getChild("SingleColor")),
                                                        alpha),
                                           size.width, size.height);
        case 2: {
            eng::Color4B first(GXLayerJson2x::parseJsonColor(object.getChild("FirstColor")), alpha);
            eng::Color4B end(GXLayerJson2x::parseJsonColor(object.getChild("EndColor")), alpha);
            eng::Vec2 vector = GXLayerJson2x::parseJsonScale(object.getChild("ColorVector"));
            eng::LayerGradient* gradient = eng::LayerGradient::create(first, end, vector);
            if (gradient) gradient->setContentSize(size);
            return gradient;
        }
        default:
            return nullptr;
    }
}

eng::Node* pictureBackground(const eng::JsonValue& object, const eng::Size& size) {
    std::string path = GXLayerJson2x::parseJsonFilePath(object.getChild("FileData"));
    if (path.empty()) return nullptr;
    if (!object.getBool("Scale9Enable", false)) return eng::Sprite::create(path);
    eng::Scale9Sprite* sprite = eng::Scale9Sprite::create(path, capInsetsOf(object));
    if (sprite) sprite->setContentSize(size);
    return sprite;
}

}  // namespace

// ---- layers ----

eng::Node* GXLayerJson2x::readJsonNodeOptionsLayer(const eng::JsonValue& object, eng::Node* node) {
    auto* layer = eng::nodeAs<GXLayer>(node);
    if (!layer) return node;
    eng::JsonValue size = object.getChild("Size");
    if (size) layer->setContentSize(parseJsonSize(size));
    const eng::Size& contentSize = layer->getContentSize();
    if (object.getBool("ClipAble", false)) layer->setClipArea(eng::Rect(eng::Vec2::ZERO, contentSize), false);
    for (eng::Node* background : {colorBackground(object, contentSize), pictureBackground(object, contentSize)}) {
        if (background) addBackground(layer, background);
    }
    return layer;
}

eng::Node* GXLayerJson2x::readJsonNodeOptionsScrollLayer(const eng::JsonValue& object, const std::string& name,
                                                         JsonNodeType kind) {
    const char* key = kind == JsonNodeType::ScrollView ? "ScrollDirectionType" : "DirectionType";
    bool horizontal = std::string(object.getString(key)) != "Vertical";
    auto* scroll = dynamic_cast<GXScrollLayer*>(createJsonNodeByType(name, kind, "", "", horizontal));
    if (!scroll) return nullptr;
    readJsonNodeOptionsLayer(object, scroll);
    if (scroll->hasProtectedNode()) scroll->lockLayerJsonBackground();
    scroll->setPageMode(kind == JsonNodeType::PageView);
    return scroll;
}

// ---- pictures and buttons ----

bool GXLayerJson2x::isSkippedSprite(const eng::JsonValue& object) { return object.getBool("EditorOnly", false); }

eng::Node* GXLayerJson2x::readJsonNodeOptionsSprite(const eng::JsonValue& object, eng::Node* node) {
    if (isSkippedSprite(object)) return nullptr;
    enum Key { LayoutOnly, FileData, FlipX, FlipY, Blend, kKeyCount };
    static constexpr std::array<std::string_view, kKeyCount> kKeys = {"LayoutOnly", "FileData", "FlipX", "FlipY",
                                                                      "BlendFunc"};
    const std::array<eng::JsonValue, kKeyCount> item = object.getItems(kKeys);
    if (item[LayoutOnly].asBool(false)) return eng::Node::create();
    auto* sprite = eng::nodeAs<GXSprite>(node);
    if (!sprite) return node;
    std::string path = parseJsonFilePath(item[FileData]);
    if (!path.empty()) sprite->initWithFile(path, true);
    sprite->setFlippedX(item[FlipX].asBool(false));
    sprite->setFlippedY(item[FlipY].asBool(false));
    sprite->setBlendFunc(parseJsonBlendFunc(item[Blend]));  // image views pass it to their nine-patch
    return sprite;
}

eng::Node* GXLayerJson2x::readJsonNodeOptionsImageView(const eng::JsonValue& object, eng::Node* node) {
    auto* view = eng::nodeAs<GXSpriteImageView>(node);
    if (!view) return node;
    eng::JsonValue size = object.getChild("Size");
    if (size) view->setContentSize(parseJsonSize(size));
    if (object.getBool("Scale9Enable", false)) {
        view->setCapInsets(capInsetsOf(object));
        view->setScale9Enabled(true);
    }
    return view;
}

eng::Node* GXLayerJson2x::readJsonNodeOptionsButton(const eng::JsonValue& object, eng::Node* node) {
    node = readJsonNodeOptionsImageView(object, readJsonNodeOptionsSprite(object, node));
    auto* button = eng::nodeAs<GXButton>(node);
    if (!button) return node;
    std::string normal = parseJsonFilePath(object.getChild("NormalFileData"));
    std::string disabled = parseJsonFilePath(object.getChild("DisabledFileData"));
    std::string pressed = parseJsonFilePath(object.getChild("PressedFileData"));
    if (!normal.empty()) {
        button->initWithFile(normal, true);
        button->setNormalFileName(normal);
    }
    if (!disabled.empty()) button->setDisabledFileName(disabled);
    if (!pressed.empty()) {
        button->setSelectedFileName(pressed);
        if (!normal.empty() && normal != pressed) button->noClickMoveEffect();
    }
    std::string text = object.getString("ButtonText");
    std::string font = parseJsonFilePath(object.getChild("FontResource"));
    float fontSize = static_cast<float>(object.getInt("FontSize", static_cast<int>(kDefaultFontSize)));
    eng::Color3B color = parseJsonColor(object.getChild("TextColor"));
    if (!font.empty()) {
        button->setTitle(text, font, fontSize, color);
    } else {
        button->setTitle(text);
        button->setTitleFontSize(fontSize);
        button->setTitleColor(color);
    }
    button->setEnabled(object.getBool("DisplayState", true), true);
    return button;
}

// ---- text ----

eng::Node* GXLayerJson2x::readJsonNodeOptionsLabel(const eng::JsonValue& object, eng::Node* node) {
    auto* label = eng::nodeAs<eng::Label>(node);
    if (!label) return node;
    eng::Label::LayoutBatch batch(label);
    if (object.getBool("IsCustomSize", false)) {
        eng::Size size = parseJsonSize(object.getChild("Size"));
        label->setDimensions(size.width, size.height);
    }
    label->setAlignment(parseJsonTextHAlignment(object), parseJsonTextVAlignment(object));
    float fontSize = static_cast<float>(object.getInt("FontSize", static_cast<int>(kDefaultFontSize)));
    std::string font = parseJsonFilePath(object.getChild("FontResource"));
    label->setFont(font, fontSize);
    if (!font.empty() && object.getBool("OutlineEnabled", false)) {
        label->setOutline(color4Of(object.getChild("OutlineColor")),
                          static_cast<float>(object.getInt("OutlineSize", 1)));
    }
    if (object.getBool("ShadowEnabled", false)) {
        label->setShadow(color4Of(object.getChild("ShadowColor")),
                         eng::Vec2(object.getFloat("ShadowOffsetX", 2.0f), object.getFloat("ShadowOffsetY", -2.0f)));
    }
    label->setTextColor(eng::Color4B(parseJsonColor(object.getChild("CColor")), 255));
    label->setString(object.getString("LabelText"));
    return label;
}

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
    auto* particle = dynamic_cast<eng::ParticleSystemQuad*>(createJsonNodeByType(
        name, JsonNodeType::Particle, parseJsonFilePath(object.getChild("FileData")), "", false));
    if (!particle) return nullptr;
    particle->setBlendFunc(parseJsonBlendFunc(object.getChild("BlendFunc")));
    return particle;
}

eng::Node* GXLayerJson2x::readJsonNodeOptionsSpine(const eng::JsonValue& object, const std::string& name) {
    if (isSkippedSprite(object)) return nullptr;
    if (object.getBool("LayoutOnly", false)) return eng::Node::create();
    std::string skeleton = parseJsonFilePath(object.getChild("JsonFile"));
    std::string atlas = skeleton;
    size_t dot = atlas.rfind(".json");
    if (dot != std::string::npos) atlas.replace(dot, 5, ".atlas");
    auto* node = dynamic_cast<GXSkeletonAnimation*>(createJsonNodeByType(name, JsonNodeType::Skeleton, skeleton, atlas, false));
    if (!node) return nullptr;
    const std::string skin = object.getString("Skin");
    if (!skin.empty() && !node->setSkin(skin)) gxLog("GXLayerJson2x::readJsonNodeOptionsSpine", "no skin " + skin);
    const std::string animation = object.getString("Animation");
    if (object.getBool("AutoPlay", true) && !animation.empty()) node->playAnimation(animation, object.getBool("Loop", true));
    return node;
}

eng::Node* GXLayerJson2x::readJsonNodeOptionsTMXTiledMap(const eng::JsonValue& object, const std::string& name) {
    return createJsonNodeByType(name, JsonNodeType::TMXTiledMap, parseJsonFilePath(object.getChild("FileData")),
                                "", false);
}

eng::Node* GXLayerJson2x::readJsonNodeOptionsLayerJson(const eng::JsonValue& object, eng::Node* node) {
    auto* nested = eng::nodeAs<GXLayerJson2x>(node);
    if (!nested) return node;
    std::string path = parseJsonFilePath(object.getChild("FileData"));
    if (path.empty()) return nested;
    bool cycle = std::find(s_filesBeingRead.begin(), s_filesBeingRead.end(), path) != s_filesBeingRead.end();
    if (cycle || s_filesBeingRead.size() >= static_cast<size_t>(kMaxNestedLayouts)) {
        gxLog("GXLayerJson2x::readJsonNodeOptionsLayerJson",
              std::string(cycle ? "layout nests itself: " : "layouts nested too deeply: ") + path);
        return nullptr;
    }
    return nested->initFromJsonFile(path) ? nested : nullptr;
}
