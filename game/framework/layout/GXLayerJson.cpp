/*
 * Builds a layout from a JSON file and finds its nodes by name. create reads the document, tells
 * the format from its root object, and initialises the matching subclass; initFromJson here only
 * resets the layer and its registry. The reader hooks create a node for a given kind, and yield
 * null when its files are missing or the kind is not drawn. m_subNodes is the ordered list of
 * names and nodes that the typed getters, the replacing methods and the click setup all search.
 * The play methods here start nothing.
 */
#include "game/framework/layout/GXLayerJson.h"

#include <memory>
#include <new>

#include "engine/io/FileUtils.h"
#include "engine/io/JsonDocument.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "game/effects/GXSkeletonAnimation.h"
#include "game/effects/GXSkeletonDataCache.h"
#include "game/framework/layout/GXLayerJson1x.h"
#include "game/framework/layout/GXLayerJson2x.h"
#include "game/framework/nodes/GXButton.h"
#include "game/framework/scroll/GXHScrollLayer.h"
#include "game/framework/scroll/GXVScrollLayer.h"
#include "game/platform/GXLog.h"

// ---- creation ----

GXLayerJson* GXLayerJson::create(const std::string& file) {
    bool olderFormat = false;
    // Freed when create returns, so a layout has to copy whatever it needs from the document
    // later.
    std::unique_ptr<eng::JsonDocument> document(readJsonFromFile(file, olderFormat));
    if (!document) return nullptr;
    GXLayerJson* layout = olderFormat ? static_cast<GXLayerJson*>(new (std::nothrow) GXLayerJson1x())
                                      : new (std::nothrow) GXLayerJson2x();
    if (layout && layout->initFromJson(*document, file)) {
        layout->autorelease();
        return layout;
    }
    // Reached when allocation or initialisation failed. The layout is not in the autorelease pool
    // yet, so it is deleted directly; deleting null does nothing.
    delete layout;
    return nullptr;
}

// ---- reading files ----

eng::JsonDocument* GXLayerJson::readJsonFromFile(const std::string& file, bool& olderFormat) {
    // Set up front so that it has a defined value on the failure paths too. The returned document
    // belongs to the caller, who deletes it or passes it to disposeJson.
    olderFormat = false;
    auto* document = new (std::nothrow) eng::JsonDocument();
    if (!document) return nullptr;
    if (!document->parseFile(file)) {  // logs a missing file or the parse error
        delete document;
        return nullptr;
    }
    // Valid JSON may still be an array or a bare value, which has no keys to read a layout from.
    if (!document->root().isObject()) {
        gxLog("GXLayerJson::readJsonFromFile", "not a layout: " + file);
        delete document;
        return nullptr;
    }
    olderFormat = isJson1x(document->root());
    return document;
}

// Serves a layout that reads one format only: a file in the other is logged under `operation` and
// refused before initialisation, so the layer stays as it was.
bool GXLayerJson::initFromFileOfFormat(const std::string& file, bool olderFormat, const char* operation) {
    bool isOlder = false;
    std::unique_ptr<eng::JsonDocument> document(readJsonFromFile(file, isOlder));
    if (!document) return false;
    if (isOlder != olderFormat) {
        gxLog(operation, std::string(olderFormat ? "not in the older layout format: " : "not in the current layout format: ") +
                             file);
        return false;
    }
    return initFromJson(*document, file);
}

std::vector<uint8_t> GXLayerJson::readJsonFileData(const std::string& file) {
    eng::FileUtils* files = eng::FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(file);
    // A name that cannot be resolved gives empty data, without a log line here.
    if (fullPath.empty()) return {};
    return files->getDataFromFile(fullPath);
}

void GXLayerJson::disposeJson(eng::JsonDocument* document) { delete document; }

// The presence of the key alone decides the format; its content is not looked at.
bool GXLayerJson::isJson1x(const eng::JsonValue& root) { return root.getItem("widgetTree").isValid(); }

eng::JsonValue GXLayerJson::Json_getItemAt(const eng::JsonValue& object, size_t index) {
    return object.getItemAt(index);
}

