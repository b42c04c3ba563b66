#include "host/LayoutShowcase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/FileUtils.h"
#include "game/framework/layout/GXLayerJson.h"
#include "tests/support/GLTestFixture.h"

namespace {

using Events = std::vector<std::string>;

class LayoutShowcaseTest : public testing_support::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        eng::FileUtils::getInstance()->addSearchPath(std::string(ZARVELLE_SOURCE_DIR) + "/assets/");
    }
};

TEST_F(LayoutShowcaseTest, TheStageFliesInThenLoopsItsIdleAnimation) {
    host::LayoutShowcase* page = host::LayoutShowcase::create();
    ASSERT_NE(page, nullptr);
    m_scene->addChild(page);
    GXLayerJson* stage = page->getStage();
    ASSERT_NE(stage, nullptr);
    eng::Node* sign = stage->getSubNode("sign");
    ASSERT_NE(sign, nullptr);
    EXPECT_FLOAT_EQ(sign->getPositionY(), 900.0f);  // above the screen at the start of the fly-in
    frames(40);
    EXPECT_FLOAT_EQ(sign->getPositionY(), 600.0f);
    // The fly-in's last frame raises the event; the idle loop starting on that frame raises it again.
    EXPECT_EQ(page->getEvents(), (Events{"showDone", "showDone"}));

    frames(80);  // the idle loop reaches its end frame and starts again
    EXPECT_EQ(page->getEvents(), (Events{"showDone", "showDone", "idleLoop", "showDone"}));
    EXPECT_EQ(stage->getNumberOfRunningActionsByTag(GXLayerJson::kTagTimeline), 1u);
    EXPECT_FLOAT_EQ(sign->getPositionY(), 600.0f);  // the idle loop leaves the fly-in's nodes alone
}

}  // namespace
