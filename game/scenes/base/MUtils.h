#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "game/platform/GXUtils.h"
#include "game/scenes/base/MGiftInfo.h"
#include "game/scenes/base/MModelInfo.h"

namespace eng {
class Image;
class Node;
class RenderTexture;
class Touch;
}  // namespace eng

class GXLayerJson;
class GXSprite;
class GXTouchEvent;
class QNModalDialog;

// A model's painted make-up layers, kept so that she still wears them when the make-up scene is
// entered again.
using MMakeupLayers = std::vector<eng::RefPtr<eng::RenderTexture>>;
extern MMakeupLayers g_model001MakeupData;
extern MMakeupLayers g_model002MakeupData;
extern MMakeupLayers g_model003MakeupData;
extern MMakeupLayers g_model004MakeupData;

// The scenes' shared game state and helpers, all static, for the engine thread: the progress of
// the four models, the story setting and the gift (in memory only), pixel-exact hit tests,
// coordinate conversions, canned animations, particles along paths, one- and two-button dialogs
// and resource-name texts. Refused input (a model outside 1-4, an unknown part) logs one line
// and changes nothing.
class MUtils {
public:
    MUtils() = delete;

    static constexpr int kModelCount = 4;
    static constexpr int kDialogZOrder = 1001;
    static constexpr int kOpaqueAlpha = 50;  // alpha above this counts as a hit

    // ======== progress ========================================================================
    static MModelInfo* getModelInfo(int id);                                // null when absent
    static std::string getModelInfo(int id, const std::string& part);       // "" when absent
    // Sets one of the nine item parts; "name", "skin" and unknown parts are refused.
    static void setModelInfo(int id, const std::string& part, const std::string& value);
    static void setModelGameId(int id, int gameId);
    static void setModelID(int id);                                         // 1 to 4
    static int getModelID() { return s_modelID; }
    static void setStoryID(int id);                                         // 1 school, 2 party, 3 outing
    static int getStoryID() { return s_storyID; }
    static std::string getStoryKey(int storyId);                            // "school", "party", "outing" or ""
    static std::string getStoryKey() { return getStoryKey(s_storyID); }
    static MGiftInfo& getGiftInfo() { return m_giftInfo; }
    // Story 1, model 1, the four models new, no make-up, the pictures of the temporary folder
    // deleted and the pixel cache dropped.
    static void clearAllData();
    // True unless set false for the key (an item shelf's first appearance).
    static bool isScrollThumbFirstRun(const std::string& key);
    static void setScrollThumbFirstRun(const std::string& key, bool value);
    // True unless set false for the key (a shelf item the player has not chosen yet).
    static bool isNewSprite(const std::string& key);
    static void setNewSprite(const std::string& key, bool value);
    // A shelf item's "new" tag (its child "new"), the key being category + ":" + the item's name.
    // takeNewTag, when the item is chosen: a visible tag is hidden and its key marked seen (true).
    // dropSeenNewTag, when the shelf is built: the tag of a key seen already is hidden. Hidden,
    // not removed: the layout's registry keeps a pointer to it.
    static bool takeNewTag(eng::Node* item, const std::string& category);
    static void dropSeenNewTag(eng::Node* item, const std::string& category);
    // The temporary folder + "Zarvelle" + name: where the game keeps its pictures between
    // scenes ("Model001Makeup.png"); "" when the host gives no temporary folder.
    static std::string getTemporaryPicturePath(const std::string& name);
    // Everything as at process start, the models absent (tests; the host at exit).
    static void reset();

    // ======== hit tests and coordinates =======================================================
    // Whether the touch lands on a pixel of the sprite's picture with alpha above 50.
    static bool isTouchInPixel(GXSprite* sprite, eng::Touch* touch);
    // Whether `point` (the sprite's node space) lies on opaque pixels, at least `margin` pixels
    // inside the picture, with an opaque neighbour `margin` away on one of the four sides.
    static bool isSpriteInSpriteByPixel(const eng::Vec2& point, GXSprite* sprite, int margin);
    // The same for the position of spriteA, taken into spriteB's space.
    static bool isSpriteInSpriteByPixel(eng::Node* spriteA, GXSprite* spriteB, int margin);
    static size_t getPictureDecodeCount() { return s_decodeCount; }  // pictures decoded so far

