// The progress model: the four models, the story setting, the gift, the shelves' flags, the reset.
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Node.h"
#include "game/platform/GXLog.h"
#include "game/scenes/base/MUtils.h"

MMakeupLayers g_model001MakeupData;
MMakeupLayers g_model002MakeupData;
MMakeupLayers g_model003MakeupData;
MMakeupLayers g_model004MakeupData;

// Empty until clearAllData fills it, and empty again after reset; in that state the setters for
// model data only log.
std::map<int, MModelInfo> MUtils::s_modelInfos;
int MUtils::s_modelID = 1;
int MUtils::s_storyID = 1;
MGiftInfo MUtils::m_giftInfo;
std::map<std::string, bool> MUtils::s_scrollFirstRunInfos;
std::map<std::string, bool> MUtils::s_newSpriteInfos;

namespace {

// Entry id - 1 of both arrays belongs to model id, so the two must keep the same order.
constexpr const char* kModelNames[MUtils::kModelCount] = {"浅", "深", "黑", "白"};
constexpr const char* kModelSkins[MUtils::kModelCount] = {"01", "02", "03", "04"};
constexpr const char* kPicturePrefix = "Zarvelle";
constexpr const char* kStoryKeys[] = {"school", "party", "outing"};
constexpr const char* kNewTag = "new";
// The pictures the game keeps in the temporary folder; the reset deletes them.
constexpr const char* kTemporaryPictures[] = {"Model001Makeup.png", "Model002Makeup.png", "Model003Makeup.png",
                                              "Model004Makeup.png", "GiftCard.png",       "Gift.png",
                                              "Cake.png"};

bool isModelNumber(int id) { return id >= 1 && id <= MUtils::kModelCount; }

void clearMakeupLayers() {
    for (MMakeupLayers* layers : {&g_model001MakeupData, &g_model002MakeupData, &g_model003MakeupData, &g_model004MakeupData})
        layers->clear();
}

}  // namespace

// The pointer leads into the map and is invalid once clearAllData or reset empties it, so do not
// keep it across those calls.
MModelInfo* MUtils::getModelInfo(int id) {
    auto it = s_modelInfos.find(id);
    return it == s_modelInfos.end() ? nullptr : &it->second;
}

// An unknown model, an unknown part and a part with no text all give an empty string; the caller
// cannot tell them apart.
std::string MUtils::getModelInfo(int id, const std::string& part) {
    const MModelInfo* model = getModelInfo(id);
    const std::string* text = model ? model->part(part) : nullptr;
    return text ? *text : std::string();
}

void MUtils::setModelInfo(int id, const std::string& part, const std::string& value) {
    MModelInfo* model = getModelInfo(id);
    if (!model) {
        gxLog("setModelInfo", "no model", id);
        return;
    }
    // Writing goes through itemPart and reading through part, so a readable part is not
    // necessarily one that can be set here.
    std::string* item = model->itemPart(part);
    if (!item) {
        gxLog("setModelInfo", "not an item part: " + part);
        return;
    }
    *item = value;
}

void MUtils::setModelGameId(int id, int gameId) {
    MModelInfo* model = getModelInfo(id);
    if (!model) {
        gxLog("setModelGameId", "no model", id);
        return;
    }
    model->gameId = gameId;
}

// A bad number leaves the current choice in place. Only the range is checked, not whether the
// model's data has been filled in.
void MUtils::setModelID(int id) {
    if (!isModelNumber(id)) {
        gxLog("setModelID", "no model", id);
        return;
    }
    s_modelID = id;
}

void MUtils::setStoryID(int id) {
    // The key table decides which stories exist, so a new entry in kStoryKeys widens the accepted
    // range by itself.
    if (getStoryKey(id).empty()) {
        gxLog("setStoryID", "no story", id);
        return;
    }
    s_storyID = id;
}

// Ids start at 1: 1 gives "school", 3 gives "outing", and 0 or 4 gives an empty text.
std::string MUtils::getStoryKey(int storyId) {
    return storyId >= 1 && storyId <= int(std::size(kStoryKeys)) ? kStoryKeys[storyId - 1] : "";
}

// A missing key counts as true, so the maps need no filling in advance; only a stored false turns
// a flag off.
bool MUtils::isTrueUnlessCleared(const std::map<std::string, bool>& flags, const std::string& key) {
    auto it = flags.find(key);
    return it == flags.end() || it->second;
}

bool MUtils::isScrollThumbFirstRun(const std::string& key) { return isTrueUnlessCleared(s_scrollFirstRunInfos, key); }

void MUtils::setScrollThumbFirstRun(const std::string& key, bool value) { s_scrollFirstRunInfos[key] = value; }

bool MUtils::isNewSprite(const std::string& key) { return isTrueUnlessCleared(s_newSpriteInfos, key); }

void MUtils::setNewSprite(const std::string& key, bool value) { s_newSpriteInfos[key] = value; }

// Returns true only when a visible tag was found and has now been hidden. The flag is stored under
// category and node name, as in "hat:item3", and dropSeenNewTag must be given the same category to
// find it.
bool MUtils::takeNewTag(eng::Node* item, const std::string& category) {
    eng::Node* tag = item ? item->getChildByName(kNewTag) : nullptr;
    if (!tag || !tag->isVisible()) return false;
    setNewSprite(category + ":" + item->getName(), false);
    tag->setVisible(false);
    return true;
}

// Carries the stored state over to a freshly built item: its tag is hidden if the flag was cleared
// earlier, and takeNewTag then returns false for it.
void MUtils::dropSeenNewTag(eng::Node* item, const std::string& category) {
    eng::Node* tag = item ? item->getChildByName(kNewTag) : nullptr;
    if (tag && !isNewSprite(category + ":" + item->getName())) tag->setVisible(false);
}

std::string MUtils::getTemporaryPicturePath(const std::string& name) {
    const std::string folder = GXUtils::getTemporaryFolderPath();
    // The parts are joined without a separator. An empty result means there is no folder, so that
    // a bare file name is not mistaken for a path.
    return folder.empty() ? std::string() : folder + kPicturePrefix + name;
}

// Starts the progress afresh with every model at its default name and skin. The gift and the
// shelves' flags survive, unlike in reset.
void MUtils::clearAllData() {
    s_storyID = 1;
    s_modelID = 1;
    s_modelInfos.clear();
    for (int id = 1; id <= kModelCount; ++id) s_modelInfos.emplace(id, MModelInfo(kModelNames[id - 1], kModelSkins[id - 1]));
    clearMakeupLayers();
    // Without a temporary folder there is nothing of ours to delete (and no folder to delete in).
    const std::string folder = GXUtils::getTemporaryFolderPath();
    if (folder.empty()) gxLog("clearAllData", "no temporary folder; no pictures deleted");
    for (const char* name : kTemporaryPictures) {
        // This must build the same path as getTemporaryPicturePath, or the saved pictures would
        // not be found.
        const std::string path = folder + kPicturePrefix + name;
        if (!folder.empty() && GXUtils::fileExists(path)) GXUtils::deleteFile(path);
    }
    // The cached picture may come from a file just deleted; a new file under the same name would
    // otherwise still match the old entry.
    releasePictureCache();
}

// Returns the static state to its starting values, which leaves no models at all: clearAllData has
// to run before model data can be read or set. Files on disk are not touched.
void MUtils::reset() {
    s_storyID = 1;
    s_modelID = 1;
    s_modelInfos.clear();
    m_giftInfo = MGiftInfo();
    s_scrollFirstRunInfos.clear();
    s_newSpriteInfos.clear();
    clearMakeupLayers();
    releasePictureCache();
    s_decodeCount = 0;
}
