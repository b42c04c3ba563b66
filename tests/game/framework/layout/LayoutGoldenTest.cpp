#include <gtest/gtest.h>

#include "engine/io/FileUtils.h"
#include "game/framework/layout/GXLayerJson.h"
#include "tests/game/framework/layout/LayoutFixture.h"
#include "tests/support/GoldenImage.h"

namespace {

using testing_support::matchesGolden;

constexpr float kScale = 0.25f;  // the 1363 x 768 layouts drawn at a quarter
constexpr int kWidth = 341;
constexpr int kHeight = 192;

// A generated layout at a quarter of its size, in the scene.
GXLayerJson* addQuarterSized(eng::Scene* scene, const char* path) {
    GXLayerJson* layout = GXLayerJson::create(path);
    if (!layout) return nullptr;
    layout->setScale(kScale);  // about its anchor point, the bottom-left corner
    scene->addChild(layout);
    return layout;
}

// The generated stage holds a node of every kind the engine draws; its goldens show it as loaded
// (frame 0 of its timeline) and after the fly-in and part of the idle loop have played.
TEST_F(LayoutTest, TheGeneratedStageDrawsAsLoadedAndAfterPlaying) {
    eng::FileUtils::getInstance()->addSearchPath(generatedLayout(""), false);
    GXLayerJson* stage = addQuarterSized(m_scene, "showcase/layout/stage.json");
    ASSERT_NE(stage, nullptr);
    frame();
    EXPECT_TRUE(matchesGolden(*renderNode(stage, kWidth, kHeight), "layout_stage_loaded"));

    ASSERT_NE(stage->playAnimation("aniShow", true, false, nullptr, nullptr), nullptr);
    frames(40);
    ASSERT_NE(stage->playAnimationOnly("aniIdle", false, true, nullptr, nullptr), nullptr);
    frames(40);
    EXPECT_TRUE(matchesGolden(*renderNode(stage, kWidth, kHeight), "layout_stage_played"));
}

// The generated older-format garden one second into its two-second "aniShow": the star has
// bounced up to full size half-turned, the balloon is on its way up, the idle cloud stands still.
TEST_F(LayoutTest, TheOlderFormatGardenHalfWayThroughItsShowAnimation) {
    eng::FileUtils::getInstance()->addSearchPath(generatedLayout(""), false);
    GXLayerJson* garden = addQuarterSized(m_scene, "showcase/layout/garden.json");
    ASSERT_NE(garden, nullptr);
    garden->playAnimation("aniShow", true, false, nullptr, nullptr);
    frames(60);
    EXPECT_TRUE(matchesGolden(*renderNode(garden, kWidth, kHeight), "layout_garden_show_halfway"));
}

}  // namespace
