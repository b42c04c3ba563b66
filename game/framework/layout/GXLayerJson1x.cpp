/*
 * Builds a layer's node tree from a layout document of the older format. initFromJson resets the
 * layer, loads the atlases, walks the tree and reads the animations last, because pictures may
 * name atlas frames and animations look up nodes by registered name. The walk is recursive:
 * createAndReadJsonNode makes a node or leaves that to its option reader, readJsonNode applies the
 * options, and readChildren repeats this for the children, attaching each one after its own
 * subtree is read.
 */
#include "game/framework/layout/GXLayerJson1x.h"

#include <cstring>
#include <new>

#include "engine/io/JsonDocument.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "game/framework/scroll/GXScrollLayer.h"
#include "game/platform/GXLog.h"
#include "game/platform/GXUtils.h"

namespace {

struct KindName {
    const char* classname;
    JsonNodeType kind;
};

// Matched exactly, including case. A name outside the table gives None, and createAndReadJsonNode
// then skips the node with its whole subtree.
constexpr KindName kKinds[] = {
    {"Panel", JsonNodeType::Layer},          {"ImageView", JsonNodeType::Sprite},
    {"Button", JsonNodeType::Button},        {"Label", JsonNodeType::Label},
    {"QNSpineView", JsonNodeType::Skeleton}, {"LabelBMFont", JsonNodeType::BMFont},
    {"ScrollView", JsonNodeType::ScrollView}, {"ListView", JsonNodeType::ListView},
    {"PageView", JsonNodeType::PageView},
};

// Kinds whose option reader makes the node itself.
bool madeByOptionReader(JsonNodeType kind) { return kind == JsonNodeType::Skeleton || isScrollNodeType(kind); }

}  // namespace

// ---- creation ----

GXLayerJson1x* GXLayerJson1x::create(const std::string& file) {
    auto* layout = new (std::nothrow) GXLayerJson1x();
    if (layout && layout->initFromJsonFile(file)) {
        layout->autorelease();
        return layout;
    }
    delete layout;
    return nullptr;
}

bool GXLayerJson1x::initFromJsonFile(const std::string& file) {
    return initFromFileOfFormat(file, true, "GXLayerJson1x::initFromJsonFile");
}

bool GXLayerJson1x::initFromJson(const eng::JsonDocument& document, const std::string& file) {
    if (!GXLayerJson::initFromJson(document, file)) return false;
    // The old animations hold actions for the nodes of the previous layout, so they go before a
    // new tree is read.
    m_animations.clear();
    eng::JsonValue root = document.root();
    loadSpriteFrames(root);
    // The layer itself stands for the root node. The result is not checked, so a root that yields
    // no node still gives true.
    readJsonNode(root.getChild("widgetTree"), this);
    readAllJsonAnimation(root.getChild("animation"));
    return true;
}

void GXLayerJson1x::loadSpriteFrames(const eng::JsonValue& root) {
    eng::JsonValue atlases = root.getChild("textures");
    eng::JsonValue pictures = root.getChild("texturesPng");
    // The lists pair up entry by entry: with 2 atlases and 1 picture the mode is off and no atlas
    // is loaded.
    m_spriteFrameMode = atlases.isArray() && pictures.isArray() && atlases.size() > 0 &&
                        atlases.size() == pictures.size();
    if (!m_spriteFrameMode) return;
    std::string folder = GXUtils::getFilePath(getJsonFileName());
    for (size_t i = 0; i < atlases.size(); ++i) {
        eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(folder + atlases.getItemAt(i).asString(),
                                                                      folder + pictures.getItemAt(i).asString());
    }
}

// ---- the tree walk ----

JsonNodeType GXLayerJson1x::getJsonNodeType(const eng::JsonValue& object) {
    // Accepts a node object or a bare options object: its own name wins, the one inside its
    // options is the fallback.
    eng::JsonValue item = object.getItem("classname");
    const char* classname = item ? item.asString() : object.getChild("options").getString("classname");
    for (const KindName& entry : kKinds) {
        if (std::strcmp(entry.classname, classname) == 0) return entry.kind;
    }
    return JsonNodeType::None;
}

std::string GXLayerJson1x::getJsonOptionsPath(const eng::JsonValue& options, const char* key) {
    return options.getChild(key).getString("path");
}

