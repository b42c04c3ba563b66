/*
 * Changes scenes by way of a loading screen. gotoScene puts a Loading layer into a scene of its
 * own; once its transition ends, the layer frees cached resources, starts the target's preloads
 * and counts their start and complete notifications. When the preloads are done, or a watchdog
 * gives up on them, it builds the target, waits out a minimum display time and shows it. During
 * the change s_isLoading is set and the back key is off; both are restored just before the target
 * is shown, or when nothing can be built.
 */
#include "game/app/Loading.h"

#include <new>

#include "engine/actions/ActionComposite.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/CommonGameNames.h"
#include "game/app/PLoader.h"
#include "game/audio/Common.h"
#include "game/effects/GXSkeletonDataCache.h"
#include "game/framework/layout/GXLayerJson.h"
#include "game/framework/layout/GXLayerJsonPreload.h"
#include "game/platform/GXLog.h"
#include "game/platform/GXUtils.h"
#include "game/scenes/base/QNToolbar.h"

bool Loading::s_isLoading = false;
int Loading::s_loadingType = 0;

namespace {

constexpr int kLoadingTypeScene = 2;
constexpr const char* kFallbackFont = "DejaVu Sans";

eng::EventDispatcher* customEvents() { return eng::Director::getInstance()->getEventDispatcher(); }

eng::Size windowSize() { return eng::Director::getInstance()->getWinSize(); }

}  // namespace

// ---- the change of scene ----

Loading* Loading::gotoScene(GameNumber number, void* data) {
    // Checked before anything is touched, so a refused request leaves the running scene, the
    // loading flag and the back key as they were.
    if (!PLoader::getLoader(number)) {
        gxLog("gotoScene", "no scene is registered as " + Common::getGameName(number), number);
        return nullptr;
    }
    // A second request is not refused: the newest change wins. Callers disable what asked first.
    if (s_isLoading) gxLog("gotoScene", "a change of scene is still running; now going to " + Common::getGameName(number));
    s_loadingType = kLoadingTypeScene;
    // The layer comes back autoreleased and is then held by the scene that gotoPhase adds it to;
    // the caller gets a borrowed pointer. The data pointer is only stored until the target is
    // built, so what it points to must live that long.
    Loading* loading = create(number, data, kPhaseLoad);
    if (!loading) return nullptr;
    loading->gotoPhase(kPhaseLoad);
    return loading;
}

// Null means the number has no loader, the loader has no create function, or that function built
// nothing.
eng::Node* Loading::createNextSceneNode(GameNumber number, void* data) {
    PLoader* loader = PLoader::getLoader(number);
    if (!loader || !loader->getCreateSceneSelector()) return nullptr;
    return loader->getCreateSceneSelector()(data);
}

eng::Scene* Loading::createNextScene(GameNumber number, void* data) {
    // The node is built first, so a failure leaves no empty scene behind.
    eng::Node* node = createNextSceneNode(number, data);
    if (!node) return nullptr;
    eng::Scene* scene = eng::Scene::create();
    if (scene) scene->addChild(node);
    return scene;
}

void Loading::gotoPhase(Phase phase) {
    m_phase = phase;
    s_isLoading = true;
    QNToolbar::setBackKeyEnabled(false);
    eng::Scene* scene = eng::Scene::create();
    if (!scene) return;
    scene->addChild(this);
    GXUtils::showScene(scene, kFadeSeconds);
}

void Loading::onEnterTransitionDidFinish() {
    GXLayer::onEnterTransitionDidFinish();
    // The transition callback can come more than once; m_loadStarted lets the load start a single
    // time.
    if (m_phase != kPhaseLoad || m_loadStarted) return;
    m_loadStarted = true;
    // The minimum display time counts from here, after the fade, so it includes the short delay
    // below.
    m_loadStartTimeMs = GXUtils::millisecond();
    runAction(eng::Sequence::create(eng::DelayTime::create(kLoadDelaySeconds),
                                    eng::CallFunc::create([this] { loadStep(); })));
}

// Old resources go before new ones are requested, which keeps both sets from filling memory
// together and keeps the purge away from what the target has just loaded.
void Loading::loadStep() {
    releaseResources();
    startNextSceneResources();
    Common::loadCommonEffect();
}

