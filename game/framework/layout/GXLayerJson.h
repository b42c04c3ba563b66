#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/JsonValue.h"
#include "game/framework/layout/JsonNodeType.h"
#include "game/framework/nodes/GXLayer.h"

namespace eng {
class JsonDocument;
class Label;
class Node;
class ParticleSystemQuad;
}  // namespace eng

class GXActionTimeline;
class GXButton;
class GXSkeletonAnimation;
class GXScrollLayer;
class GXSprite;
class GXSpriteImageView;

// A layer built from a layout file, with a registry from the designer's node names to the nodes
// made while reading (document order, a parent before its children; not owning: the node tree
// owns them). create() reads the file and picks the reader of its format; the current format is
// GXLayerJson2x. Lookups of unknown names give null (or -1); typed lookups give null for a node
// of another class. Main thread only.
class GXLayerJson : public GXLayer {
public:
    using TimelineCallback = std::function<void(GXActionTimeline*)>;
    using SubNode = std::pair<std::string, eng::Node*>;

    static constexpr int kTagTimeline = 32019;    // the layout's running timelines
    static constexpr int kTagBackground = 32020;  // a layer's background in its protected node
    static constexpr int kZOrderStep = 10;        // children get local z orders 10, 20, 30 ...
    static constexpr float kDefaultFontSize = 14.0f;

    // The layout in `file`, autoreleased; null (one log line) when it cannot be read or parsed.
    static GXLayerJson* create(const std::string& file);

    // ---- reading files ----
    // The parsed document (delete with disposeJson) or null; `olderFormat` tells its generation.
    static eng::JsonDocument* readJsonFromFile(const std::string& file, bool& olderFormat);
    static std::vector<uint8_t> readJsonFileData(const std::string& file);  // through the search paths
    static void disposeJson(eng::JsonDocument* document);
    static bool isJson1x(const eng::JsonValue& root);  // the root has "widgetTree"
    static eng::JsonValue Json_getItemAt(const eng::JsonValue& object, size_t index);
    static bool Json_getBool(const eng::JsonValue& object, const char* key, bool defaultValue);

    // ---- registry ----
    eng::Node* getSubNode(const std::string& name) const;
    int getSubNodeIndexByKey(const std::string& name) const;
    eng::Node* getSubNodeByIndex(int index) const;
    const char* getSubKeyByIndex(int index) const;  // null out of range
    const char* getSubKeyByNode(const eng::Node* node) const;
    int getSubNodeCount() const { return static_cast<int>(m_subNodes.size()); }
    GXBase* getSubBase(const std::string& name) const;
    GXSprite* getSubSprite(const std::string& name) const;
    GXSpriteImageView* getSubImageView(const std::string& name) const;
    GXLayer* getSubLayer(const std::string& name) const;
    GXButton* getSubButton(const std::string& name) const;
    eng::Label* getSubLabel(const std::string& name) const;
    GXScrollLayer* getSubScrollLayer(const std::string& name) const;
    eng::ParticleSystemQuad* getSubParticle(const std::string& name) const;
    GXSkeletonAnimation* getSubSkeleton(const std::string& name) const;
    GXLayerJson* getSubLayerJson(const std::string& name) const;
    void addSubNode(const std::string& name, eng::Node* node);
    void setSubNode(const std::string& name, eng::Node* node);
    void removeSubNode(const std::string& name, bool cleanup);
    // Puts `node` where the registered node stands (parent, z order, tag, name and, with
    // copyTransform, position, scale, rotation, opacity and colour) and registers it instead.
    void replaceSubNode(const std::string& name, eng::Node* node, bool copyTransform);
    // The node's GXBase with the click callback and touch settings, or null when it has none.
    // effectMode 0: no pressed look, 1: the default one, other values leave it.
    GXBase* setSubNodeOnClick(const std::string& name, GXBase::TouchCallback callback, int effectMode,
                              int priority, bool swallow);
    const std::string& getJsonFileName() const { return m_jsonFileName; }

    // ---- reader hooks ----
    // A new node of `kind`: files are the particle file for kind 11; `horizontal` picks the axis
    // of the scroll kinds. Null for kinds that cannot be made (one log line).
    virtual eng::Node* createJsonNodeByType(const std::string& name, JsonNodeType kind, const std::string& file,
                                            const std::string& secondFile, bool horizontal);
    virtual void readJsonNodeCompleted(const std::string& name, eng::Node* node);  // empty here

    // ---- animations (none here; the readers with timelines override them) ----
    virtual GXActionTimeline* playAllAnimation(bool stopOthers, bool loop, eng::Node* target,
                                               TimelineCallback callback);
    virtual GXActionTimeline* playAnimation(const char* name, bool stopOthers, bool loop, eng::Node* target,
                                            TimelineCallback callback);
    virtual GXActionTimeline* playAnimationOnly(const char* name, bool stopOthers, bool loop, eng::Node* target,
                                                TimelineCallback callback);
    virtual GXActionTimeline* playAnimationFramesOnly(const char* name, bool stopOthers, bool loop,
                                                      eng::Node* target, TimelineCallback callback);
    virtual GXActionTimeline* playAnimationRelative(eng::Node* node, const char* name, bool stopAll, bool loop,
                                                    TimelineCallback callback);
    virtual void stopAllAnimation();
    virtual float getAnimationDuration(const char* name);
    virtual GXActionTimeline* getActionTimeline() const { return nullptr; }

    // Initialises the layer and empties it and its registry, so a layout can be read again into
    // the same object. Readers override it to read `document` after calling this.
    virtual bool initFromJson(const eng::JsonDocument& document, const std::string& file);

protected:
    GXLayerJson() = default;

    // Reads `file` and initialises from it when it is of the older format (`olderFormat`) or
    // the current one; false, with one log line under `operation`, for the other or a bad file.
    bool initFromFileOfFormat(const std::string& file, bool olderFormat, const char* operation);

    // A vertical list whose first child reaches above its top moves every child down by that
    // much (saving the positions of those with GXBase), so its content starts at its top edge.
    static void alignListToTop(eng::Node* list);

private:
    // A particle system from `file`, or null (one log line) when the file cannot be had.
    static eng::Node* createParticle(const std::string& name, const std::string& file);
    // From the skeleton-data cache when it holds `json`, else read from the two files.
    static eng::Node* createSkeleton(const std::string& name, const std::string& json, const std::string& atlas);
    template <typename T>
    T* subNodeAs(const std::string& name) const;

    std::string m_jsonFileName;
    std::vector<SubNode> m_subNodes;
};
