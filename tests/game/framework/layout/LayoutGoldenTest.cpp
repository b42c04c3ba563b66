#include <gtest/gtest.h>

#include "engine/io/FileUtils.h"
#include "game/framework/layout/GXLayerJson.h"
#include "tests/game/framework/layout/LayoutFixture.h"
#include "tests/support/GoldenImage.h"

namespace {

using testing_support::matchesGolden;

constexpr float kScale = 0.25f;  // the 1363 x 768 stage drawn at a quarter
constexpr int kWidth = 341;
constexpr int kHeight = 192;

// The generated stage holds a node of every kind the engine draws; its goldens show it as loaded
// (frame 0 of its timeline) and after the fly-in and part of the idle loop have played.
TEST_F(LayoutTest, TheGeneratedStageDrawsAsLoadedAndAfterPlaying) {
    eng::FileUtils::getInstance()->addSearchPath(generatedLayout(""), false);
    GXLayerJson* stage = GXLayerJson::create("showcase/layout/stage.json");
    ASSERT_NE(stage, nullptr);
    stage->setScale(kScale);  // about its anchor point, the bottom-left corner
    m_scene->addChild(stage);
    frame();
    EXPECT_TRUE(matchesGolden(*renderNode(stage, kWidth, kHeight), "layout_stage_loaded"));

    ASSERT_NE(stage->playAnimation("aniShow", true, false, nullptr, nullptr), nullptr);
    frames(40);
    ASSERT_NE(stage->playAnimationOnly("aniIdle", false, true, nullptr, nullptr), nullptr);
    frames(40);
    EXPECT_TRUE(matchesGolden(*renderNode(stage, kWidth, kHeight), "layout_stage_played"));
}

}  // namespace
