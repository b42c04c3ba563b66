#pragma once

#include <cstdint>

#include "engine/base/RefPtr.h"
#include "engine/nodes/Layer.h"

namespace eng {
class Scene;
}

// The first scene, run at launch. It draws nothing of its own (the host's launch picture covers
// it); once on stage it builds the home scene directly and shows it, without a transition, no
// earlier than 3 seconds after the splash was initialised, then tells the host it was shown.
class Splash : public eng::Layer {
public:
    static constexpr int64_t kMinimumShowMs = 3000;

    static eng::Scene* createScene();  // a new scene holding one Splash layer; null on failure
    static Splash* create();           // autoreleased, or null

    bool init() override;
    void onEnterTransitionDidFinish() override;

    int64_t getCreatedAtMs() const { return createdAtMs; }
    bool isNextSceneReady() const { return nextScene.get() != nullptr; }

protected:
    Splash() = default;

private:
    void prepareNextScene(float dt);
    void switchToNextScene(float dt);

    int64_t createdAtMs = 0;
    eng::RefPtr<eng::Scene> nextScene;  // retained while waiting for the 3 seconds
};