    static eng::Vec2 getWorldPosition(eng::Node* node);                    // (0, 0) for null
    // The node's world position in target's space (the node's parent's when target is null).
    static eng::Vec2 getNodePosition(eng::Node* node, eng::Node* target);
    static eng::Vec2 getPositionFromTo(const eng::Vec2& point, eng::Node* target, eng::Node* source);
    // GXUtils::randomInt(n) other than a and b; -1 and a log line when no such value exists.
    static int randomIntExcept(int n, int a, int b);

    // ======== animations ======================================================================
    static void runActionBreathing(eng::Node* node, float factor);  // scale by factor and back, 1 s each, forever
    // Hops of 20 points (0.2 s up, 0.2 s down): -1 forever with back easing; n > 0 n times,
    // the child "shadow" hidden during each hop.
    static void runActionJump(eng::Node* node, int times);
    static void runActionFalling(eng::Node* node);  // up 30, down 100 fading out, removed
    // Visibility (and the enabled state of an interactive node) now, or after `delay` seconds
    // with the node disabled meanwhile.
    static void runActionVisible(eng::Node* node, bool visible, float delay);
    // Without a path file: the particle on a holder child named after the file at `position`
    // (restarted when it is there already). With one: a holder per path that carries the
    // particle along it, stops it at the end and is removed 0.5 s later; `duration` is each
    // path's total time (0: 0.5 s a segment).
    static void runActionParticle(eng::Node* node, const std::string& particleFile, const eng::Vec2& position, int z,
                                  const std::string& pathFile = "", float duration = 0.0f, bool closed = false);
    // The paths of a path file with `totalDuration` shared out over the points of each curve.
    static GXActionLists readBezierActionPlist(const std::string& file, float totalDuration, bool closed);

    // ======== dialogs =========================================================================
    using DialogClick = std::function<void(eng::Node*, GXTouchEvent*)>;
    // The layout at the window centre in a modal dialog added to parent at z 1001, the named
    // button(s) wired to onClick, the first one pressed by the back key (tag 3103); shown now,
    // or after `delay` seconds, with "Common:popup". Null when the layout or a button is missing.
    static QNModalDialog* showDialogOneButton(eng::Node* parent, const std::string& layoutPath,
                                              const std::string& buttonName, DialogClick onClick, float delay);
    static QNModalDialog* showDialogTwoButton(eng::Node* parent, const std::string& layoutPath,
                                              const std::string& button1Name, const std::string& button2Name,
                                              DialogClick onClick, float delay);
    // A layout placed by its centre at the window centre; null when it cannot be read.
    static GXLayerJson* createCentredLayout(const std::string& layoutPath);

    // ======== resource names ==================================================================
    // newFilePath with ".jpg" when the path ends with ".jpg", else ".png".
    static std::string newImageFilePath(const std::string& path, const std::string& number);
    // The path less as many characters as number and ext have together, then number and ext:
    // ("a/b_001.png", "007", ".png") -> "a/b_007.png". Unchanged when the path is shorter.
    static std::string newFilePath(const std::string& path, const std::string& number, const std::string& ext);
    static std::string getLastKey(const std::string& text);  // after the last ":", else all of it

private:
    static bool isTrueUnlessCleared(const std::map<std::string, bool>& flags, const std::string& key);
    // The decoded picture of the sprite, from the one-entry cache; null when it cannot be decoded.
    static eng::Image* pictureOf(GXSprite* sprite);
    static void releasePictureCache();
    static bool opaqueAt(const eng::Image& picture, int x, int y);
    static QNModalDialog* showDialog(eng::Node* parent, const std::string& layoutPath,
                                     const std::vector<std::string>& buttonNames, DialogClick onClick, float delay);

    static std::map<int, MModelInfo> s_modelInfos;
    static int s_modelID;
    static int s_storyID;
    static MGiftInfo m_giftInfo;
    static const GXSprite* s_lastSprite;  // not retained: compared with the file name too
    static std::string s_lastSpriteFile;
    static eng::RefPtr<eng::Image> s_lastImage;
    static size_t s_decodeCount;
    static std::map<std::string, bool> s_scrollFirstRunInfos;
    static std::map<std::string, bool> s_newSpriteInfos;
};
