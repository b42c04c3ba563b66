#include "host/ShowcaseApp.h"

#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "host/ShowcaseScene.h"

namespace host {

bool ShowcaseApp::applicationDidFinishLaunching() {
    eng::Director* director = eng::Director::getInstance();
    director->setDesignResolutionSize(1363.0f, 768.0f, eng::ResolutionPolicy::NoBorder);
    director->setAnimationInterval(1.0 / 60.0);
    ShowcaseScene* scene = ShowcaseScene::create();
    if (!scene) return false;
    director->runWithScene(scene);
    return true;
}

void ShowcaseApp::applicationDidEnterBackground() {
    eng::Director::getInstance()->stopAnimation();
    eng::AudioEngine::getInstance()->pauseAll();
}

void ShowcaseApp::applicationWillEnterForeground() {
    eng::Director::getInstance()->startAnimation();
    eng::AudioEngine::getInstance()->resumeAll();
}

}  // namespace host
