#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "game/scenes/base/PBase.h"

class GXButton;
class GXSprite;

// The story hub. Two faces in one layout: the picture story of the chosen setting (school, party
// or outing) with its narration, and the map with one window per girl, showing her current look
// in the picture of the mini-game she is going to. A tap on the story's picture (or next) opens
// the map; a tap on a window starts that mini-game with that girl; next on the map leads to the
// show. Three story buttons switch the setting after a yes/no dialog, which starts all four
// girls over. Mini-games come back here with data, which opens the map directly.
class P009 : public PBase {
public:
    static constexpr const char* kLayout = "game/json/p009.json";
    static constexpr const char* kDialogLayout = "game/json/p009_06.json";
    static constexpr const char* kModelLayoutPrefix = "game/json/p009_model_";
    static constexpr const char* kWindowPicture = "game/ui/04_story/story002/gameFrame001.png";
    static constexpr const char* kTipsPrefix = "game/ui/04_story/story001/tips";
    static constexpr const char* kStory = "story";
    static constexpr const char* kMap = "minigame";
    static constexpr const char* kStoryMode = "storyMode";
    static constexpr const char* kNext = "next";
    static constexpr int kWindowCount = 4;
    static constexpr int kEffectZOrder = 900;
    static constexpr int kClippingZOrder = 10;
    static constexpr float kModelScale = 0.5f;
    static constexpr float kFaceScale = 1.665f;
    static constexpr float kDoneEffectHeight = 200.0f;
    static constexpr float kLeaveDelay = 0.5f;
    static constexpr float kNextDelay = 2.0f;         // before next comes in: a story begun, the map entered
    static constexpr float kNextSlideSeconds = 0.2f;  // next sliding in or out

    // True until the first tap on a map window in this process: until then the next button
    // does not come in on the map.
    static bool s_isFirstRun;

    static eng::Node* createSceneNode(void* data);
    static void asyncLoadSceneResource();  // the scene's layouts and their pictures, preloaded

    // The mini-games of a setting's four windows ("p" and the game number), empty for other keys.
    static std::vector<std::string> getFourMiniGames(const std::string& storyKey);

    GameNumber getGameNumber() override { return kGameStory; }
    bool init() override;
    void initSceneJson(const char* path) override;
    void startGame() override;
    void onEnterTransitionDidFinish() override;
    void onSnapshotBefore() override;
    void onSnapshotAfter() override;

    void initButtons();
    GXButton* initButtonByKey(const std::string& name);
    // One window: the sprite `name` of the layout clips the game's picture and the girl standing
    // on its lower edge; the sprite, or null when the layout has none.
    GXSprite* initClippingArea(GXLayerJson* layout, const std::string& name);
    // Shows girl `modelId`'s look (1 to 4) in her layout.
    void refreshModel(GXLayerJson* layout, int modelId);
    void doOnClickSprite();  // the story to the map
    void changeStory(int storyId);

    void onStoryModeClick(eng::Node* node, GXTouchEvent* event);
    void onMiniGameClick(eng::Node* node, GXTouchEvent* event);
    void onNextButtonClick(eng::Node* node, GXTouchEvent* event);
    bool onCommonTouchAble(eng::Node* node, GXTouchEvent* event);
    void onCommonTouchEnded(eng::Node* node, GXTouchEvent* event);

    bool isMapShown() const { return mapShown; }
    int getStoryId() const { return storyId; }
    GXButton* getNextButton() const { return nextButton; }
    eng::ParticleSystemQuad* getDoneParticle() const { return doneParticle.get(); }
    GXLayerJson* getStoryLayout() const;  // the story now in place
    GXLayerJson* getMapLayout() const;
    GXLayer* getStoryModeLayer() const;
    // The picture a tap on the story opens the map with: "clock" at school, else "story002".
    GXSprite* getTapTarget() const;

protected:
    bool mapShown = false;
    bool fromShow = false;
    GXButton* nextButton = nullptr;  // in the button layer
    int storyId = 1;
    eng::RefPtr<eng::ParticleSystemQuad> doneParticle;  // prepared at the girl who came back

private:
    // ---- the story ----
    GXLayerJson* createStory(int id);  // the setting's variant with its pictures
    static GXSprite* tapTargetOf(GXLayerJson* story, int id);
    // The story's tap target, disabled until the story has started, opening the map; or null.
    GXSprite* prepareTapTarget(GXLayerJson* story, int id);
    void onTapTargetClick(eng::Node* node);
    // The story's sounds and animations, the first ones `delay` seconds from now; next comes in
    // `nextDelay` seconds from now.
    void scheduleStoryStart(GXLayerJson* story, int id, float delay, float nextDelay);
    void playStoryShow(GXLayerJson* story, int id);  // "aniShow", then the narration
    void stopStorySounds();
    void slideNextButtonIn();
    void slideNextButtonOut();
    void goHome();

    // ---- the map ----
    void initWindows(GXLayerJson* map);
    void populateMap(bool onEntry);
    void showWindow(GXLayerJson* map, int n, const std::string& game, bool onEntry);
    void prepareDoneEffect(GXLayerJson* map, const std::string& window);
    void showFace(GXLayerJson* layout, int modelId);
    void setWindowGray(GXLayerJson* map, const std::string& window, bool gray);

    // ---- the story buttons ----
    void initStoryButtons();
    void markStoryButton(int id);  // grey for `id`, white for the others
    void answerStoryDialog(eng::Node* button, int id);
    void slideStoryIn(GXLayerJson* story, int id);  // the change seen from the story
    void dropStoryIn(GXLayerJson* story, int id);   // the change seen from the map
    void finishStoryChange(GXLayerJson* story, int id);
};
