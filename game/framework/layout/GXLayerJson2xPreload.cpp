// The preload parser of GXLayerJson2x: the files a current-format layout will show.

#include "engine/io/JsonDocument.h"
#include "game/framework/layout/GXLayerJson2x.h"
#include "game/framework/layout/GXLayerJsonPreload.h"
#include "game/framework/layout/JsonTreeWalk.h"
#include "game/platform/GXUtils.h"

namespace {

// The option readers give these two kinds no picture when either flag is set, so loading their
// files would be wasted.
bool isSkippedKind(const eng::JsonValue& object, JsonNodeType kind) {
    return (kind == JsonNodeType::Sprite || kind == JsonNodeType::Skeleton) &&
           (object.getBool("EditorOnly", false) || object.getBool("LayoutOnly", false));
}

// The node's own files; false when the node and its subtree are skipped.
bool preloadNodeFiles(const eng::JsonValue& object, PreloadJsonResourceInfo* info, bool skipImages) {
    JsonNodeType kind = GXLayerJson2x::getJsonNodeType(object);
    if (isSkippedKind(object, kind)) return false;
    switch (kind) {
        case JsonNodeType::Layer:
        case JsonNodeType::Sprite:
        case JsonNodeType::ImageView:
            // The three kinds share one key, so a layer's background picture is collected like a
            // sprite's own.
            GXLayerJson2x::parseJsonPreloadNodeFilePath(object, "FileData", info, skipImages);
            break;
        case JsonNodeType::Button:
            for (const char* key : {"NormalFileData", "PressedFileData", "DisabledFileData"}) {
                GXLayerJson2x::parseJsonPreloadNodeFilePath(object, key, info, skipImages);
            }
            break;
        case JsonNodeType::Skeleton: {
            std::string skeleton = GXLayerJson2x::parseJsonFilePath(object.getChild("JsonFile"));
            if (skeleton.empty()) break;
            std::string atlas = GXUtils::replace(skeleton, ".json", ".atlas", nullptr);
            // The atlas is read first, since a skeleton is recorded only when all its pages were
            // found. Pages found before a missing one have already been added as images and are
            // still loaded.
            if (GXLayerJsonPreload::parseAtlasFile(atlas, info)) info->addSkeleton(skeleton, atlas);
            break;
        }
        case JsonNodeType::BMFont: {
            std::string font = GXLayerJson2x::parseJsonFilePath(object.getChild("LabelBMFontFile_CNB"));
            // Takes the font's picture to have the font's name: "fonts/score.fnt" leads to
            // "fonts/score.png". The .fnt file itself is not opened.
            if (!font.empty() && !skipImages) info->addImage(GXUtils::replace(font, ".fnt", ".png", nullptr));
            break;
        }
        case JsonNodeType::LayerJson: {
            std::string nested = GXLayerJson2x::parseJsonFilePath(object.getChild("FileData"));
            // Only the name is noted here. GXLayerJsonPreload later turns it into a request of its
            // own on the main thread, where nesting loops are caught.
            if (!nested.empty()) info->addNestedLayout(nested);
            break;
        }
        default:
            break;
    }
    // Kinds without files of their own also end here, so the walk still reaches their children.
    return true;
}

}  // namespace

// Reads two places: the node tree and the timelines. The second is needed because frames can
// switch a node to pictures that no node names.
void GXLayerJson2x::parseJsonPreloadRoot(PreloadJsonResourceInfo* info, const eng::JsonDocument& document) {
    eng::JsonValue content = document.root().getChild("Content").getChild("Content");
    parseJsonPreloadNode(content.getChild("ObjectData"), info, false);
    parseJsonPreloadNodeAnimations(content.getChild("Animation").getChild("Timelines"), info);
}

// The value of skipImages holds for the whole tree; a node cannot change it for its children.
void GXLayerJson2x::parseJsonPreloadNode(const eng::JsonValue& object, PreloadJsonResourceInfo* info,
                                         bool skipImages) {
    walkJsonTree(object, "Children",
                 [info, skipImages](const eng::JsonValue& node) { return preloadNodeFiles(node, info, skipImages); });
}

// Drops empty paths, so callers can pass keys that a node may lack.
void GXLayerJson2x::parseJsonPreloadNodeFilePath(const eng::JsonValue& object, const char* key,
                                                 PreloadJsonResourceInfo* info, bool skip) {
    std::string path = parseJsonFilePath(object.getChild(key));
    if (!skip && !path.empty()) info->addImage(path);
}

// Only timelines of the property "FileData" carry pictures in their frames; the others are passed
// over. A picture used by several frames is handed to addImage each time.
void GXLayerJson2x::parseJsonPreloadNodeAnimations(const eng::JsonValue& timelines, PreloadJsonResourceInfo* info) {
    for (size_t i = 0; i < timelines.size(); ++i) {
        eng::JsonValue timeline = timelines.getItemAt(i);
        if (std::string(timeline.getString("Property")) != "FileData") continue;
        eng::JsonValue frames = timeline.getChild("Frames");
        for (size_t f = 0; f < frames.size(); ++f) {
            // Every frame counts, not just the first, so a switch in mid-animation finds its
            // picture loaded.
            std::string path = parseJsonFilePath(frames.getItemAt(f).getChild("TextureFile"));
            if (!path.empty()) info->addImage(path);
        }
    }
}
