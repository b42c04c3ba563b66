/*
 * Turns a parsed layout document into a node tree, with the layout itself as the root node. For
 * each child object the "ctype" picks a kind, the node is made, its kind's reader and then the
 * general reader apply the keys, and its own children follow by recursion before it is added to
 * its parent. A null from a reader drops that node with its subtree, and its siblings go on. The
 * depth count and the chain of open files are static, so nested layouts share them with the layout
 * that names them. The timeline is read last, when the tree is complete.
 */
#include "game/framework/layout/GXLayerJson2x.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <new>

#include "engine/io/JsonDocument.h"
#include "engine/timeline/RotationSkew.h"
#include "game/framework/scroll/GXScrollLayer.h"
#include "game/platform/GXLog.h"

// Being shared by all layouts, the count goes on through nested files: a layout read at level 40
// has its children at 41, not at 1. It is a plain int, so layouts have to be read on one thread.
int GXLayerJson2x::s_nodeDepth = 0;
std::vector<std::string> GXLayerJson2x::s_filesBeingRead;

namespace {

struct KindName {
    std::string_view ctype;
    JsonNodeType kind;
};

// The match is exact and several names may share a kind. A new kind also needs a case in
// readOptionsOfKind and, if its reader makes the node, an entry in madeByOptionReader.
constexpr KindName kKinds[] = {
    {"PanelObjectData", JsonNodeType::Layer},
    {"LayerObjectData", JsonNodeType::Layer},
    {"SingleNodeObjectData", JsonNodeType::Layer},
    {"SpriteObjectData", JsonNodeType::Sprite},
    {"QNSpriteObjectData", JsonNodeType::Sprite},
    {"ButtonObjectData", JsonNodeType::Button},
    {"TextObjectData", JsonNodeType::Label},
    {"QNSpineObjectData", JsonNodeType::Skeleton},
    {"TextBMFontObjectData", JsonNodeType::BMFont},
    {"ScrollViewObjectData", JsonNodeType::ScrollView},
    {"ListViewObjectData", JsonNodeType::ListView},
    {"PageViewObjectData", JsonNodeType::PageView},
    {"ImageViewObjectData", JsonNodeType::ImageView},
    {"ParticleObjectData", JsonNodeType::Particle},
    {"ProjectNodeObjectData", JsonNodeType::LayerJson},
    {"GameMapObjectData", JsonNodeType::TMXTiledMap},
};

// Kinds whose option reader makes the node itself.
bool madeByOptionReader(JsonNodeType kind) {
    // For these kinds createAndReadJsonNode passes a null node, and readOptionsOfKind gives their
    // readers the name instead.
    return kind == JsonNodeType::Skeleton || isScrollNodeType(kind) || kind == JsonNodeType::Particle ||
           kind == JsonNodeType::TMXTiledMap;
}

// Keeps the count of node levels being read for as long as it lives.
class DepthStep {
public:
    explicit DepthStep(int& depth) : m_depth(depth) { ++m_depth; }
    ~DepthStep() { --m_depth; }
    // A copy would lower the count a second time when destroyed.
    DepthStep(const DepthStep&) = delete;
    DepthStep& operator=(const DepthStep&) = delete;

private:
    int& m_depth;
};

}  // namespace

// ---- creation ----

GXLayerJson2x* GXLayerJson2x::create() {
    auto* layout = new (std::nothrow) GXLayerJson2x();
    // The layout joins the autorelease pool only after init succeeds, so the delete below never
    // hits an object the pool will release too.
    if (layout && layout->init()) {
        layout->autorelease();
        return layout;
    }
    delete layout;
    return nullptr;
}

GXLayerJson2x* GXLayerJson2x::create(const std::string& file) {
    auto* layout = new (std::nothrow) GXLayerJson2x();
    if (layout && layout->initFromJsonFile(file)) {
        layout->autorelease();
        return layout;
    }
    delete layout;
    return nullptr;
}

bool GXLayerJson2x::initFromJsonFile(const std::string& file) {
    return initFromFileOfFormat(file, false, "GXLayerJson2x::initFromJsonFile");
}

bool GXLayerJson2x::initFromJson(const eng::JsonDocument& document, const std::string& file) {
    if (!GXLayerJson::initFromJson(document, file)) return false;
    // Cleared before the early return below, or a layout read again from a file without ObjectData
    // would keep its old animations.
    m_timeline.reset();
    eng::JsonValue content = document.root().getChild("Content").getChild("Content");
    eng::JsonValue objectData = content.getChild("ObjectData");
    if (!objectData.isObject()) {
        gxLog("GXLayerJson2x::initFromJson", "no ObjectData in " + file);
        // Still a success: the caller gets a usable layout without nodes from the file.
        return true;
    }
    // The file is on the chain only while its nodes are read, so push and pop must stay paired
    // around this call.
    s_filesBeingRead.push_back(file);
    readJsonNode(objectData, this);
    s_filesBeingRead.pop_back();
    // Must follow the nodes: showing frame 0 needs them in place with their action tags.
    readTimeline(content);
    return true;
}

