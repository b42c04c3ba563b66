#include "tests/support/ManualClockFixture.h"

#include <memory>

#include "engine/audio/AudioEngine.h"

namespace testing_support {

void ManualClockTest::SetUp() {
    m_director = eng::Director::getInstance();
    auto clock = std::make_unique<eng::ManualClock>();
    m_clock = clock.get();
    m_director->setClock(std::move(clock));
    m_scene = eng::Scene::create();
    m_director->runWithScene(m_scene);
    frame(0.0);  // enters the scene
}

void ManualClockTest::TearDown() {
    // The audio engine runs on the director's scheduler, so it goes first.
    eng::AudioEngine::end();
    eng::Director::destroyInstance();
    m_director = nullptr;
    m_clock = nullptr;
    m_scene = nullptr;
}

}  // namespace testing_support