void Loading::releaseResources() {
    GXSkeletonDataCache::getInstance()->removeUnusedSkeletonData();
    GXUtils::releaseLastScreenShot();
    eng::Director::getInstance()->purgeCachedData();
    // The empty list spares no sound, so loadStep loads the common effects again afterwards.
    Common::sound.clearAllExcept(std::vector<std::string>());
}

// ---- the target's preloads ----

void Loading::startNextSceneResources() {
    PLoader* loader = PLoader::getLoader(m_gameNumber);
    PLoader::AsyncLoadSceneSelector asyncLoad = loader ? loader->getAsyncLoadSceneSelector() : nullptr;
    // A target without an asynchronous loader has nothing to wait for and is built at once.
    if (!asyncLoad) {
        createAndShowNextScene();
        return;
    }
    // The count and both listeners must be ready before asyncLoad runs, because requests announce
    // themselves during that call. Three requests bring the count to 3, and each completion takes
    // one off.
    m_pendingPreloads = 0;
    m_startListener = customEvents()->addCustomEventListener(kPreloadStartNotification,
                                                           [this](eng::EventCustom*) { ++m_pendingPreloads; });
    m_completeListener = customEvents()->addCustomEventListener(kPreloadCompleteNotification,
                                                              [this](eng::EventCustom*) { onPreloadCompleted(); });
    asyncLoad();
    // Each request has announced itself by now and is queued with the preloader. Without one of
    // this scene's own there is nothing to wait for, even while an earlier scene's tasks run.
    if (GXLayerJsonPreload::getInstance()->getTaskCount() <= 0 || m_pendingPreloads <= 0) {
        createAndShowNextScene();
        return;
    }
    m_watchdogTicks = 0;
    // Ticks once a second; the tag lets createAndShowNextScene stop it.
    auto* tick = eng::Sequence::create(eng::DelayTime::create(1.0f), eng::CallFunc::create([this] { onWatchdogTick(); }));
    eng::Action* watchdog = eng::RepeatForever::create(tick);
    if (!watchdog) return;
    watchdog->setTag(kWatchdogTag);
    runAction(watchdog);
}

void Loading::onPreloadCompleted() {
    // Progress restarts the timeout, so it limits the gap between completions and not the whole
    // load.
    m_watchdogTicks = 0;
    // Every completion counts, also one of a task an earlier scene started before this screen
    // listened (its change was given up by the watchdog, or replaced by this one). Such a surplus
    // brings the count to 0 while this scene's own tasks still load, or below 0 for good; so the
    // wait ends once the count is down and the preloader has no task left unfinished.
    --m_pendingPreloads;
    if (m_pendingPreloads <= 0 && GXLayerJsonPreload::getInstance()->getTaskCount() == 0) createAndShowNextScene();
}

void Loading::onWatchdogTick() {
    // Ticks up to the limit are let through; the next one stops waiting and builds the target with
    // whatever has loaded.
    if (++m_watchdogTicks <= kWatchdogLimitTicks) return;
    gxLog("operator()", "loading error, wait async callback timeout.");
    createAndShowNextScene();
}

// ---- building and showing the target ----

void Loading::createAndShowNextScene() {
    stopActionByTag(kWatchdogTag);
    // The direct path, a completion and the watchdog can all lead here, for instance a late
    // completion after a timeout. The flag is set before building, so a notification raised while
    // the node is being made cannot build a second one.
    if (m_nextSceneBuilt) return;
    m_nextSceneBuilt = true;
    eng::Node* node = createNextSceneNode(m_gameNumber, m_data);
    if (!node) {
        gxLog("createAndShowNextScene", Common::getGameName(m_gameNumber) + " built no scene; showing the test menu");
        // The test menu gets no data, since m_data was meant for the scene that failed.
        node = createNextSceneNode(kGameTestMenu, nullptr);
    }
    if (!node) {
        gxLog("createAndShowNextScene", "the test menu could not be built either");
        // With nothing to show, the loading screen stays up, but the flag and the back key are
        // released.
        s_isLoading = false;
        QNToolbar::setBackKeyEnabled(true);
        return;
    }
    // The node has no parent yet, so this reference keeps it alive through the wait.
    m_nextSceneNode = node;
    const int64_t elapsed = GXUtils::millisecond() - m_loadStartTimeMs;
    if (elapsed >= kMinimumLoadMs) {
        showNextScene();
        return;
    }
    // Only the rest of the minimum is waited: if that were 1000 ms and 400 had passed, the delay
    // would be 0.6 s.
    const float wait = float(kMinimumLoadMs - elapsed) / 1000.0f;
    runAction(eng::Sequence::create(eng::DelayTime::create(wait), eng::CallFunc::create([this] { showNextScene(); })));
}

