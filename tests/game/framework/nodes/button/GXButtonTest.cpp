#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchInput.h"
#include "engine/nodes/Label.h"
#include "game/framework/nodes/GXButton.h"
#include "game/framework/touch/GXTouchEvent.h"
#include "game/platform/GXUtils.h"
#include "tests/game/framework/nodes/NodeTestFiles.h"
#include "tests/support/LogCapture.h"

namespace {

constexpr const char* kTone = ZARVELLE_SOURCE_DIR "/tests/fixtures/audio/tone_1500ms_22k_mono.mp3";
const eng::Vec2 kCentre(200.0f, 200.0f);  // the button covers 150..250 x 170..230

// Buttons of 100 x 60 on the magenta test picture, tapped through eng::TouchInput.
class ButtonTest : public NodeFilesTest {
protected:
    void SetUp() override {
        NodeFilesTest::SetUp();
        GXBase::globalMovingTouchId = -1;
    }
    void TearDown() override {
        m_input.cancelAllTouches();
        GXUtils::shutdown();
        NodeFilesTest::TearDown();
    }
    // A button with a click counter; added to the scene unless `enter` is false.
    GXButton* makeButton(int clickType, bool enter = true) {
        GXButton* button = GXButton::create("btn/play.png");
        button->setContentSize(eng::Size(100.0f, 60.0f));
        button->setPosition(kCentre);
        button->setClickAniType(clickType);
        button->setOnClick([this](eng::Node*, GXTouchEvent*) { ++m_clicks; });
        if (enter) m_scene->addChild(button);
        return button;
    }
    void tap(const eng::Vec2& at) {
        m_input.handleTouchBegin(0, at);
        m_input.handleTouchEnd(0, at);
    }
    static int voices() { return eng::AudioEngine::getInstance()->getVoiceCount(); }