eng::Node* GXLayerJson1x::createJsonNodeByType(const std::string& name, JsonNodeType kind, const std::string& file,
                                               const std::string& secondFile, bool horizontal) {
    eng::Node* node = GXLayerJson::createJsonNodeByType(name, kind, file, secondFile, horizontal);
    if (node) {
        node->setCascadeColorEnabled(true);
        node->setCascadeOpacityEnabled(true);
    }
    return node;
}

eng::Node* GXLayerJson1x::createAndReadJsonNode(const eng::JsonValue& object) {
    JsonNodeType kind = getJsonNodeType(object);
    if (kind == JsonNodeType::None) return nullptr;
    std::string name = object.getChild("options").getString("name");
    eng::Node* node = nullptr;
    if (!madeByOptionReader(kind)) {
        node = createJsonNodeByType(name, kind, "", "", false);
        if (!node) return nullptr;
    }
    eng::Node* result = readJsonNode(object, node);
    // Called once the children are attached, but before readChildren gives the node a parent.
    if (result) readJsonNodeCompleted(name, result);
    return result;
}

eng::Node* GXLayerJson1x::readJsonNode(const eng::JsonValue& object, eng::Node* node) {
    JsonNodeType kind = getJsonNodeType(object);  // the options may name it again
    eng::Node* result = readJsonNodeOptions(object.getChild("options"), node, kind);
    if (!result) return nullptr;
    readChildren(object, result);
    // Needs the children in place. The kind is the final one, since readJsonNodeOptions may change
    // it through the reference.
    if (kind == JsonNodeType::ListView) alignListToTop(result);
    return result;
}

void GXLayerJson1x::readChildren(const eng::JsonValue& object, eng::Node* node) {
    eng::JsonValue children = object.getChild("children");
    if (children.size() == 0) return;
    // Bounds the recursion. The root's children are read at depth 0, so a node 100 levels below
    // the root is kept but its children are not.
    if (m_nodeDepth >= kMaxNodeDepth) {
        gxLog("GXLayerJson1x::readJsonNode", "nodes nested too deeply, children skipped in " + getJsonFileName());
        return;
    }
    ++m_nodeDepth;
    // Positions in this format count from the parent's anchor point.
    eng::Vec2 origin(node->getAnchorPoint().x * node->getContentSize().width,
                     node->getAnchorPoint().y * node->getContentSize().height);
    for (size_t i = 0; i < children.size(); ++i) {
        eng::Node* child = createAndReadJsonNode(children.getItemAt(i));
        if (!child) continue;
        node->addChild(child, child->getLocalZOrder());
        // With a parent of 200 x 100 and anchor (0.5, 0.5) the origin is (100, 50), so a child at
        // (10, -20) in the file lands at (110, 30). The properties saved by readJsonNodeOptions
        // predate this shift, so the position is saved again below.
        child->setPosition(child->getPosition() + origin);
        if (GXBase* base = convertToGXBase(child)) base->saveCurrentPosition();
        if (auto* scroll = dynamic_cast<GXScrollLayer*>(child)) scroll->initWithSubNodes(scroll->isClipAreaEnabled());
    }
    --m_nodeDepth;
}

eng::Node* GXLayerJson1x::readJsonNodeOptions(const eng::JsonValue& options, eng::Node* node, JsonNodeType& kind) {
    // An unknown name here turns the kind into None: the switch then keeps the node it was given,
    // and without one the result is null.
    if (options.getItem("classname")) kind = getJsonNodeType(options);
    std::string name = options.getString("name");
    eng::Node* result = node;
    switch (kind) {
        case JsonNodeType::Layer:
            result = readPanelOptions(options, node);
            break;
        case JsonNodeType::Sprite:
            result = readPictureOptions(options, node);
            break;
        case JsonNodeType::Button:
            result = readButtonOptions(options, node);
            break;
        case JsonNodeType::Label:
            result = readLabelOptions(options, node);
            break;
        case JsonNodeType::Skeleton:
            result = readSkeletonOptions(options, name);
            break;
        case JsonNodeType::BMFont:
            result = readBMFontOptions(options, node);
            break;
        case JsonNodeType::ScrollView:
        case JsonNodeType::ListView:
        case JsonNodeType::PageView:
            result = readScrollOptions(options, name, kind);
            break;
        default:
            break;
    }
    if (!result) return nullptr;
    readCommonOptions(options, result);
    if (GXBase* base = convertToGXBase(result)) base->saveCurrentProperties();
    // The layer is not put in its own registry. Other nodes are registered before their children
    // are read, which gives the parent-first order.
    if (result != this) {
        result->setName(name);
        addSubNode(name, result);
    }
    return result;
}