bool GXLayerJson::Json_getBool(const eng::JsonValue& object, const char* key, bool defaultValue) {
    return object.getBool(key, defaultValue);
}

// ---- registry ----

eng::Node* GXLayerJson::getSubNode(const std::string& name) const {
    int index = getSubNodeIndexByKey(name);
    return index < 0 ? nullptr : m_subNodes[index].second;
}

// Searches in order of registration, so the first of two entries with the same name wins and the
// later one can be reached only by its index or through the whole list.
int GXLayerJson::getSubNodeIndexByKey(const std::string& name) const {
    for (size_t i = 0; i < m_subNodes.size(); ++i) {
        if (m_subNodes[i].first == name) return static_cast<int>(i);
    }
    return -1;
}

eng::Node* GXLayerJson::getSubNodeByIndex(int index) const {
    if (index < 0 || index >= getSubNodeCount()) return nullptr;
    return m_subNodes[index].second;
}

const char* GXLayerJson::getSubKeyByIndex(int index) const {
    if (index < 0 || index >= getSubNodeCount()) return nullptr;
    // The text belongs to the registry entry: adding or removing entries can move or destroy it,
    // so copy it if it has to last.
    return m_subNodes[index].first.c_str();
}

const char* GXLayerJson::getSubKeyByNode(const eng::Node* node) const {
    for (const SubNode& entry : m_subNodes) {
        if (entry.second == node) return entry.first.c_str();
    }
    return nullptr;
}

// Null stands for an unknown name as well as for a node of another type. Subclasses match too, so
// getSubLayer also finds a nested GXLayerJson.
template <typename T>
T* GXLayerJson::subNodeAs(const std::string& name) const {
    return dynamic_cast<T*>(getSubNode(name));
}

GXBase* GXLayerJson::getSubBase(const std::string& name) const { return convertToGXBase(getSubNode(name)); }
GXSprite* GXLayerJson::getSubSprite(const std::string& name) const { return subNodeAs<GXSprite>(name); }
GXSpriteImageView* GXLayerJson::getSubImageView(const std::string& name) const {
    return subNodeAs<GXSpriteImageView>(name);
}
GXLayer* GXLayerJson::getSubLayer(const std::string& name) const { return subNodeAs<GXLayer>(name); }
GXButton* GXLayerJson::getSubButton(const std::string& name) const { return subNodeAs<GXButton>(name); }
eng::Label* GXLayerJson::getSubLabel(const std::string& name) const { return subNodeAs<eng::Label>(name); }
GXScrollLayer* GXLayerJson::getSubScrollLayer(const std::string& name) const {
    return subNodeAs<GXScrollLayer>(name);
}
eng::ParticleSystemQuad* GXLayerJson::getSubParticle(const std::string& name) const {
    return subNodeAs<eng::ParticleSystemQuad>(name);
}
GXSkeletonAnimation* GXLayerJson::getSubSkeleton(const std::string& name) const {
    return subNodeAs<GXSkeletonAnimation>(name);
}
GXLayerJson* GXLayerJson::getSubLayerJson(const std::string& name) const { return subNodeAs<GXLayerJson>(name); }

// Appends without looking for the name; setSubNode is the one that replaces an existing entry.
void GXLayerJson::addSubNode(const std::string& name, eng::Node* node) { m_subNodes.emplace_back(name, node); }

void GXLayerJson::setSubNode(const std::string& name, eng::Node* node) {
    int index = getSubNodeIndexByKey(name);
    if (index < 0) {
        addSubNode(name, node);
    } else {
        // Changes the registry only: the former node stays where it is in the tree, unlike with
        // replaceSubNode.
        m_subNodes[index].second = node;
    }
}

void GXLayerJson::removeSubNode(const std::string& name, bool cleanup) {
    int index = getSubNodeIndexByKey(name);
    if (index < 0) return;
    // Read before the erase destroys the entry. The erase also moves later entries down by one, so
    // indexes taken earlier no longer fit.
    eng::Node* node = m_subNodes[index].second;
    m_subNodes.erase(m_subNodes.begin() + index);
    if (node) node->removeFromParentAndCleanup(cleanup);
}

