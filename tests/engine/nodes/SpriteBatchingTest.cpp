/*
 * Checks that sprites sharing a texture and blending are drawn together, by counting the
 * renderer's batches and vertices after a frame. A sprite adds four vertices, so the expected
 * counts follow from the number of visible sprites. Part of the tests leave the merging to the
 * renderer, the others put the sprites under a batch node, and the last one compares the two ways
 * byte for byte. The sprites come by name from the frame cache, which SetUp fills from an atlas
 * written to a scratch folder.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteBatchNode.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "tests/engine/nodes/AtlasFixture.h"
#include "tests/support/GLTestFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDir.h"
#include "tests/support/TestTextures.h"

using eng::Sprite;
using eng::SpriteBatchNode;
using testing_support::colorNear;
using testing_support::pixelAt;

namespace {

class SpriteBatchingTest : public testing_support::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        ASSERT_TRUE(eng::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(nodes_test::writeAtlas(m_dir, 2)));
    }
    // 500 sprites of the atlas page, cycling through its frames, spread over the screen.
    void addAtlasSprites(eng::Node* parent) {
        const char* frames[] = {"plain.png", "turned.png", "trimmed.png"};
        // Makes 20 rows of 25 sprites. Each has its own rotation, so merging them must still keep
        // their separate transforms.
        for (int i = 0; i < 500; ++i) {
            Sprite* sprite = Sprite::createWithSpriteFrameName(frames[i % 3]);
            sprite->setPosition(static_cast<float>(i % 25) * 5, static_cast<float>(i / 25) * 6);
            sprite->setRotation(static_cast<float>(i));
            parent->addChild(sprite);
        }
    }
    testing_support::ScratchDir m_scratch;
    // Initialised from m_scratch, so it has to be declared after it.
    std::string m_dir = m_scratch.path();
};

TEST_F(SpriteBatchingTest, FiveHundredSpritesOfOneAtlasPageTakeOneDrawCall) {
    addAtlasSprites(m_scene);
    frame();
    EXPECT_EQ(renderer()->getDrawnBatches(), 1u);
    EXPECT_EQ(renderer()->getDrawnVertices(), 2000u);
}

TEST_F(SpriteBatchingTest, ADifferentSpriteBetweenTwoRunsSplitsTheBatchUnlessItMatches) {
    eng::Texture2D* atlas = Sprite::createWithSpriteFrameName("plain.png")->getTexture();
    // Held here because removeAllChildren drops the sprite using it between cases, while a later
    // case needs the texture again.
    eng::RefPtr<eng::Texture2D> white(testing_support::solidTexture(eng::Color4B::WHITE));
    struct Case {
        const char* name;
        eng::Texture2D* texture;
        bool additive;
        float globalZ;
        unsigned batches;
    };
    // A sprite that differs cuts the drawing into run, sprite, run: 3 batches. One with the same
    // texture and blending joins them into 1. A higher global z moves it behind both runs in
    // drawing order, so these meet and merge, leaving 2.
    const Case cases[] = {
        {"another texture", white.get(), false, 0.0f, 3},
        {"the atlas, other blending", atlas, true, 0.0f, 3},
        {"the atlas, same blending", atlas, false, 0.0f, 1},
        {"another texture drawn last by global z", white.get(), false, 1.0f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_scene->removeAllChildren();
        addAtlasSprites(m_scene);
        Sprite* middle = Sprite::createWithTexture(c.texture);
        if (c.additive) middle->setBlendFunc(eng::BlendFunc::ADDITIVE);
        middle->setGlobalZOrder(c.globalZ);
        m_scene->addChild(middle);
        addAtlasSprites(m_scene);
        frame();
        EXPECT_EQ(renderer()->getDrawnBatches(), c.batches);
        // Two runs of 500 sprites and the one between them: 1001 * 4 = 4004.
        EXPECT_EQ(renderer()->getDrawnVertices(), 4004u);
    }
}

TEST_F(SpriteBatchingTest, ABatchNodeDrawsItsSpritesInOneCommandAndRefusesOtherTextures) {
    Sprite* first = Sprite::createWithSpriteFrameName("plain.png");
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(first->getTexture());
    ASSERT_NE(batch, nullptr);
    addAtlasSprites(batch);
    Sprite* hidden = Sprite::createWithSpriteFrameName("plain.png");
    hidden->setVisible(false);
    batch->addChild(hidden);
    testing_support::LogCapture log;
    batch->addChild(Sprite::createWithTexture(testing_support::solidTexture(eng::Color4B::WHITE)));
    EXPECT_TRUE(log.contains("only sprites of the batch's texture"));
    // The 500 atlas sprites and the hidden one; the white sprite was refused and is not a child.
    EXPECT_EQ(batch->getChildrenCount(), 501u);
    m_scene->addChild(batch);
    frame();
    EXPECT_EQ(renderer()->getDrawnBatches(), 1u);
    EXPECT_EQ(renderer()->getDrawnVertices(), 2000u);   // the hidden sprite is left out
}

TEST_F(SpriteBatchingTest, ABatchNodeDrawsLikeThePlainSpritesItHolds) {
    auto build = [](eng::Node* parent) {
        Sprite* a = Sprite::createWithSpriteFrameName("plain.png");
        a->setPosition(20, 20);
        a->setScale(2);
        Sprite* b = Sprite::createWithSpriteFrameName("turned.png");
        b->setPosition(44, 20);
        b->setRotation(90);
        b->setFlippedX(true);
        Sprite* c = Sprite::createWithSpriteFrameName("trimmed.png");
        c->setPosition(8, 8);
        // A nested child with negative z must be drawn before its parent b and follow b's rotation
        // and flip, which the batch node has to reproduce itself.
        b->addChild(c, -1);
        parent->addChild(a);
        parent->addChild(b);
        // The atlas texture is shared, so this nearest-pixel sampling applies to both trees.
        a->getTexture()->setAliasTexParameters();
    };
    eng::Node* plain = eng::Node::create();
    build(plain);
    SpriteBatchNode* batch =
        SpriteBatchNode::createWithTexture(Sprite::createWithSpriteFrameName("plain.png")->getTexture());
    build(batch);
    eng::RefPtr<eng::Image> expected = renderNode(plain, 64, 40);
    eng::RefPtr<eng::Image> actual = renderNode(batch, 64, 40);
    // Equal lengths come first, because memcmp reads the expected length from both images.
    ASSERT_EQ(expected->getDataLen(), actual->getDataLen());
    EXPECT_EQ(0, std::memcmp(expected->getData(), actual->getData(), expected->getDataLen()));
    // Two equally empty pictures would also compare equal; a red pixel shows that something was
    // drawn.
    EXPECT_TRUE(colorNear(pixelAt(*actual, 10, 14), nodes_test::kRed));
}

}  // namespace
