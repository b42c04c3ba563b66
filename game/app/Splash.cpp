/*
 * Holds the stage for a minimum time while the home scene is built behind it. Control passes from
 * the end of the enter transition to prepareNextScene, which builds and retains the scene, then to
 * switchToNextScene, at once or after the time still owed.
 */
#include "game/app/Splash.h"

#include <new>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/platform/GXActionCode.h"
#include "game/platform/GXLog.h"
#include "game/platform/GXUtils.h"
#include "game/scenes/P011/P011.h"

namespace {

constexpr const char* kPrepareKey = "Splash::prepareNextScene";
constexpr const char* kSwitchKey = "Splash::switchToNextScene";

// The home scene's root layer, built directly rather than through the loading screen.
eng::Node* createHomeLayer() { return P011::createSceneNode(nullptr); }

}  // namespace

eng::Scene* Splash::createScene() {
    eng::Scene* scene = eng::Scene::create();
    Splash* splash = create();
    if (!scene || !splash) return nullptr;
    scene->addChild(splash);
    return scene;
}

Splash* Splash::create() {
    auto* splash = new (std::nothrow) Splash();
    if (splash && splash->init()) {
        splash->autorelease();
        return splash;
    }
    delete splash;
    return nullptr;
}

bool Splash::init() {
    if (!eng::Layer::init()) return false;
    createdAtMs = GXUtils::millisecond();
    return true;
}

void Splash::onEnterTransitionDidFinish() {
    eng::Layer::onEnterTransitionDidFinish();
    // A zero delay moves the building out of the transition callback and into a scheduler call.
    scheduleOnce([this](float dt) { prepareNextScene(dt); }, 0.0f, kPrepareKey);
}

void Splash::prepareNextScene(float) {
    // A second transition end must not build another home scene or switch twice.
    if (nextScene) return;
    eng::Scene* scene = eng::Scene::create();
    eng::Node* home = createHomeLayer();
    if (!scene || !home) {
        gxLog("Splash", "the home scene could not be built");
        return;
    }
    scene->addChild(home);
    nextScene = scene;
    // Building time counts towards the minimum: ready 1200 ms after init leaves 1800, so the
    // switch waits 1.8 s; ready after 3400 ms gives -400 and it happens at once.
    const int64_t remaining = createdAtMs + kMinimumShowMs - GXUtils::millisecond();
    if (remaining > 0) {
        scheduleOnce([this](float dt) { switchToNextScene(dt); }, float(remaining) / 1000.0f, kSwitchKey);
    } else {
        switchToNextScene(0.0f);
    }
}

void Splash::switchToNextScene(float) {
    eng::Director::getInstance()->replaceScene(nextScene.get());
    GXUtils::callaction_void(GXActionCode::kHomeShown, "");
    // Released last, since the reference keeps the scene alive until the director has received it.
    nextScene.reset();
}
