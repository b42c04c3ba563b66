// The preload parser of GXLayerJson1x: the files an older-format layout will show.

#include "engine/io/JsonDocument.h"
#include "game/framework/layout/GXLayerJson1x.h"
#include "game/framework/layout/GXLayerJsonPreload.h"
#include "game/framework/layout/JsonTreeWalk.h"
#include "game/platform/GXUtils.h"

namespace {

void addOptionsPicture(const eng::JsonValue& options, const char* key, PreloadJsonResourceInfo* info) {
    std::string path = GXLayerJson1x::getJsonOptionsPath(options, key);
    if (!path.empty()) info->addImage(path);
}

// A skeleton node's files come as JSON text in its "customProperty".
void addSkeleton(const eng::JsonValue& options, PreloadJsonResourceInfo* info) {
    std::string text = options.getString("customProperty");
    eng::JsonDocument custom;
    // A skeleton that cannot be read is passed over without a log line here; readSkeletonOptions
    // reports it when the layout is built.
    if (text.empty() || !custom.parse(text, info->getFile())) return;
    std::string skeleton = custom.root().getString("JsonFile");
    std::string atlas = custom.root().getString("AtlasFile");
    if (skeleton.empty() || atlas.empty()) return;
    // The atlas is parsed first, and the skeleton is listed only if that succeeds.
    if (GXLayerJsonPreload::parseAtlasFile(atlas, info)) info->addSkeleton(skeleton, atlas);
}

void preloadNodeFiles(const eng::JsonValue& object, PreloadJsonResourceInfo* info, bool skipImages) {
    eng::JsonValue options = object.getChild("options");
    JsonNodeType kind = GXLayerJson1x::getJsonNodeType(object);
    if (kind == JsonNodeType::Skeleton) addSkeleton(options, info);
    // Skeletons are handled above this test because their files are needed in sprite frame mode
    // too; only the nodes' own pictures are skipped.
    if (skipImages) return;
    if (kind == JsonNodeType::Sprite) addOptionsPicture(options, "fileNameData", info);
    if (kind == JsonNodeType::Button) {
        for (const char* key : {"normalData", "pressedData", "disabledData"}) addOptionsPicture(options, key, info);
    }
    if (kind == JsonNodeType::BMFont) {
        std::string font = GXLayerJson1x::getJsonOptionsPath(options, "fileNameData");
        // The font's picture is expected beside it under the same name: "fonts/score.fnt" lists
        // "fonts/score.png".
        if (!font.empty()) info->addImage(GXUtils::replace(font, ".fnt", ".png", nullptr));
    }
}

}  // namespace

void GXLayerJson1x::parseJsonPreloadRoot(PreloadJsonResourceInfo* info, const eng::JsonDocument& document) {
    eng::JsonValue root = document.root();
    eng::JsonValue atlases = root.getChild("textures");
    eng::JsonValue pictures = root.getChild("texturesPng");
    // The lists must pair up: two atlases with two pictures turn the mode on, while two with one,
    // or two empty lists, leave it off.
    bool spriteFrameMode = atlases.size() > 0 && atlases.size() == pictures.size();
    if (spriteFrameMode) {
        std::string folder = GXUtils::getFilePath(info->getFile());
        // Names in the list are relative to the layout's folder. The nodes' pictures are then
        // frames of these sheets, so the walk below is told to skip them.
        for (size_t i = 0; i < pictures.size(); ++i) info->addImage(folder + pictures.getItemAt(i).asString());
    }
    parseJsonPreloadNode(root.getChild("widgetTree"), info, spriteFrameMode);
}

void GXLayerJson1x::parseJsonPreloadNode(const eng::JsonValue& object, PreloadJsonResourceInfo* info,
                                         bool skipImages) {
    walkJsonTree(object, "children", [info, skipImages](const eng::JsonValue& node) {
        preloadNodeFiles(node, info, skipImages);
        // The result is true for unknown kinds as well, so their children are still visited.
        return true;
    });
}
