#pragma once

#include <cstdint>

#include "engine/base/RefPtr.h"
#include "game/app/GameNumber.h"
#include "game/framework/nodes/GXLayer.h"

namespace eng {
class EventListenerCustom;
class Node;
class Scene;
}  // namespace eng

class GXLayerJson;

// The loading screen every change of scene passes through. gotoScene() fades to it; once the fade
// is over it frees what the previous scene left in the caches, lets the target start its
// asynchronous preloads and counts their start and complete notifications until they are even
// and the preloader has no task left (with a watchdog that gives up after ten seconds without a
// completion), builds the target through its PLoader and,
// no earlier than 500 ms into the load, fades to it. The back key is off meanwhile. The screen
// swallows every touch. Main thread only.
class Loading : public GXLayer {
public:
    enum Phase { kPhaseNone = 0, kPhaseLoad = 1 };

    static constexpr float kFadeSeconds = 0.8f;          // each of the two fades, through black
    static constexpr float kLoadDelaySeconds = 0.1f;     // after the fade in, before the load step
    static constexpr int64_t kMinimumLoadMs = 500;       // of load phase before the target shows
    static constexpr int kWatchdogTag = 1287;
    static constexpr int kWatchdogLimitTicks = 9;        // the tenth second without a completion gives up
    static constexpr const char* kLayoutFile = "game/json/loading.json";
    static constexpr const char* kPreloadStartNotification = "AsyncPreloadStartNotification";
    static constexpr const char* kPreloadCompleteNotification = "AsyncPreloadCompleteNotification";

    static bool s_isLoading;  // a change of scene is in progress
    static int s_loadingType;  // 2: the loading screen is a scene of its own

    // Starts a change to the registered scene `number`; `data` goes untouched to its creation
    // function. Returns the loading layer, or null (one log line, nothing changes) for a number
    // nobody registered.
    static Loading* gotoScene(GameNumber number, void* data);
    // The target's root node from its registered creation function (null when unregistered or
    // when the function gives none); the same wrapped in a new scene.
    static eng::Node* createNextSceneNode(GameNumber number, void* data);
    static eng::Scene* createNextScene(GameNumber number, void* data);

    static Loading* create(GameNumber number, void* data, Phase phase);  // autoreleased, or null
    bool init(GameNumber number, void* data, Phase phase);

    GameNumber getGameNumber() const { return m_gameNumber; }
    int64_t getLoadStartTimeMs() const { return m_loadStartTimeMs; }
    int getPendingPreloads() const { return m_pendingPreloads; }
    int getWatchdogTicks() const { return m_watchdogTicks; }
    bool hasLayout() const { return m_layout != nullptr; }

    void onEnterTransitionDidFinish() override;
    void onExit() override;

protected:
    Loading() = default;

private:
    void gotoPhase(Phase phase);
    void loadStep();
    void releaseResources();
    void startNextSceneResources();
    void onPreloadCompleted();
    void onWatchdogTick();
    void createAndShowNextScene();
    void showNextScene();
    void removePreloadListeners();
    void addLayout();
    void addPlainScreen();

    GameNumber m_gameNumber = kGameNone;
    void* m_data = nullptr;
    Phase m_phase = kPhaseNone;
    int64_t m_loadStartTimeMs = 0;
    int m_pendingPreloads = 0;
    int m_watchdogTicks = 0;
    eng::EventListenerCustom* m_startListener = nullptr;
    eng::EventListenerCustom* m_completeListener = nullptr;
    GXLayerJson* m_layout = nullptr;  // a child
    bool m_loadStarted = false;     // the load step ran; a second fade-in end is ignored
    bool m_nextSceneBuilt = false;  // a late completion or watchdog tick builds nothing more
    eng::RefPtr<eng::Node> m_nextSceneNode;
};
