#pragma once

#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "game/framework/layout/GXJsonAnimation.h"
#include "game/framework/layout/GXLayerJson.h"

class PreloadJsonResourceInfo;

// The reader of the older layout format: the root's "widgetTree" is the root node, applied to
// the layout itself; each node object has "classname" (its kind), "options" (its settings) and
// "children". Children keep their own "ZOrder", and their positions count from the parent's
// anchor point. When "textures" and "texturesPng" list the same number (> 0) of atlases and
// pictures, the layout is in sprite-frame mode: picture paths name frames of those atlases.
// The named animations of "animation"/"actionlist" are engine actions per node (GXJsonAnimation);
// looping comes from the file, and play callbacks are never called. Bad parts of a file are left
// out with one log line each; node nesting is bounded. Main thread only.
class GXLayerJson1x : public GXLayerJson {
public:
    static constexpr int kMaxNodeDepth = 100;     // node levels read
    static constexpr float kDefaultUnitTime = 0.1f;  // seconds per frame id
    static constexpr float kDefaultFontSize = 20.0f;

    static GXLayerJson1x* create(const std::string& file);  // autoreleased, or null
    virtual bool initFromJsonFile(const std::string& file);
    bool initFromJson(const eng::JsonDocument& document, const std::string& file) override;
    bool isSpriteFrameMode() const { return m_spriteFrameMode; }

    // ---- preloading (any thread: they only read `document` and check files) ----
    // Adds to `info` the pictures and skeletons of an older-format document: in sprite-frame mode
    // the atlas pictures stand for every picture of the tree.
    static void parseJsonPreloadRoot(PreloadJsonResourceInfo* info, const eng::JsonDocument& document);
    static void parseJsonPreloadNode(const eng::JsonValue& object, PreloadJsonResourceInfo* info, bool skipImages);

    // ---- the tree walk ----
    static JsonNodeType getJsonNodeType(const eng::JsonValue& object);  // by "classname"
    // The "path" of the options' object under `key`; "" when either is missing.
    static std::string getJsonOptionsPath(const eng::JsonValue& options, const char* key);
    eng::Node* createAndReadJsonNode(const eng::JsonValue& object);
    eng::Node* readJsonNode(const eng::JsonValue& object, eng::Node* node);
    eng::Node* readJsonNodeOptions(const eng::JsonValue& options, eng::Node* node, JsonNodeType& kind);
    // The base factory's node with colour and opacity cascading on.
    eng::Node* createJsonNodeByType(const std::string& name, JsonNodeType kind, const std::string& file,
                                    const std::string& secondFile, bool horizontal) override;

    // ---- animations ----
    void readAllJsonAnimation(const eng::JsonValue& object);
    void readJsonAnimation(const eng::JsonValue& object);
    // The node's action of one "actionnodelist" element, tagged with its "ActionTag", or null;
    // `duration` grows to the element's last frame time.
    eng::Action* readJsonNodeAnimation(eng::Node* node, const eng::JsonValue& object, bool loop, float unitTime,
                                       float* duration);
    eng::FiniteTimeAction* readJsonNodeAnimationFrame(eng::Node* node, const eng::JsonValue& frame, float duration);

    // Play the file's animations; `loop`, `target` and `callback` are not used. They return null
    // (these layouts have no timeline).
    GXActionTimeline* playAllAnimation(bool stopOthers, bool loop, eng::Node* target,
                                       TimelineCallback callback) override;
    GXActionTimeline* playAnimation(const char* name, bool stopOthers, bool loop, eng::Node* target,
                                    TimelineCallback callback) override;
    void stopAllAnimation() override;
    float getAnimationDuration(const char* name) override;  // 0 for an unknown or null name
    virtual void stopAnimation(const char* name);
    virtual bool isAnimationLoop(const char* name);
    virtual bool isAnimationPlaying(const char* name);

protected:
    GXLayerJson1x() = default;
    friend class GXLayerJson;  // its create() makes the older format's layouts

private:
    eng::Node* readPictureOptions(const eng::JsonValue& options, eng::Node* node);
    eng::Node* readButtonOptions(const eng::JsonValue& options, eng::Node* node);
    eng::Node* readPanelOptions(const eng::JsonValue& options, eng::Node* node);
    eng::Node* readScrollOptions(const eng::JsonValue& options, const std::string& name, JsonNodeType kind);
    eng::Node* readLabelOptions(const eng::JsonValue& options, eng::Node* node);
    eng::Node* readSkeletonOptions(const eng::JsonValue& options, const std::string& name);
    eng::Node* readBMFontOptions(const eng::JsonValue& options, eng::Node* node);
    void initPicture(GXSprite* sprite, const std::string& path) const;  // a file or, in sprite-frame mode, a frame
    static void readSpriteLook(const eng::JsonValue& options, GXSprite* sprite);  // colour, opacity, flips, size
    static void readColorAndOpacity(const eng::JsonValue& options, eng::Node* node);
    static void readCommonOptions(const eng::JsonValue& options, eng::Node* node);
    void readChildren(const eng::JsonValue& object, eng::Node* node);
    void loadSpriteFrames(const eng::JsonValue& root);
    GXJsonAnimation* findAnimation(const char* name) const;

    bool m_spriteFrameMode = false;
    int m_nodeDepth = 0;
    std::map<std::string, eng::RefPtr<GXJsonAnimation>> m_animations;  // by name, played in name order
};
