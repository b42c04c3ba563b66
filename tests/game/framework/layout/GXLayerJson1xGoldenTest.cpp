#include <gtest/gtest.h>

#include "engine/io/FileUtils.h"
#include "game/framework/layout/GXLayerJson1x.h"
#include "tests/game/framework/layout/LayoutFixture.h"
#include "tests/support/GoldenImage.h"

namespace {

using testing_support::matchesGolden;

constexpr float kScale = 0.25f;  // the 1363 x 768 garden drawn at a quarter
constexpr int kWidth = 341;
constexpr int kHeight = 192;

// The generated older-format garden one second into its two-second "aniShow": the star has
// bounced up to full size half-turned, the balloon is on its way up, the idle cloud stands still.
TEST_F(LayoutTest, TheOlderFormatGardenHalfWayThroughItsShowAnimation) {
    eng::FileUtils::getInstance()->addSearchPath(generatedLayout(""), false);
    GXLayerJson* garden = GXLayerJson::create("showcase/layout/garden.json");
    ASSERT_NE(garden, nullptr);
    garden->setScale(kScale);  // about its anchor point, the bottom-left corner
    m_scene->addChild(garden);
    garden->playAnimation("aniShow", true, false, nullptr, nullptr);
    frames(60);
    EXPECT_TRUE(matchesGolden(*renderNode(garden, kWidth, kHeight), "layout_garden_show_halfway"));
}

}  // namespace
