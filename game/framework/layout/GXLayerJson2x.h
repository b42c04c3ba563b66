#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/nodes/Label.h"
#include "engine/render/BlendFunc.h"
#include "game/framework/layout/GXActionTimeline.h"
#include "game/framework/layout/GXLayerJson.h"

class PreloadJsonResourceInfo;

// The reader of the current layout format: root "Content" / "Content" holds "ObjectData" (the
// root node, applied to the layout itself) and the timeline data. Every node object names its
// kind in "ctype"; unknown kinds are skipped with their subtree, unknown keys ignored. Children
// get local z orders 10, 20, 30 ... in file order. Positions, scales, anchor points, rotations
// and sizes are truncated toward zero to two decimals. Bad parts of a file are left out with
// one log line each; nesting (of nodes, and of layouts naming layouts) is bounded.
class GXLayerJson2x : public GXLayerJson {
public:
    static constexpr int kMaxNodeDepth = 100;    // node levels read, nested layouts included
    static constexpr int kMaxNestedLayouts = 16; // layout files read inside one another

    static GXLayerJson2x* create();  // empty, initialised; autoreleased or null
    static GXLayerJson2x* create(const std::string& file);

    // ---- value readers ----
    // The member truncated toward zero to two decimals: (float)(int)(value x 100) / 100.
    static float Json_getFloatRound2(const eng::JsonValue& object, const char* key, float defaultValue);
    static float round2(const eng::JsonValue& item, float defaultValue);  // the same for a member found already
    static eng::Vec2 parseJsonPosition(const eng::JsonValue& value);     // {"X", "Y"} [0, 0], rounded
    static eng::Size parseJsonSize(const eng::JsonValue& value);         // {"X", "Y"} [0, 0], rounded
    static eng::Vec2 parseJsonScale(const eng::JsonValue& value);        // {"ScaleX", "ScaleY"} [1, 1], rounded
    static eng::Vec2 parseJsonAnchorPoint(const eng::JsonValue& value);  // {"ScaleX", "ScaleY"} [0, 0], rounded
    static eng::Color3B parseJsonColor(const eng::JsonValue& value);     // {"R", "G", "B"} [255 each]
    static std::string parseJsonFilePath(const eng::JsonValue& value);   // {"Path"} [""]
    static eng::BlendFunc parseJsonBlendFunc(const eng::JsonValue& value);  // {"Src" [1], "Dst" [771]}
    static eng::TextHAlignment parseJsonTextHAlignment(const eng::JsonValue& node);  // "HorizontalAlignmentType"
    static eng::TextVAlignment parseJsonTextVAlignment(const eng::JsonValue& node);  // "VerticalAlignmentType"
    static eng::TextHAlignment textHAlignmentOf(const eng::JsonValue& item);  // the same for members found already
    static eng::TextVAlignment textVAlignmentOf(const eng::JsonValue& item);

    bool initFromJson(const eng::JsonDocument& document, const std::string& file) override;

    // ---- animations: each play runs a clone of the master timeline, tagged kTagTimeline, on the
    // layout or on `target`, and calls `callback` with it before its first frame; null without a
    // timeline or for an unknown name (one log line) ----
    GXActionTimeline* playAllAnimation(bool stopOthers, bool loop, eng::Node* target,
                                       TimelineCallback callback) override;
    GXActionTimeline* playAnimation(const char* name, bool stopOthers, bool loop, eng::Node* target,
                                    TimelineCallback callback) override;
    GXActionTimeline* playAnimationOnly(const char* name, bool stopOthers, bool loop, eng::Node* target,
                                        TimelineCallback callback) override;
    GXActionTimeline* playAnimationFramesOnly(const char* name, bool stopOthers, bool loop, eng::Node* target,
                                              TimelineCallback callback) override;
    GXActionTimeline* playAnimationRelative(eng::Node* node, const char* name, bool stopAll, bool loop,
                                            TimelineCallback callback) override;
    void stopAllAnimation() override;
    float getAnimationDuration(const char* name) override;
    GXActionTimeline* getActionTimeline() const override { return m_timeline.get(); }

    // The common form of playAnimationOnly (framesToo false) and playAnimationFramesOnly (true).
    virtual GXActionTimeline* playAnimationFramesOnly(const char* name, bool stopOthers, bool loop,
                                                      eng::Node* target, TimelineCallback callback, bool framesToo);

