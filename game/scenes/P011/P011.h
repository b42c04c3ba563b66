#pragma once

#include "game/scenes/base/PBase.h"

class GXSprite;
class GXSkeletonAnimation;
class QNToolbar;

namespace eng {
class ParticleSystemQuad;
}

// The home screen: the title flies in trailing sparkles, then the play button pops in and waits.
// The very first press of play after installation opens the story, every later one the mode
// selection. Parents, information and music buttons sit in the corners; the back key asks the
// host (action 16).
class P011 : public PBase {
public:
    static constexpr const char* kLayout = "game/json/welcome.json";
    static constexpr const char* kFirstRunKey = "youmaobing";
    static constexpr int kTagInformation = 126;
    static constexpr int kTagForParents = 131;
    static constexpr int kToolbarZOrder = 10;
    static constexpr float kPlayInDelay = 1.0f;  // after the entrance, before "aniPlayIn"
    static constexpr float kLeaveDelay = 1.0f;   // after the press, before the scene change

    // True at every launch until the first press of play reads the stored preference.
    static bool s_isFirstRun;

    static eng::Node* createSceneNode(void* data);
    static void asyncLoadSceneResource();

    GameNumber getGameNumber() override { return kGameWelcome; }
    bool init() override;
    void initSceneJson(const char* path) override;
    void initToolbar();
    void startGame() override;
    void onToolbarClick(eng::Node* node, GXTouchEvent* event);
    void onPlayButtonClick(eng::Node* node, GXTouchEvent* event);

    QNToolbar* getToolbar() const { return toolbar; }
    GXSprite* getPlayButton() const;

protected:
    QNToolbar* toolbar = nullptr;  // a child

private:
    void playTitle();
    void endTitleIntro();
    void playButtonIn();
    void leaveForNextScene();
    void restorePlayButton();

    GXSkeletonAnimation* title() const;
    eng::ParticleSystemQuad* m_titleSparkles = nullptr;  // bound to the title during its intro
};