void GXLayerJson::replaceSubNode(const std::string& name, eng::Node* node, bool copyTransform) {
    int index = getSubNodeIndexByKey(name);
    if (index < 0 || !node) return;
    eng::Node* old = m_subNodes[index].second;
    // Going on with the same node would add it to the parent and then take it out again as the old
    // one.
    if (old == node) return;
    if (old) {
        // The name is carried over in any case, and with a parent the z order and tag are too;
        // copyTransform governs only the five properties below.
        node->setName(old->getName());
        if (copyTransform) {
            node->setPosition(old->getPosition());
            node->setScale(old->getScale());
            node->setRotation(old->getRotation());
            node->setOpacity(old->getOpacity());
            node->setColor(old->getColor());
        }
        // If the old node has no parent, the new one is not placed in a tree and just takes over
        // the registry entry.
        if (eng::Node* parent = old->getParent()) {
            node->retain();  // it may hang below `old` and leave the tree with it
            node->removeFromParentAndCleanup(false);
            parent->addChild(node, old->getLocalZOrder(), old->getTag());
            node->release();
            // Comes last, after the old node's z order and tag have been read and the new node has
            // been taken out from under it.
            old->removeFromParentAndCleanup(true);
        }
    }
    m_subNodes[index].second = node;
}

// An effectMode of 0 turns the click effect off and 1 selects the default one; any other value
// keeps what the node has. Returns null, with the callback dropped, when the name is unknown or
// its node is not a GXBase.
GXBase* GXLayerJson::setSubNodeOnClick(const std::string& name, GXBase::TouchCallback callback, int effectMode,
                                       int priority, bool swallow) {
    GXBase* base = getSubBase(name);
    if (!base) return nullptr;
    base->setOnClick(std::move(callback));
    if (effectMode == 0) base->noClickMoveEffect();
    if (effectMode == 1) base->defaultClickMoveEffect();
    base->setTouchSwallowsTouches(swallow);
    base->setTouchPriority(priority);
    return base;
}

// ---- reader hooks ----

eng::Node* GXLayerJson::createJsonNodeByType(const std::string& name, JsonNodeType kind, const std::string& file,
                                             const std::string& secondFile, bool horizontal) {
    // `file` matters only to particles and skeletons, `secondFile` only to skeletons, and
    // `horizontal` only to the three scrolling kinds.
    switch (kind) {
        case JsonNodeType::Layer:
            return GXLayer::create();
        case JsonNodeType::Sprite:
            return GXSprite::create();
        case JsonNodeType::Button:
            return GXButton::create();
        case JsonNodeType::Label:
        case JsonNodeType::BMFont:
            // Both label kinds start as an empty text in the default font.
            return eng::Label::createWithTTF("", eng::FontAtlas::defaultFontPath(), kDefaultFontSize);
        case JsonNodeType::ImageView:
            return GXSpriteImageView::create();
        case JsonNodeType::LayerJson:
            // A nested layout starts as an empty one of the current format; nothing is loaded
            // here.
            return GXLayerJson2x::create();
        case JsonNodeType::ScrollView:
        case JsonNodeType::ListView:
        case JsonNodeType::PageView:
            if (horizontal) return GXHScrollLayer::create();
            return GXVScrollLayer::create();
        case JsonNodeType::Particle:
            return createParticle(name, file);
        case JsonNodeType::Skeleton:
            return createSkeleton(name, file, secondFile);
        case JsonNodeType::TMXTiledMap:
            gxLog("GXLayerJson", "tile map node skipped, the engine draws no tile maps: " + name);
            return nullptr;
        case JsonNodeType::None:
            break;
    }
    return nullptr;
}

