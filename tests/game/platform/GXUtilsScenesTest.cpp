/*
 * Drives GXUtils::showScene and GXUtils::playParticle with the test director running and checks
 * what reaches the screen tree. The scene test hands over a scene, steps a frame so that the
 * director takes it up, and then asks for the running scene. The particle test hangs particle
 * systems on a plain node and on an InteractiveNode, whose reported content rectangle disagrees
 * with its content size, so a centred position tells which of the two was used.
 */
#include <gtest/gtest.h>

#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/TransitionFade.h"
#include "engine/scene/Scene.h"
#include "game/framework/touch/GXBase.h"
#include "game/platform/GXUtils.h"
#include "tests/game/platform/GXTestFixture.h"

namespace {

// An interactive node whose content lies elsewhere than its content size says.
class InteractiveNode : public eng::Node, public GXBase {
public:
    static InteractiveNode* create(const eng::Rect& content) {
        auto* node = new InteractiveNode(content);
        node->init();
        node->autorelease();
        return node;
    }
    // The interface method is const but returns a mutable node, so the const of this has to be
    // cast away.
    eng::Node* nodeInstance() const override { return const_cast<InteractiveNode*>(this); }
    void loadSpriteTexture(bool) override {}
    void unloadSpriteTexture() override {}
    eng::Size getContentScaleSize() override { return m_content.size; }
    eng::Rect getContentRectInWorld() override { return m_content; }
    eng::Rect getContentRectInNode() override { return m_content; }
    GXBase* clone(bool, bool) override { return nullptr; }
    void loadSpriteTextureAddSuffix(const std::string&, const std::string&, bool) override {}
    void loadSpriteTextureRemoveSuffix(const std::string&, bool) override {}

private:
    explicit InteractiveNode(const eng::Rect& content) : m_content(content) {}
    eng::Rect m_content;
};

class GXUtilsScenesTest : public gx_test::GXTest {};

TEST_F(GXUtilsScenesTest, ShowSceneFadesForTheGivenTimeOrCutsAtOnce) {
    eng::Scene* next = eng::Scene::create();
    GXUtils::showScene(next, 0.5f);
    frame();
    ASSERT_TRUE(m_director->getRunningScene()->isTransition());
    EXPECT_FLOAT_EQ(static_cast<eng::TransitionFade*>(m_director->getRunningScene())->getDuration(), 0.5f);
    // Forty frames of 1/60 s are about 0.67 s, longer than the 0.5 s fade, so the transition has
    // handed over to its target scene.
    frames(40);
    EXPECT_EQ(m_director->getRunningScene(), next);

    eng::Scene* cut = eng::Scene::create();
    // With a time of zero no transition comes in between: one frame is enough for the scene itself
    // to be running.
    GXUtils::showScene(cut, 0.0f);
    frame();
    EXPECT_EQ(m_director->getRunningScene(), cut);

    // A scene that is already a transition is run as it is, not wrapped in a second one. Its 0.2 s
    // outlast the two single frames below, so it is still the running scene at the end.
    eng::Scene* ready = eng::TransitionFade::create(0.2f, eng::Scene::create());
    GXUtils::showScene(ready);
    frame();
    EXPECT_EQ(m_director->getRunningScene(), ready);
    GXUtils::showScene(nullptr, 1.0f);  // nothing to show: nothing changes
    frame();
    EXPECT_EQ(m_director->getRunningScene(), ready);
}

TEST_F(GXUtilsScenesTest, ParticlesArePlacedNamedAndSetUp) {
    eng::Node* parent = eng::Node::create();
    parent->setContentSize(eng::Size(200, 100));
    m_scene->addChild(parent);

    eng::ParticleSystemQuad* atPoint =
        GXUtils::playParticle("particles/none.plist", parent, 7, true, false, eng::Vec2(5, 6), 2.0f, 30.0f);
    ASSERT_NE(atPoint, nullptr);
    EXPECT_EQ(atPoint->getParent(), parent);
    EXPECT_EQ(atPoint->getName(), "particles/none.plist");
    EXPECT_EQ(atPoint->getLocalZOrder(), 7);
    EXPECT_EQ(atPoint->getPosition(), eng::Vec2(5, 6));
    EXPECT_FLOAT_EQ(atPoint->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(atPoint->getRotation(), 30.0f);
    EXPECT_TRUE(atPoint->isAutoRemoveOnFinish());

    eng::ParticleSystemQuad* centred = GXUtils::playParticle("p.plist", parent, 0, false, true, eng::Vec2(5, 6));
    // Centring wins over the given point: half of 200 x 100 is (100, 50), and (5, 6) is ignored.
    EXPECT_EQ(centred->getPosition(), eng::Vec2(100, 50));
    EXPECT_FALSE(centred->isAutoRemoveOnFinish());

    InteractiveNode* interactive = InteractiveNode::create(eng::Rect(-50, 10, 40, 20));
    interactive->setContentSize(eng::Size(200, 100));
    m_scene->addChild(interactive);
    eng::ParticleSystemQuad* onContent = GXUtils::playParticle("p.plist", interactive, 0, false, true, eng::Vec2());
    // For an interactive node the centre comes from the content rectangle: -50 + 40/2 = -30 and 10
    // + 20/2 = 20. Its content size would have given (100, 50).
    EXPECT_EQ(onContent->getPosition(), eng::Vec2(-30, 20));

    EXPECT_EQ(GXUtils::playParticle("p.plist", nullptr, 0, false, true, eng::Vec2()), nullptr);
}

}  // namespace