void Loading::showNextScene() {
    // Cleared before the target appears, so a change of scene it asks for is not logged as
    // overlapping this one.
    s_isLoading = false;
    QNToolbar::setBackKeyEnabled(true);
    eng::Scene* scene = eng::Scene::create();
    if (scene) {
        scene->addChild(m_nextSceneNode.get());
        GXUtils::showScene(scene, kFadeSeconds);
    }
    // The new scene holds the node by now, so the layer gives up its own reference.
    m_nextSceneNode.reset();
}

// ---- set-up and tear-down ----

Loading* Loading::create(GameNumber number, void* data, Phase phase) {
    auto* loading = new (std::nothrow) Loading();
    // autorelease follows only a successful init; a layer that failed is still solely owned here
    // and is deleted directly. Deleting null after a failed allocation does nothing.
    if (loading && loading->init(number, data, phase)) {
        loading->autorelease();
        return loading;
    }
    delete loading;
    return nullptr;
}

bool Loading::init(GameNumber number, void* data, Phase phase) {
    if (!GXLayer::init()) return false;
    m_gameNumber = number;
    m_data = data;
    m_phase = phase;
    const eng::Size window = windowSize();
    setContentSize(window);
    setClickAble(true);
    setClickEffect(false);
    setMoveEffect(false);
    // The touch area spans the whole window and swallows touches, so taps during loading do not
    // pass through to what lies below.
    setTouchSwallowsTouches(true);
    setCustomizeTouchRect(eng::Rect(0.0f, 0.0f, window.width, window.height), true);
    addLayout();
    return true;
}

void Loading::addLayout() {
    GXLayerJson* layout = GXLayerJson::create(kLayoutFile);
    if (!layout) {
        gxLog("Loading", std::string(kLayoutFile) + " could not be loaded; showing a plain loading screen");
        addPlainScreen();
        return;
    }
    const eng::Size window = windowSize();
    layout->setAnchorPoint(eng::Vec2(0.5f, 0.0f));
    // The bottom centre of the layout sits at the middle of the window's lower edge, x = 681.5 for
    // a width of 1363. With the anchor ignored, its lower left corner would go there.
    layout->setIgnoreAnchorPointForPosition(false);
    layout->setPosition(window.width * 0.5f, 0.0f);
    layout->playAnimation("aniLoading", false, true, layout, nullptr);
    addChild(layout);
    m_layout = layout;
}

void Loading::addPlainScreen() {
    eng::Label* caption = eng::Label::createWithSystemFont("Loading…", kFallbackFont, 40);
    if (!caption) return;
    const eng::Size window = windowSize();
    caption->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    caption->setPosition(window.width * 0.5f, window.height * 0.5f);
    caption->setTextColor(eng::Color4B(88, 52, 96, 255));
    // Added before the caption so that the caption is drawn on top. If the background cannot be
    // made, the caption is still shown.
    if (eng::LayerColor* background = eng::LayerColor::create(eng::Color4B(255, 239, 222, 255))) addChild(background);
    addChild(caption);
}

void Loading::removePreloadListeners() {
    // Walks over the addresses of the two members so that the members themselves become null,
    // which makes a repeated call harmless.
    for (eng::EventListenerCustom** listener : {&m_startListener, &m_completeListener}) {
        if (*listener) customEvents()->removeEventListener(*listener);
        *listener = nullptr;
    }
}

void Loading::onExit() {
    // The listeners capture this layer, so they must leave the dispatcher before the layer can be
    // destroyed.
    removePreloadListeners();
    GXLayer::onExit();
}