eng::Node* GXLayerJson::createSkeleton(const std::string& name, const std::string& json, const std::string& atlas) {
    // The cache is asked by the json path alone. On a hit neither file is checked for existence,
    // and the atlas path is merely recorded on the node.
    if (GXSkeletonData* cached = GXSkeletonDataCache::getInstance()->getSkeletonData(json)) {
        GXSkeletonAnimation* skeleton = GXSkeletonAnimation::createWithData(cached);
        if (skeleton) {
            skeleton->setSkeletonDataFile(json);
            skeleton->setAtlasFile(atlas);
        }
        return skeleton;
    }
    eng::FileUtils* files = eng::FileUtils::getInstance();
    // Both files are checked before reading, so a missing one costs the layout a single node and
    // leaves a log line with the paths.
    if (json.empty() || !files->isFileExist(json) || !files->isFileExist(atlas)) {
        gxLog("GXLayerJson", "skeleton node " + name + " skipped, no files: " + json + ", " + atlas);
        return nullptr;
    }
    return GXSkeletonAnimation::createReadingFiles(json, atlas);
}

eng::Node* GXLayerJson::createParticle(const std::string& name, const std::string& file) {
    if (file.empty() || !eng::FileUtils::getInstance()->isFileExist(file)) {
        gxLog("GXLayerJson", "particle node " + name + " skipped, no file: " + file);
        return nullptr;
    }
    eng::ParticleSystemQuad* particle = eng::ParticleSystemQuad::create(file);
    // A particle system without a texture counts as unreadable and is not returned. When create
    // itself fails, the null goes back without a log line here.
    if (particle && !particle->getTexture()) {
        gxLog("GXLayerJson", "particle node " + name + " skipped, unreadable: " + file);
        return nullptr;
    }
    return particle;
}

void GXLayerJson::readJsonNodeCompleted(const std::string&, eng::Node*) {}

void GXLayerJson::alignListToTop(eng::Node* list) {
    auto* scroll = dynamic_cast<GXScrollLayer*>(list);
    if (!scroll || scroll->isHScrollbox() || list->getChildren().empty()) return;
    eng::Node* first = list->getChildren().front();
    // Finds the first child's upper edge from its anchor: at y 450 with height 100 and anchor 0.5
    // it is 500. In a list 400 high the overflow is 100, so each child moves down by 100 and that
    // edge lands on the list's top.
    float top = first->getPositionY() + first->getContentSize().height * (1.0f - first->getAnchorPoint().y);
    float overflow = top - list->getContentSize().height;
    // A first child that already ends at or below the top edge needs no move; children are never
    // shifted up.
    if (overflow <= 0.0f) return;
    for (eng::Node* child : list->getChildren()) {
        child->setPositionY(child->getPositionY() - overflow);
        // Refreshes the position a GXBase has saved, which would otherwise still be the one before
        // the move.
        if (GXBase* base = convertToGXBase(child)) base->saveCurrentPosition();
    }
}

// ---- animations ----

GXActionTimeline* GXLayerJson::playAllAnimation(bool, bool, eng::Node*, TimelineCallback) { return nullptr; }
// Null tells the caller that nothing was started; the callback is not called either.
GXActionTimeline* GXLayerJson::playAnimation(const char*, bool, bool, eng::Node*, TimelineCallback) {
    return nullptr;
}
GXActionTimeline* GXLayerJson::playAnimationOnly(const char*, bool, bool, eng::Node*, TimelineCallback) {
    return nullptr;
}
GXActionTimeline* GXLayerJson::playAnimationFramesOnly(const char*, bool, bool, eng::Node*, TimelineCallback) {
    return nullptr;
}
GXActionTimeline* GXLayerJson::playAnimationRelative(eng::Node*, const char*, bool, bool, TimelineCallback) {
    return nullptr;
}
// Goes by tag, so it also ends a clone that an outer layout's GXInnerActionFrame started on this
// layer, as that carries the same tag.
void GXLayerJson::stopAllAnimation() { stopAllActionsByTag(kTagTimeline); }
float GXLayerJson::getAnimationDuration(const char*) { return 0.0f; }

// Clears children and registry together, so that no name is left pointing to a removed node. A
// subclass has to call this before adding its own nodes, or they would be removed again. If the
// base init fails, the file name, children and registry are not touched here.
bool GXLayerJson::initFromJson(const eng::JsonDocument&, const std::string& file) {
    if (!GXLayer::init()) return false;
    m_jsonFileName = file;
    removeAllChildrenWithCleanup(true);
    m_subNodes.clear();
    return true;
}