// ---- the tree walk ----

JsonNodeType GXLayerJson2x::getJsonNodeType(const eng::JsonValue& object) {
    const std::string_view ctype = object.getString("ctype");
    for (const KindName& entry : kKinds) {
        if (entry.ctype == ctype) return entry.kind;
    }
    return JsonNodeType::None;
}

eng::Node* GXLayerJson2x::createAndReadJsonNode(const eng::JsonValue& object, JsonNodeType& kind) {
    kind = getJsonNodeType(object);
    if (kind == JsonNodeType::None) return nullptr;
    const std::string name = object.getString("Name");
    eng::Node* node = nullptr;
    if (!madeByOptionReader(kind)) {
        node = createJsonNodeByType(name, kind, "", "", false);
        if (!node) return nullptr;
    }
    eng::Node* result = readNodeOfKind(object, node, kind, name);
    // Runs when the node has its options and children but has not yet been added to its parent.
    if (result) readJsonNodeCompleted(name, result);
    return result;
}

eng::Node* GXLayerJson2x::readJsonNode(const eng::JsonValue& object, eng::Node* node) {
    const JsonNodeType kind = getJsonNodeType(object);
    return readNodeOfKind(object, node, kind, nameOf(object, kind));
}

std::string GXLayerJson2x::nameOf(const eng::JsonValue& object, JsonNodeType kind) {
    return kind == JsonNodeType::None ? std::string() : std::string(object.getString("Name"));
}

eng::Node* GXLayerJson2x::readNodeOfKind(const eng::JsonValue& object, eng::Node* node, JsonNodeType kind,
                                         const std::string& name) {
    eng::Node* result = readOptionsOfKind(object, node, kind, name);
    if (!result) return nullptr;
    readChildren(object, result);
    // Has to wait for readChildren, as before it the list has no items to align.
    if (kind == JsonNodeType::ListView) alignListToTop(result);
    return result;
}

void GXLayerJson2x::readChildren(const eng::JsonValue& object, eng::Node* node) {
    eng::JsonValue children = object.getChild("Children");
    if (children.size() == 0) return;
    // Only the children are left out; the node at the limit is kept with its options.
    if (s_nodeDepth >= kMaxNodeDepth) {
        gxLog("GXLayerJson2x::readJsonNode", "nodes nested too deeply, children skipped in " + getJsonFileName());
        return;
    }
    DepthStep step(s_nodeDepth);
    // Children already there are counted in, since the node may not be empty when its file
    // children arrive.
    node->reserveChildren(node->getChildrenCount() + children.size());
    int zOrder = 0;
    for (size_t i = 0; i < children.size(); ++i) {
        JsonNodeType childKind = JsonNodeType::None;
        eng::Node* child = createAndReadJsonNode(children.getItemAt(i), childKind);
        if (!child) continue;
        // Raised only for children that are added, so a skipped one leaves no gap: if the second
        // of three is dropped, the others get 10 and 20.
        zOrder += kZOrderStep;
        node->addChild(child, zOrder);
        if (GXBase* base = convertToGXBase(child)) base->saveCurrentProperties();
        if (isScrollNodeType(childKind)) {
            // The cast is unchecked and relies on the scroll reader returning a GXScrollLayer for
            // each of these kinds. The layer's own children were added during
            // createAndReadJsonNode, so its contents are complete here.
            auto* scroll = static_cast<GXScrollLayer*>(child);
            scroll->initWithSubNodes(scroll->isClipAreaEnabled());
        }
    }
}

eng::Node* GXLayerJson2x::readJsonNodeOptions(const eng::JsonValue& object, eng::Node* node, JsonNodeType& kind) {
    kind = getJsonNodeType(object);
    return readOptionsOfKind(object, node, kind, nameOf(object, kind));
}

