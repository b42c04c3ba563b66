#pragma once

#include <string>

#include "game/scenes/base/PBase.h"

class GXButton;
class GXSprite;

// The mode selection: a story card and a free-play card, each taking taps only on its painted
// pixels, and a back button that slides in from the left. The story opens on a setting other
// than the last one; free play always starts from the first setting. A card whose scene is not
// built yet shows grey and only answers with a soft sound.
class P013 : public PBase {
public:
    static constexpr const char* kLayout = "game/json/p009_05.json";
    static constexpr const char* kStoryMode = "storyMode";
    static constexpr const char* kFreeMode = "freeMode";
    static constexpr const char* kSparkles = "particles/welcome_title02.plist";
    static constexpr int kTagBack = 3105;
    static constexpr float kBackSlideSeconds = 0.2f;
    static constexpr float kLeaveDelay = 0.5f;

    static eng::Node* createSceneNode(void* data);
    static void asyncLoadSceneResource();  // preloads the layout

    GameNumber getGameNumber() override { return kGameModeSelect; }
    bool init() override;
    void initSceneJson(const char* path) override;
    void initButtons();
    // The layout's sprite `name` replaced by a button on the same picture with its properties;
    // null when the layout has no such sprite.
    GXButton* initButtonByKey(const std::string& name);
    void startGame() override;

    void onModeClick(eng::Node* node, GXTouchEvent* event);
    GXButton* getBackButton() const { return backButton; }
    GXSprite* getModeSprite(const char* name) const;

protected:
    GXButton* backButton = nullptr;  // in the button layer

private:
    static GameNumber targetOf(const char* cardName);
    void startIdle();
    void goHome();
};
