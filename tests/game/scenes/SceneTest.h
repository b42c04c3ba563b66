#pragma once

#include "engine/scene/Scene.h"
#include "game/app/Loading.h"
#include "tests/support/GameGLFixture.h"

namespace scenes_test {

// A scene test at the game's resolution: enters a scene and runs changes of scene to their end.
class SceneTest : public testing_support::GameGLTest {
protected:
    void SetUp() override {
        GameGLTest::SetUp();
        useGameResolution();
    }

    // Builds scene T as its registry would (with the scene change's `data`) and shows it for one
    // frame.
    template <class T>
    T* enter(void* data = nullptr) {
        auto* scene = static_cast<T*>(T::createSceneNode(data));
        if (!scene) return nullptr;
        eng::Scene* holder = eng::Scene::create();
        holder->addChild(scene);
        m_director->replaceScene(holder);
        frame();
        return scene;
    }
    // Runs the loading screen through to the next scene.
    void finishSceneChange() {
        for (int i = 0; i < 600 && (Loading::s_isLoading || m_director->getRunningScene()->isTransition()); ++i) {
            settlePreloads();
            frame();
        }
    }
};

}  // namespace scenes_test
