#pragma once

#include <map>

#include "game/app/GameNumber.h"
#include "game/app/PLoader.h"
#include "game/framework/nodes/GXLayer.h"

namespace scenes_test {

// How many times each spied scene was built.
inline std::map<GameNumber, int>& spiedBuilds() {
    static std::map<GameNumber, int> builds;
    return builds;
}

template <GameNumber N>
eng::Node* buildSpiedScene(void*) {
    ++spiedBuilds()[N];
    return GXLayer::create();
}

// Puts a counting stand-in in place of the registered scene of number N, and the registered one
// back afterwards, so a test sees which scene a change of scene opened.
template <GameNumber N>
class SceneSpy {
public:
    SceneSpy() {
        auto it = PLoader::s_loaderMap->find(N);
        if (it != PLoader::s_loaderMap->end()) {
            m_saved = it->second;
            PLoader::s_loaderMap->erase(it);
        }
        m_spy = new PLoader(N, &buildSpiedScene<N>, nullptr);
        spiedBuilds()[N] = 0;
    }
    ~SceneSpy() {
        delete m_spy;
        if (m_saved) (*PLoader::s_loaderMap)[N] = m_saved;
    }
    SceneSpy(const SceneSpy&) = delete;
    SceneSpy& operator=(const SceneSpy&) = delete;

    int builds() const { return spiedBuilds()[N]; }

private:
    PLoader* m_saved = nullptr;
    PLoader* m_spy = nullptr;
};

// Takes the registered scene of a number away while alive, as in a build without that scene, and
// puts it back afterwards.
class UnregisteredScene {
public:
    explicit UnregisteredScene(GameNumber number) : m_number(number) {
        auto it = PLoader::s_loaderMap->find(number);
        if (it == PLoader::s_loaderMap->end()) return;
        m_saved = it->second;
        PLoader::s_loaderMap->erase(it);
    }
    ~UnregisteredScene() {
        if (m_saved) (*PLoader::s_loaderMap)[m_number] = m_saved;
    }
    UnregisteredScene(const UnregisteredScene&) = delete;
    UnregisteredScene& operator=(const UnregisteredScene&) = delete;

private:
    GameNumber m_number;
    PLoader* m_saved = nullptr;
};

}  // namespace scenes_test