    eng::TouchInput m_input;
    int m_clicks = 0;
};

TEST_F(ButtonTest, NewButtonKeepsItsSizeAndTakesTheClassDefaults) {
    GXButton* button = makeButton(0);
    EXPECT_TRUE(button->isKeepContentSize());
    button->initScale9Sprite("b.png");
    button->loadTextureAfter("b.png");
    EXPECT_EQ(button->getContentSize(), eng::Size(100.0f, 60.0f));
    GXButton::setDefaultClickAniType(1);
    GXButton::setDefaultNormalAniType(2);
    GXButton::setDefaultClickSoundName("click");
    GXButton* later = GXButton::create();
    GXButton::setDefaultClickAniType(0);
    GXButton::setDefaultNormalAniType(0);
    GXButton::setDefaultClickSoundName("");
    EXPECT_EQ(later->getClickAniType(), 1);
    EXPECT_EQ(later->getNormalAniType(), 2);
    EXPECT_EQ(later->getClickSoundName(), "click");
    EXPECT_EQ(GXButton::create()->getClickAniType(), 0);
    EXPECT_EQ(GXButton::create("missing.png"), nullptr);
}

// A click bounces (type 1) and a click during the bounce does nothing at all.
TEST_F(ButtonTest, ClickBounceIgnoresClicksUntilItEnds) {
    GXUtils::addEffect("click", kTone);
    GXButton* button = makeButton(1);
    button->setClickSoundName("click");
    tap(kCentre);
    EXPECT_EQ(m_clicks, 1);
    EXPECT_EQ(voices(), 1);
    ASSERT_NE(button->getActionByTag(GXButton::kTagClickBounce), nullptr);
    frames(6);  // 0.1 s: at the top of the first bounce
    EXPECT_NEAR(button->getScale(), 1.2f, 0.01f);
    frames(12);
    tap(kCentre);
    EXPECT_EQ(m_clicks, 1);
    EXPECT_EQ(voices(), 1);
    frames(30);
    EXPECT_EQ(button->getActionByTag(GXButton::kTagClickBounce), nullptr);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    tap(kCentre);
    EXPECT_EQ(m_clicks, 2);
}

TEST_F(ButtonTest, ClickSoundPlaysByKeyOnlyWhenNamed) {
    GXUtils::addEffect("click", kTone);
    const struct {
        const char* name;
        int voices;
    } cases[] = {{"click", 1}, {"", 0}, {"no-such-key", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::AudioEngine::getInstance()->stopAll();
        m_clicks = 0;
        GXButton* button = makeButton(0);
        button->setClickSoundName(c.name);
        tap(kCentre);
        EXPECT_EQ(m_clicks, 1);
        EXPECT_EQ(voices(), c.voices);
        button->removeFromParent();
    }
}

// Type 2 squashes under the finger, springs back when the finger leaves, squashes again when it
// comes back, never moves, and gives no click when lifted outside.
TEST_F(ButtonTest, SquashFollowsTheFingerInAndOut) {
    GXButton* button = makeButton(2);
    EXPECT_TRUE(button->isMoveAble());
    m_input.handleTouchBegin(0, kCentre);
    EXPECT_TRUE(button->isPressedSquash());
    frames(7);
    EXPECT_NEAR(button->getScaleX(), 1.1f, 0.001f);
    EXPECT_NEAR(button->getScaleY(), 0.8f, 0.001f);

    m_input.handleTouchMove(0, kCentre + eng::Vec2(80.0f, 0.0f));
    EXPECT_FALSE(button->isPressedSquash());
    EXPECT_NE(button->getActionByTag(GXButton::kTagSpringBack), nullptr);
    EXPECT_EQ(button->getPosition(), kCentre);
    frames(40);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);

    m_input.handleTouchMove(0, kCentre + eng::Vec2(10.0f, 0.0f));
    EXPECT_TRUE(button->isPressedSquash());
    EXPECT_EQ(button->getActionByTag(GXButton::kTagSpringBack), nullptr);
    m_input.handleTouchMove(0, kCentre + eng::Vec2(90.0f, 0.0f));
    m_input.handleTouchEnd(0, kCentre + eng::Vec2(90.0f, 0.0f));
    EXPECT_EQ(m_clicks, 0);
    EXPECT_EQ(button->getPosition(), kCentre);

    // Lifted where it went down: a click, and a spring back that ends at the saved scale.
    frames(40);
    tap(kCentre);
    EXPECT_EQ(m_clicks, 1);
    EXPECT_FALSE(button->isPressedSquash());
    EXPECT_NE(button->getActionByTag(GXButton::kTagSpringBack), nullptr);
    frames(40);
    EXPECT_FLOAT_EQ(button->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(button->getScaleY(), 1.0f);
}

// The idle animation starts when the button has entered the scene and scales from the scale
// saved then.
TEST_F(ButtonTest, IdleAnimationsStartOnEnteringAndScaleFromTheSavedScale) {
    const struct {
        int type;
        float scale;
        int frames;
        float x, y;
    } cases[] = {
        {2, 1.0f, 60, 0.8f, 0.8f},    // breathing: 0.8 after 1 s
        {2, 2.0f, 60, 1.6f, 1.6f},
        {2, 1.0f, 120, 1.0f, 1.0f},   // and back after 2 s
        {3, 1.0f, 60, 0.95f, 1.0f},   // wobble: X first
        {3, 1.0f, 120, 1.0f, 0.95f},  // then Y
        {1, 1.0f, 306, 1.2f, 1.2f},   // a bounce after 5 s
        {1, 1.0f, 240, 1.0f, 1.0f},   // nothing before
        {0, 1.5f, 60, 1.5f, 1.5f},    // no animation: the scale stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " after " + std::to_string(c.frames) + " frames");
        GXButton* button = makeButton(0, false);
        button->setScale(c.scale);
        button->setNormalAniType(c.type);
        EXPECT_EQ(button->getActionByTag(GXButton::kTagNormalAni), nullptr);
        m_scene->addChild(button);
        EXPECT_EQ(button->getActionByTag(GXButton::kTagNormalAni) != nullptr, c.type != 0);
        frames(c.frames);
        EXPECT_NEAR(button->getScaleX(), c.x, 0.002f);
        EXPECT_NEAR(button->getScaleY(), c.y, 0.002f);
        button->removeFromParent();
    }
}

TEST_F(ButtonTest, JumpReplacesTheIdleAnimation) {
    GXButton* button = makeButton(0);
    button->setNormalAniType(2);
    button->playJumpAni();
    EXPECT_EQ(button->getActionByTag(GXButton::kTagNormalAni), nullptr);
    ASSERT_NE(button->getActionByTag(GXButton::kTagJump), nullptr);
    const float y[] = {205.0f, 200.0f, 195.0f, 200.0f};
    for (float expected : y) {
        frames(18);  // 0.3 s per hop
        EXPECT_NEAR(button->getPositionY(), expected, 0.01f);
    }
    // A click bounce stops the jump.
    button->setClickAniType(1);
    EXPECT_TRUE(button->playClickAniScale());
    EXPECT_FALSE(button->playClickAniScale());
    EXPECT_EQ(button->getActionByTag(GXButton::kTagJump), nullptr);
}

TEST_F(ButtonTest, TitleIsCentredAndShownOnlyWithText) {
    GXButton* button = makeButton(0);
    EXPECT_EQ(button->getTitleControl(), nullptr);
    const struct {
        const char* text;
        const char* shown;
        bool visible;
    } cases[] = {{"Go", "Go", true}, {"", "", false}, {nullptr, "", false}, {"Next", "Next", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        button->setTitle(c.text);
        eng::Label* title = button->getTitleControl();
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->getString(), c.shown);
        EXPECT_EQ(title->isVisible(), c.visible);
        EXPECT_EQ(title->getPosition(), eng::Vec2(50.0f, 30.0f));
        EXPECT_EQ(title->getParent(), button->getProtectedNode());
    }
    // A new size makes a new label with the same text, colour and place.
    button->setTitleColor(eng::Color3B::BLUE);
    button->setTitleFontSize(40.0f);
    eng::Label* title = button->getTitleControl();
    EXPECT_EQ(title->getString(), "Next");
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(title->getTextColor(), eng::Color4B(eng::Color3B::BLUE, 255));
    EXPECT_EQ(button->getProtectedNode()->getChildrenCount(), 2u);  // the picture and one title
    // Creating with a font only works while there is no title yet.
    button->setTitleSystemFont("Other", "DejaVu Sans", 20.0f, eng::Color3B::RED);
    EXPECT_EQ(button->getTitleControl()->getString(), "Next");
}

// A button gets its title's label with its first text; the font, size and colour set before
// that are the label's when it comes.
TEST_F(ButtonTest, TheTitleLookSetBeforeAnyTextIsTheLabelsWhenTextComes) {
    GXButton* button = makeButton(0);
    button->setTitleFontSize(30.0f);
    button->setTitleColor(eng::Color3B::RED);
    button->setTitle("");
    EXPECT_EQ(button->getTitleControl(), nullptr);  // nothing to show yet
    button->setTitle("Go");
    eng::Label* title = button->getTitleControl();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Go");
    EXPECT_TRUE(title->isVisible());
    EXPECT_FLOAT_EQ(title->getFontSize(), 30.0f);
    EXPECT_EQ(title->getTextColor(), eng::Color4B(eng::Color3B::RED, 255));
    EXPECT_EQ(title->getPosition(), eng::Vec2(50.0f, 30.0f));

    GXButton* hidden = makeButton(0);
    hidden->setTitleFontSize(18.0f);
    hidden->checkLabelControl();  // asked for: made empty and hidden in the kept look
    ASSERT_NE(hidden->getTitleControl(), nullptr);
    EXPECT_FALSE(hidden->getTitleControl()->isVisible());
    EXPECT_FLOAT_EQ(hidden->getTitleControl()->getFontSize(), 18.0f);
}

// Sizes no title can be drawn at (NaN, not positive, huge: a layout's numbers) keep the current
// size, or take the default for a new title, with one log line each; a font file takes whole sizes.
TEST_F(ButtonTest, TitleSizesThatCannotBeDrawnAreRefusedWithOneLogLine) {
    const float nan = std::nanf("");
    struct Case {
        float size;
        float system;    // the title's size after setTitleFontSize on a system-font title at 30
        float fromFile;  // the same on a font-file title
        float created;   // a new title made at this size
    };
    const Case cases[] = {
        {40.0f, 40.0f, 40.0f, 40.0f},   {12.7f, 12.7f, 12.0f, 12.7f}, {512.0f, 512.0f, 512.0f, 512.0f},
        {0.5f, 30.0f, 30.0f, 24.0f},    {0.0f, 30.0f, 30.0f, 24.0f},  {-12.0f, 30.0f, 30.0f, 24.0f},
        {nan, 30.0f, 30.0f, 24.0f},     {1e30f, 30.0f, 30.0f, 24.0f}, {513.0f, 30.0f, 30.0f, 24.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const bool bad = c.created == 24.0f;
        GXButton* system = makeButton(0, false);
        system->setTitleSystemFont("Go", "DejaVu Sans", 30.0f, eng::Color3B::RED);
        GXButton* fromFile = makeButton(0, false);
        fromFile->setTitle("Go", "DejaVu Sans", 30.0f, eng::Color3B::RED);
        testing_support::LogCapture log;
        system->setTitleFontSize(c.size);
        fromFile->setTitleFontSize(c.size);
        EXPECT_FLOAT_EQ(system->getTitleControl()->getFontSize(), c.system);
        EXPECT_FLOAT_EQ(fromFile->getTitleControl()->getFontSize(), c.fromFile);
        EXPECT_EQ(log.count("D/GXUtils: setTitleFontSize: font size"), bad ? 2u : 0u);

        GXButton* created = makeButton(0, false);
        created->setTitle("Go", "DejaVu Sans", c.size, eng::Color3B::RED);
        ASSERT_NE(created->getTitleControl(), nullptr);
        EXPECT_FLOAT_EQ(created->getTitleControl()->getFontSize(), c.created);
        EXPECT_EQ(log.count("D/GXUtils: setTitle: font size"), bad ? 1u : 0u);
    }
}

TEST_F(ButtonTest, DisabledButtonGivesNoClickAndGreyLooksGrey) {
    GXUtils::addEffect("click", kTone);
    GXButton* button = makeButton(1);
    button->setClickSoundName("click");
    button->setEnabled(false, false);
    tap(kCentre);
    EXPECT_EQ(m_clicks, 0);
    EXPECT_EQ(voices(), 0);
    EXPECT_EQ(button->getActionByTag(GXButton::kTagClickBounce), nullptr);

    GXButton* small = GXButton::create("btn/play.png");
    small->setContentSize(eng::Size(40.0f, 40.0f));
    small->setPosition(32.0f, 32.0f);
    const eng::Color4B normal = testing_support::pixelAt(*renderNode(small, 64, 64), 32, 32);
    EXPECT_TRUE(testing_support::colorNear(normal, eng::Color4B(255, 0, 255, 255), 3));
    small->setGrayEnabled(true, false);
    const eng::Color4B grey = testing_support::pixelAt(*renderNode(small, 64, 64), 32, 32);
    EXPECT_NEAR(grey.r, grey.g, 3);
    EXPECT_NEAR(grey.g, grey.b, 3);
    EXPECT_GT(grey.g, 40);
}

}  // namespace