eng::Node* GXLayerJson2x::readOptionsOfKind(const eng::JsonValue& object, eng::Node* node, JsonNodeType kind,
                                            const std::string& name) {
    // The root can get here with an unknown "ctype": it is handed back without options, and
    // readNodeOfKind still reads its children. Child objects of unknown kind were dropped earlier
    // by createAndReadJsonNode.
    if (kind == JsonNodeType::None) return node;
    eng::Node* result = nullptr;
    switch (kind) {
        case JsonNodeType::Layer:
            result = readJsonNodeOptionsLayer(object, node);
            break;
        case JsonNodeType::Sprite:
            result = readJsonNodeOptionsSprite(object, node);
            break;
        case JsonNodeType::Button:
            result = readJsonNodeOptionsButton(object, node);
            break;
        case JsonNodeType::Label:
            result = readJsonNodeOptionsLabel(object, node);
            break;
        case JsonNodeType::Skeleton:
            result = readJsonNodeOptionsSpine(object, name);
            break;
        case JsonNodeType::BMFont:
            result = readJsonNodeOptionsBMFont(object, node);
            break;
        case JsonNodeType::ScrollView:
        case JsonNodeType::ListView:
        case JsonNodeType::PageView:
            result = readJsonNodeOptionsScrollLayer(object, name, kind);
            break;
        case JsonNodeType::ImageView:
            // An image view is read as a sprite first. Its own reader must accept null, which the
            // sprite reader may return to skip the node.
            result = readJsonNodeOptionsImageView(object, readJsonNodeOptionsSprite(object, node));
            break;
        case JsonNodeType::Particle:
            result = readJsonNodeOptionsParticle(object, name);
            break;
        case JsonNodeType::LayerJson:
            result = readJsonNodeOptionsLayerJson(object, node);
            break;
        case JsonNodeType::TMXTiledMap:
            result = readJsonNodeOptionsTMXTiledMap(object, name);
            break;
        case JsonNodeType::None:
            break;
    }
    if (!result) return nullptr;
    // Set on the result, since a reader may return another node than the one it was given.
    result->setName(name);
    result = readJsonNodeOptionsGeneral(object, result, kind);
    // The root is the layout itself and must not be listed among its own sub nodes.
    if (result && result != this) addSubNode(name, result);
    return result;
}

// ---- the keys of every kind ----

eng::Node* GXLayerJson2x::readJsonNodeOptionsGeneral(const eng::JsonValue& object, eng::Node* node,
                                                     JsonNodeType kind) {
    // One pass over the node's members finds all of them; most nodes have only a few.
    enum Key { Tag, ActionTag, AnchorPoint, Position, Scale, Rotation, SkewX, SkewY, CColor, Visible, Alpha,
               UserData, CallBackName, kKeyCount };
    // The strings must stand in the order of the enum, which indexes the result: SkewX reads
    // "RotationSkewX" and Visible reads "VisibleForFrame". A new key goes into both at the same
    // place.
    static constexpr eng::JsonKeys<kKeyCount> kKeys{std::array<std::string_view, kKeyCount>{
        "Tag", "ActionTag", "AnchorPoint", "Position", "Scale", "Rotation", "RotationSkewX", "RotationSkewY",
        "CColor", "VisibleForFrame", "Alpha", "UserData", "CallBackName"}};
    const std::array<eng::JsonValue, kKeyCount> item = object.getItems(kKeys);

    GXBase* base = convertToGXBase(node);
    node->setTag(item[Tag].asInt(eng::Node::kInvalidTag));
    int actionTag = item[ActionTag].asInt(0);
    if (base) {
        base->setAnimationActionTag(actionTag);
    } else {
        // Nodes that are not a GXBase carry the action tag in their user data pointer. It is a
        // number, not an address, and must not be dereferenced.
        node->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(actionTag)));
    }
    eng::Vec2 anchor = parseJsonAnchorPoint(item[AnchorPoint]);
    node->setAnchorPoint(anchor);
    if (kind == JsonNodeType::Layer && anchor != eng::Vec2::ZERO) node->setIgnoreAnchorPointForPosition(false);
    node->setPosition(parseJsonPosition(item[Position]));
    eng::Vec2 scale = parseJsonScale(item[Scale]);
    node->setScale(scale.x, scale.y);
    node->setRotation(round2(item[Rotation], 0.0f));
    if (item[SkewX] || item[SkewY]) {
        float skewX = round2(item[SkewX], 0.0f);
        float skewY = round2(item[SkewY], 0.0f);
        // Angles less than 0.25 apart are treated as one rotation: 30 and 30.1 both become 30,
        // while 30 and 30.25 stay different.
        if (skewX - skewY > -0.25f && skewX - skewY < 0.25f) skewY = skewX;
        eng::applyRotationSkew(node, skewX, skewY);
    }
    // Colour and opacity pass down the subtree when set; most nodes keep the defaults.
    eng::Color3B color = parseJsonColor(item[CColor]);
    if (kind != JsonNodeType::Label && color != node->getColor()) node->setColor(color);
    node->setVisible(item[Visible].asBool(true));
    uint8_t opacity = static_cast<uint8_t>(item[Alpha].asInt(255) & 0xFF);
    if (opacity != node->getOpacity()) node->setOpacity(opacity);
    if (base) {
        base->setUserString(item[UserData].asString());
        // The key's presence is enough to make the node clickable; its value is not read here.
        if (item[CallBackName]) {
            base->setTouchSwallowsTouches(true);
            base->setClickAble(true);
            base->noClickMoveEffect();
            // Uses the content size, so the kind's own reader must have set it before this one
            // runs.
            base->setCustomizeTouchRect(eng::Rect(eng::Vec2::ZERO, node->getContentSize()), true);
        }
    }
    node->setCascadeColorEnabled(true);
    node->setCascadeOpacityEnabled(true);
    return node;
}