    // ---- option readers: each returns the node that results, or null to skip it ----
    virtual eng::Node* readJsonNodeOptionsGeneral(const eng::JsonValue& object, eng::Node* node, JsonNodeType kind);
    virtual eng::Node* readJsonNodeOptionsLayer(const eng::JsonValue& object, eng::Node* node);
    virtual eng::Node* readJsonNodeOptionsSprite(const eng::JsonValue& object, eng::Node* node);
    virtual eng::Node* readJsonNodeOptionsImageView(const eng::JsonValue& object, eng::Node* node);
    virtual eng::Node* readJsonNodeOptionsButton(const eng::JsonValue& object, eng::Node* node);
    virtual eng::Node* readJsonNodeOptionsParticle(const eng::JsonValue& object, const std::string& name);
    virtual eng::Node* readJsonNodeOptionsSpine(const eng::JsonValue& object, const std::string& name);
    virtual eng::Node* readJsonNodeOptionsLabel(const eng::JsonValue& object, eng::Node* node);
    virtual eng::Node* readJsonNodeOptionsBMFont(const eng::JsonValue& object, eng::Node* node);
    virtual eng::Node* readJsonNodeOptionsScrollLayer(const eng::JsonValue& object, const std::string& name,
                                                      JsonNodeType kind);
    virtual eng::Node* readJsonNodeOptionsTMXTiledMap(const eng::JsonValue& object, const std::string& name);
    virtual eng::Node* readJsonNodeOptionsLayerJson(const eng::JsonValue& object, eng::Node* node);
    virtual bool initFromJsonFile(const std::string& file);

    // ---- preloading (any thread: they only read `document` and check files) ----
    // Adds to `info` the pictures, skeletons and nested layouts of a current-format document.
    static void parseJsonPreloadRoot(PreloadJsonResourceInfo* info, const eng::JsonDocument& document);
    // The node's and its descendants' files; sprites and skeletons only in the editor or only
    // for layout are skipped with their subtrees.
    static void parseJsonPreloadNode(const eng::JsonValue& object, PreloadJsonResourceInfo* info, bool skipImages);
    // The picture of object[key]["Path"], unless `skip` or the path is empty.
    static void parseJsonPreloadNodeFilePath(const eng::JsonValue& object, const char* key,
                                             PreloadJsonResourceInfo* info, bool skip);
    // The pictures of the "FileData" tracks' keyframes.
    static void parseJsonPreloadNodeAnimations(const eng::JsonValue& timelines, PreloadJsonResourceInfo* info);

    // ---- the tree walk ----
    static JsonNodeType getJsonNodeType(const eng::JsonValue& object);
    eng::Node* createAndReadJsonNode(const eng::JsonValue& object, JsonNodeType& kind);
    eng::Node* readJsonNode(const eng::JsonValue& object, eng::Node* node);
    eng::Node* readJsonNodeOptions(const eng::JsonValue& object, eng::Node* node, JsonNodeType& kind);

protected:
    GXLayerJson2x() = default;
    friend class GXLayerJson;  // its create() makes the current format's layouts

private:
    // readJsonNode and readJsonNodeOptions for an object whose kind and "Name" are read already.
    eng::Node* readNodeOfKind(const eng::JsonValue& object, eng::Node* node, JsonNodeType kind,
                              const std::string& name);
    eng::Node* readOptionsOfKind(const eng::JsonValue& object, eng::Node* node, JsonNodeType kind,
                                 const std::string& name);
    static std::string nameOf(const eng::JsonValue& object, JsonNodeType kind);  // "Name"; empty for kind 0
    void readChildren(const eng::JsonValue& object, eng::Node* node);
    static bool isSkippedSprite(const eng::JsonValue& object);  // "EditorOnly"
    void readTimeline(const eng::JsonValue& content);  // the master timeline, shown at frame 0
    // Stops the running animations when asked and gives a tagged clone of the master timeline.
    GXActionTimeline* prepareClone(bool stopOthers);
    void runClone(GXActionTimeline* clone, eng::Node* target, const TimelineCallback& callback);
    bool hasAnimation(const char* name, const char* operation) const;  // logs when it has none

    eng::RefPtr<GXActionTimeline> m_timeline;

    static int s_nodeDepth;                           // node levels being read now
    static std::vector<std::string> s_filesBeingRead; // the chain of nested layout files
};
