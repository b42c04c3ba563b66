/*
 * Runs a one-second fade between two scenes and checks the colours on screen, the life-cycle calls
 * both scenes receive and the scene that runs at the end. startFade makes the old scene the
 * running one and then replaces it with the transition; the tests advance time with frame() and
 * read the screen or the call list. RecordingScene appends its calls to the fixture's m_calls.
 */
#include "engine/nodes/TransitionFade.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "tests/engine/nodes/NodesFixture.h"
#include "tests/support/GoldenImage.h"
#include "tests/support/LogCapture.h"

namespace {

using eng::Color3B;
using eng::Color4B;
using eng::Scene;
using eng::TransitionFade;
using testing_support::colorNear;
using testing_support::pixelAt;

// A scene that records its life-cycle calls.
class RecordingScene : public Scene {
public:
    // The scene comes back autoreleased, so the caller has to take a reference, as the tests do
    // with RefPtr, before a frame drains the pool.
    static RecordingScene* create(std::vector<std::string>* log, const std::string& name) {
        auto* scene = new RecordingScene();
        scene->init();
        scene->m_log = log;
        scene->m_name = name;
        scene->autorelease();
        return scene;
    }
    void onEnter() override {
        Scene::onEnter();
        m_log->push_back(m_name + " enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        m_log->push_back(m_name + " entered");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        m_log->push_back(m_name + " leaving");
    }
    void onExit() override {
        Scene::onExit();
        m_log->push_back(m_name + " exit");
    }

private:
    // Not owned. The callbacks use it without a null check, so create() needs a real vector that
    // outlives them.
    std::vector<std::string>* m_log = nullptr;
    std::string m_name;
};

class TransitionFadeTest : public testing_support::NodesTest {
protected:
    // A scene filled with one colour, and running: the old scene of the transition.
    Scene* filled(Scene* scene, const Color4B& color) {
        eng::Sprite* fill = eng::Sprite::createWithTexture(makeTexture(4, 4, [color](int, int) { return color; }));
        fill->setAnchorPoint(eng::Vec2(0, 0));
        fill->setScale(kScreenSize / 4.0f);
        scene->addChild(fill);
        return scene;
    }
    // The caller keeps both scenes alive: frames drain the autorelease pool.
    void startFade(Scene* from, Scene* to) {
        m_director->replaceScene(from);
        // Gets the old scene running first, so that the fade has a scene to leave.
        frame(0.0);
        m_director->replaceScene(TransitionFade::create(1.0f, to, Color3B(0, 0, 0)));
        frame(0.0);   // the transition starts, nothing has faded yet
    }
    std::vector<std::string> m_calls;
};

TEST_F(TransitionFadeTest, FadesOutToTheColourThenInAndMatchesGoldenAtTheMidpoint) {
    eng::RefPtr<Scene> red = filled(Scene::create(), Color4B(255, 0, 0, 255));
    eng::RefPtr<Scene> green = filled(Scene::create(), Color4B(0, 255, 0, 255));
    startFade(red.get(), green.get());
    ASSERT_TRUE(m_director->getRunningScene()->isTransition());
    EXPECT_TRUE(colorNear(pixelAt(*readScreen(), 64, 64), Color4B(255, 0, 0, 255), 3));

    frame(0.25);
    // Each half of the fade takes 0.5 seconds, so after 0.25 the old scene is half way to black
    // and 255 has fallen to about 128.
    EXPECT_TRUE(colorNear(pixelAt(*readScreen(), 64, 64), Color4B(128, 0, 0, 255), 3));
    frame(0.25);
    auto midpoint = readScreen();
    EXPECT_TRUE(colorNear(pixelAt(*midpoint, 64, 64), Color4B(0, 0, 0, 255), 3));
    EXPECT_TRUE(testing_support::matchesGolden(*midpoint, "transition_fade_midpoint"));
    frame(0.25);
    EXPECT_TRUE(colorNear(pixelAt(*readScreen(), 64, 64), Color4B(0, 128, 0, 255), 3));
    frame(0.25);   // the end: the transition hands over
    frame();
    EXPECT_EQ(m_director->getRunningScene(), green.get());
    EXPECT_TRUE(colorNear(pixelAt(*readScreen(), 64, 64), Color4B(0, 255, 0, 255), 3));
}

TEST_F(TransitionFadeTest, EntersAndExitsBothScenesOnceInOrder) {
    eng::RefPtr<RecordingScene> from = RecordingScene::create(&m_calls, "old");
    eng::RefPtr<RecordingScene> to = RecordingScene::create(&m_calls, "new");
    startFade(from.get(), to.get());
    // The new scene enters as soon as the fade starts, but gets its "entered" call only at the
    // end, after the old scene's exit.
    EXPECT_EQ(m_calls, (std::vector<std::string>{"old enter", "old entered", "old leaving", "new enter"}));
    EXPECT_TRUE(to->isRunning());
    m_calls.clear();
    // The count has to cover the whole one-second fade and the hand-over after it.
    frames(70);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"old exit", "new entered"}));
    EXPECT_EQ(m_director->getRunningScene(), to.get());
    EXPECT_FALSE(from->isRunning());
    EXPECT_TRUE(to->isRunning());
}

TEST_F(TransitionFadeTest, NeedsASceneToGoTo) {
    testing_support::LogCapture log;
    EXPECT_EQ(TransitionFade::create(1.0f, nullptr), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
}

}  // namespace
