/*
 * Ties the showcase scene to the application lifecycle: launching sets up the director and runs
 * the scene, and the two background callbacks undo each other, for drawing and for sound.
 */
#include "host/ShowcaseApp.h"

#include <sstream>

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

bool ShowcaseApp::isWantedBy(const std::string& scriptText) {
    std::istringstream lines(scriptText);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string command;
        // Just the first word counts, with leading blanks skipped: "  showcase shelf" matches,
        // "say showcase" does not. A blank line yields no word and is passed over.
        if (words >> command && command == "showcase") return true;
    }
    return false;
}

}  // namespace host
