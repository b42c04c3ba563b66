/*
 * Lets the player pick a mode, sets the story setting for it and opens the matching scene. init
 * loads the layout and wires the cards, then builds the back button outside the screen; startGame
 * slides it in and starts the idle loop a little later. Whether PLoader knows a card's target
 * decides its grey look, its sparkles and what a tap does. A valid tap disables the layout and
 * leaves after a short delay, while the back button and back key both go through goHome.
 */
#include "game/scenes/P013/P013.h"

#include "engine/actions/Actions.h"
#include "engine/events/Touch.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "game/app/Loading.h"
#include "game/app/PLoader.h"
#include "game/audio/Common.h"
#include "game/framework/layout/GXLayerJson.h"
#include "game/framework/layout/GXLayerJsonPreload.h"
#include "game/framework/nodes/GXButton.h"
#include "game/framework/nodes/GXSprite.h"
#include "game/framework/touch/GXTouchEvent.h"
#include "game/platform/GXLog.h"
#include "game/platform/GXUtils.h"
#include "game/scenes/base/MUtils.h"
#include "game/scenes/base/QNToolbar.h"

namespace {

PLoader s_modeSelectLoader(kGameModeSelect, &P013::createSceneNode, &P013::asyncLoadSceneResource);

constexpr const char* kBack = "back";
constexpr const char* kMoveIn = "aniMoveIn";
constexpr const char* kIdle = "aniIdle";
constexpr const char* kChosen = "particles/done_001.plist";
constexpr const char* kUnbuiltSound = "Common:ui";  // soft: this card leads nowhere yet
constexpr int kStoryCount = 3;
constexpr int kChosenZOrder = 900;
constexpr float kIdleDelay = 1.0f;
constexpr float kBackOffset = 60.0f;  // off and on the screen, from its left edge

}  // namespace

eng::Node* P013::createSceneNode(void* data) { return PBase::createScene<P013>(data); }

void P013::asyncLoadSceneResource() { GXLayerJsonPreload::getInstance()->asyncPreload(kLayout, nullptr, nullptr); }

bool P013::init() {
    if (!PBase::init()) return false;
    initSceneJson(kLayout);
    if (!sceneJson) return false;
    initButtons();
    return true;
}

void P013::initSceneJson(const char* path) {
    PBase::initSceneJson(path);
    if (!sceneJson) return;
    for (const char* name : {kFreeMode, kStoryMode}) {
        GXSprite* mode = getModeSprite(name);
        if (!mode) continue;
        mode->saveCurrentProperties();
        mode->setClickEffect(false);
        mode->setMoveEffect(false);
        // The predicate is stored on the sprite it captures, so the raw pointer is not used beyond
        // that sprite. Transparent parts of the picture refuse the touch, and so does a missing
        // event.
        mode->setOnTouchAble([mode](eng::Node*, GXTouchEvent* event) {
            return mode->isEnabled() && event && MUtils::isTouchInPixel(mode, event->touch);
        });
        mode->setOnClick([this](eng::Node* node, GXTouchEvent* event) { onModeClick(node, event); });
        mode->setGrayEnabled(!PLoader::getLoader(targetOf(name)), false);  // its scene is not built yet
    }
}

// Compares the text, not the pointers. Any name other than kStoryMode counts as free play.
GameNumber P013::targetOf(const char* cardName) {
    return std::string(cardName) == kStoryMode ? kGameStory : kGameFreeMode;
}

GXSprite* P013::getModeSprite(const char* name) const { return sceneJson ? sceneJson->getSubSprite(name) : nullptr; }

GXButton* P013::initButtonByKey(const std::string& name) {
    return buttonFromSceneSprite(name);
}

void P013::initButtons() {
    backButton = initButtonByKey(kBack);
    if (backButton) {
        backButton->setOnClick([this](eng::Node*, GXTouchEvent*) {
            Common::sound.play("Common:button");
            goHome();
        });
        backButton->setTag(kTagBack);
        backButton->setClickAniType(2);
        backButton->setClickSoundName("");  // the click handler plays it
        backButton->setClickEffect(false);
        backButton->setMoveEffect(false);
        buttonLayer->addChild(backButton, kButtonLayerZOrder);
        const float y = backButton->getPositionY();
        // Starts 60 points outside the left edge and saves a place 60 points inside it for
        // startGame to move to. With the edge at 0 that is from -60 to 60 in 0.2 s; the height
        // stays as the layout has it.
        backButton->setPosition(visibleRect.getMinX() - kBackOffset, y);
        backButton->setSavedPosition(eng::Vec2(visibleRect.getMinX() + kBackOffset, y));
    }
    // Added outside the check above, so the back key works even when the layout has no back
    // sprite.
    addChild(QNToolbar::createBackKey([this] { goHome(); }));
}

void P013::goHome() { Loading::gotoScene(kGameWelcome, nullptr); }

void P013::startGame() {
    Common::sound.playMusic("BGM:homePage");
    if (backButton) backButton->runAction(eng::MoveTo::create(kBackSlideSeconds, backButton->getSavedPosition()));
    sceneJson->playAnimationFramesOnly(kMoveIn, false, false, nullptr, nullptr);
    scheduleOnce([this](float) { startIdle(); }, kIdleDelay, "P013::idle");
}

void P013::startIdle() {
    sceneJson->playAnimationFramesOnly(kIdle, false, true, nullptr, nullptr);
    const struct {
        const char* card;
        eng::Vec2 at;
    } sparkles[] = {{kStoryMode, {164, 330}}, {kFreeMode, {168, 292}}};
    for (const auto& s : sparkles) {
        GXSprite* card = getModeSprite(s.card);
        // A grey card gets no sparkles. onModeClick looks the particle up again among the card's
        // children by the same kSparkles name.
        if (card && !card->isGrayEnabled()) GXUtils::playParticle(kSparkles, card, 0, false, false, s.at);
    }
}

void P013::onModeClick(eng::Node* node, GXTouchEvent* event) {
    const bool story = node == getModeSprite(kStoryMode);
    const GameNumber target = targetOf(story ? kStoryMode : kFreeMode);
    // A grey card still takes taps, so the target is checked again here, before the story id or
    // the layout is changed.
    if (!PLoader::getLoader(target)) {
        Common::sound.play(kUnbuiltSound);
        gxLog("onModeClick", "the card leads to a scene not built yet", target);
        return;
    }
    Common::sound.play("Common:button");
    if (auto* sparkles = dynamic_cast<eng::ParticleSystemQuad*>(node->getChildByName(kSparkles))) {
        sparkles->stopSystem();
    }
    if (story) {
        // Ids start at 1 but the draw starts at 0, hence the - 1 and + 1. With the last story 2,
        // the draw from 0 to 2 leaves out 1 and gives 0 or 2, so story 1 or 3. The second
        // exclusion, -1, is outside the range and rules out nothing.
        MUtils::setStoryID(MUtils::randomIntExcept(kStoryCount, MUtils::getStoryID() - 1, -1) + 1);
    } else {
        MUtils::setStoryID(1);
    }
    // The burst is a child of sceneJson, so the touch point is converted into that node's space.
    const eng::Vec2 at = event && event->touch ? sceneJson->convertToNodeSpace(event->touch->getLocation())
                                                    : eng::Vec2::ZERO;
    GXUtils::playParticle(kChosen, sceneJson, kChosenZOrder, true, false, at);
    // Keeps a second tap from choosing another mode during the 0.5 s before the scene changes.
    sceneJson->setEnabled(false, true);
    scheduleOnce([target](float) { Loading::gotoScene(target, nullptr); }, kLeaveDelay, "P013::leave");
}
