#pragma once

#include <string>

#include "game/scenes/base/PBase.h"

class GXButton;
class GXScrollLayer;
class GXSprite;

namespace eng {
class Sprite;
}

// The dress-up scene: the current girl at full length, wearing the face painted in the make-up
// scene, and eight wardrobe categories in two groups. Each group has its own sliding picker, so
// two are open at once. Tapping an item puts it on her with a cross-fade and a burst of
// sparkles; tapping the item she wears takes it off. Every choice goes into her model record at
// once, and the scene rebuilds her from that record whenever it is entered.
class P004 : public PBase {
public:
    static constexpr const char* kLayout = "game/json/p004_01.json";
    static constexpr const char* kModelLayoutPrefix = "game/json/p004_model_";
    static constexpr const char* kGroupA = "dress,hair,necklace,stockings";
    static constexpr const char* kGroupB = "prop,tiare,earings,shoes";
    static constexpr const char* kBikeProp = "010";  // drawn by "prop_bike", not by "prop"
    static constexpr int kEffectZOrder = 900;
    static constexpr int kVoiceThreshold = 4;        // the voice line on every fifth counted touch
    static constexpr float kPickerSpeed = 1200.0f;   // points per second of the sliding pickers
    static constexpr float kRevealDelay = 5.0f;      // until the next and camera buttons come

    // The categories in the order the scene builds them; they are the model record's part names.
    static const char* const kCategories[8];

    static eng::Node* createSceneNode(void* data);
    static void asyncLoadSceneResource();
    static float crossFadeSeconds(const std::string& category);

    GameNumber getGameNumber() override { return kGameDressUp; }
    bool init() override;
    void initSceneJson(const char* path) override;
    void onEnterTransitionDidFinish() override;
    void startGame() override;
    void onSnapshotBefore() override;
    void onSnapshotAfter() override;

    void initButtonItem(const std::string& category);
    void initScrollItem(const std::string& category, bool cycle);
    void moveScroll(const std::string& category);
    void initButtons();
    // The layout's sprite `name` replaced by a button on the same picture with its properties;
    // null when the layout has no such sprite.
    GXButton* initButtonByKey(const std::string& name);
    void checkTouchTimes();

    bool onButtonItemTouchAble(eng::Node* node, GXTouchEvent* event);
    void onButtonItemTouchEnded(eng::Node* node, GXTouchEvent* event);
    void onButtonItemClick(eng::Node* node, GXTouchEvent* event);
    bool onScrollItemTouchAble(eng::Node* node, GXTouchEvent* event);
    void onScrollItemTouchEnded(eng::Node* node, GXTouchEvent* event);
    void onScrollItemClick(eng::Node* node, GXTouchEvent* event);
    void onNextButtonClick(eng::Node* node, GXTouchEvent* event);

    GXLayerJson* getModelLayout() const { return modelLayout; }
    GXButton* getHomeButton() const { return homeButton; }
    GXButton* getNextButton() const { return nextButton; }
    GXButton* getCameraButton() const { return cameraButton; }
    const std::string& getOpenCategory(bool groupA) const { return groupA ? openCategoryA : openCategoryB; }
    GXScrollLayer* getPicker(const std::string& category) const;

protected:
    GXButton* homeButton = nullptr;    // in the button layer
    GXButton* nextButton = nullptr;    // in the button layer
    GXButton* cameraButton = nullptr;  // in the button layer
    bool openedFromShow = false;
    int modelNumber = 1;
    GXLayerJson* modelLayout = nullptr;  // in the scene layout
    std::string openCategoryB;
    std::string openCategoryA;

private:
    static int s_touchCounter;

    void initModelLayout();
    void initMadeUpFace();
    void wireItem(GXSprite* item, const std::string& userString);
    void replaceWithCycleScroll(const std::string& category, GXScrollLayer* scroll);
    void restoreWornItem(const std::string& category);
    void closeCategory(const std::string& category);
    void revealButtons();
    void goBack();

    // Wearing: `target` shows item `id` of `category` after `fade` seconds (at once for 0), the
    // default look and the back piece follow; taking off brings the default look back.
    void wearItem(const std::string& category, GXSprite* target, const std::string& id, float fade);
    void takeOffItem(const std::string& category, GXSprite* target, float fade);
    void wearBackPiece(const std::string& category, GXSprite* target, const std::string& id, float fade);
    void playWearEffects(const std::string& category, GXSprite* target);
    GXSprite* targetSprite(const std::string& category, const std::string& id) const;
    GXSprite* modelSprite(const std::string& name) const;
    static void fadeVisible(eng::Sprite* sprite, bool visible, float fade);
    static void fadeOutCopy(eng::Sprite* sprite, float fade);
};
