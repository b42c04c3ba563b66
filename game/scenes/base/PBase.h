#pragma once

#include <new>
#include <string>

#include "engine/base/Geometry.h"
#include "game/app/GameNumber.h"
#include "game/framework/nodes/GXLayer.h"

class GXButton;
class GXLayerJson;
class GXTouchEvent;
class QNModalDialog;

// The route between scenes: the mini-games are played from the free mode (set by the free-mode
// scene, cleared by the story scene); the show opened the next scene; the mini-game last started.
extern bool g_isFreeMode;
extern bool g_isFromShow;
extern int g_lastGameId;

// The base of every game scene: the screen geometry, the button layer (z 1000), the main layout
// (built once), the start after the entering transition, photos of the scene with the photo
// dialog, the information dialog, the usage statistics of the stay, the common button handler
// and the way back from a mini-game. A scene is made by PBase::createScene<T>(data), which
// stores `data` and runs the scene's init().
class PBase : public GXLayer {
public:
    static constexpr int kButtonLayerZOrder = 1000;
    static constexpr int kPhotoZOrder = 9000;
    static constexpr int kTagReset = 106;
    static constexpr int kTagCamera = 109;
    static constexpr int kTagInformation = 111;
    static constexpr int kTagButtonSound = 3101;
    static constexpr int kTagGoHome = 3105;
    static constexpr int64_t kPhotoIntervalMs = 2000;  // camera and album buttons
    static constexpr const char* kSnapshotLayout = "game/json/snapshot.json";
    static constexpr const char* kInfoLayout = "game/json/infoDialog.json";
    static constexpr const char* kAppIcon = "appIcon.png";
    static constexpr const char* kAlbumName = "Zarvelle";
    static constexpr const char* kStayCounterKey = "delay2";

    // A scene of class T with `data` handed over by the scene change; autoreleased, or null.
    template <typename T>
    static T* createScene(void* data) {
        T* scene = new (std::nothrow) T();
        if (!scene) return nullptr;
        scene->sceneData = data;
        scene->autorelease();
        return scene->init() ? scene : nullptr;
    }

    // ---- what scenes provide or extend, in this order ----
    virtual GameNumber getGameNumber() = 0;
    virtual void initSceneJson(const char* path);  // the main layout at the window centre, once
    virtual void startGame() {}                    // the scene has been entered
    virtual void onPopupMenuClick(eng::Node* node, GXTouchEvent* event);  // by the button's tag
    virtual void showSnapshot(const char* framePicture);  // takes the photo and shows it
    virtual void onSnapshotClick(eng::Node* node, GXTouchEvent* event);   // share, mail, album, close
    virtual void onSnapshotBefore() {}
    virtual void onSnapshotAfter() {}
    virtual void onSnapshotClosed() {}
    virtual void showInfoDialog();
    virtual void playGameBgMusic() {}
    virtual void resetGame() {}

    std::string getGameName();
    // The main layout's sprite `name` replaced by a button on the same picture with its
    // properties (and its touch settings with copyTouch), not yet added anywhere; null when the
    // layout has no such sprite.
    GXButton* buttonFromSceneSprite(const std::string& name, bool copyTouch = false);
    // Back from a mini-game: the free mode or the story, with "fromMiniGame".
    static void gotoBackScene();
    // The entry report (0) now, then counting the stay each frame against reportSeconds.
    void sendUMengCount(float reportSeconds, float unused);
    void sendUMengMessage(int value);  // "rec" + short name, unless the home or show scene

    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    GXLayer* getButtonLayer() const { return buttonLayer; }
    GXLayerJson* getSceneJson() const { return sceneJson; }
    float getPlaySeconds() const { return playSeconds; }
    float getReportSeconds() const { return reportSeconds; }

    void* sceneData = nullptr;  // from the scene change; not owned
    eng::Size winSize;
    eng::Size visibleSize;
    eng::Rect visibleRect;
    eng::Vec2 visibleOrigin;

protected:
    PBase() = default;

    GXLayer* buttonLayer = nullptr;  // a child
    GXLayerJson* sceneJson = nullptr;  // a child once built
    float playSeconds = 0.0f;
    float reportSeconds = 0.0f;

private:
    std::string shortGameName();  // the name without "P" and its three digits
    void onInfoDialogClick(eng::Node* node, GXTouchEvent* event);
    void askYesNo(const char* messageKey, int id, std::function<void()> onYes);
};
