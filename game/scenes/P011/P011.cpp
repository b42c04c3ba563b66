/*
 * Plays the title's entrance, brings in the play button and opens the next scene when it is
 * pressed. init prepares the layout with title and button hidden, then startGame sets off the
 * entrance steps as delayed callbacks. A press locks the button and reads the stored preference
 * into s_isFirstRun, which leaveForNextScene uses after the delay to choose the target. The
 * preference is cleared only once the scene change is accepted; a refused change goes to
 * restorePlayButton, which undoes the press.
 */
#include "game/scenes/P011/P011.h"

#include "engine/actions/Actions.h"
#include "engine/io/UserDefault.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/skeleton/Animation.h"
#include "game/app/Loading.h"
#include "game/app/PLoader.h"
#include "game/audio/Common.h"
#include "game/config/CommonTemplate.h"
#include "game/effects/GXSkeletonAnimation.h"
#include "game/framework/layout/GXLayerJson.h"
#include "game/framework/layout/GXLayerJsonPreload.h"
#include "game/framework/nodes/GXButton.h"
#include "game/framework/nodes/GXSprite.h"
#include "game/platform/GXUtils.h"
#include "game/scenes/base/MUtils.h"
#include "game/scenes/base/QNToolbar.h"

namespace {

PLoader s_welcomeLoader(kGameWelcome, &P011::createSceneNode, &P011::asyncLoadSceneResource);

constexpr const char* kTitle = "ani_title";
constexpr const char* kPlay = "play";
constexpr const char* kTitleIn = "aniIn";
constexpr const char* kTitleIdle = "aniIdle";
constexpr const char* kTitleSlot = "shu03";
constexpr const char* kPlayIn = "aniPlayIn";
constexpr const char* kPlayIdle = "paly";
constexpr const char* kTitleParticle = "particles/welcome_title01.plist";
constexpr const char* kPlayParticle = "particles/welcome_play.plist";
constexpr const char* kParentsPage = "https://zarvelle.example/parents";
constexpr int kTitleParticleZOrder = 900;
constexpr float kWelcomeSoundDelay = 0.5f;
constexpr float kPlayFadeSeconds = 0.5f;

}  // namespace

bool P011::s_isFirstRun = true;

eng::Node* P011::createSceneNode(void* data) { return PBase::createScene<P011>(data); }

void P011::asyncLoadSceneResource() { GXLayerJsonPreload::getInstance()->asyncPreload(kLayout, nullptr, nullptr); }

bool P011::init() {
    if (!PBase::init()) return false;
    // The flag is static and outlives the scene. It is still true after the very first press, so
    // coming back home in that same run clears the progress again; a later press that reads false
    // ends this.
    if (s_isFirstRun) MUtils::clearAllData();
    initSceneJson(kLayout);
    // initSceneJson returns nothing, so a missing layout shows only as a null sceneJson.
    if (!sceneJson) return false;
    initToolbar();
    return true;
}

// Hides what startGame reveals later, so nothing flashes up before its entrance. The click handler
// is wired here, but the button stays disabled until playButtonIn has finished its wait.
void P011::initSceneJson(const char* path) {
    PBase::initSceneJson(path);
    if (!sceneJson) return;
    if (GXSprite* play = getPlayButton()) {
        play->setVisible(false);
        play->setEnabled(false, false);
        play->setClickEffect(false);
        play->setMoveEffect(false);
        play->setOnClick([this](eng::Node* node, GXTouchEvent* event) { onPlayButtonClick(node, event); });
    }
    if (GXSkeletonAnimation* skeleton = title()) skeleton->setVisible(false);
}

void P011::initToolbar() {
    toolbar = QNToolbar::create([this](eng::Node* node, GXTouchEvent* event) { onToolbarClick(node, event); });
    if (!toolbar) return;
    const float left = visibleRect.getMinX();
    const float right = visibleRect.getMaxX();
    const float bottom = visibleRect.getMinY();
    const float top = visibleRect.getMaxY();
    const bool small = GXUtils::isSmallScreen();
    // Each anchor is the picture's corner that faces the screen corner, so the offsets are real
    // margins whatever the picture's size: {0, 1} at left + 20, top - 20 leaves 20 points on both
    // sides. With a right edge of 1000 the music button's right side is at 885, or at 840 on a
    // small screen.
    const struct {
        const char* picture;
        int tag;
        eng::Vec2 anchor;
        eng::Vec2 position;
    } buttons[] = {
        {"button/forParents.png", kTagForParents, {0, 1}, {left + 20, top - 20}},
        {"button/uiButton014.png", kTagInformation, {0, 0}, {left + 20, bottom + 20}},
        {"base/none.png", QNToolbar::kTagMusic, {1, 0}, {right - (small ? 160 : 115), bottom + (small ? 20 : 25)}},
    };
    for (const auto& b : buttons) {
        GXButton* button = toolbar->addButton(b.picture, b.position.x, b.position.y, b.tag, 1.0f, nullptr, "", 0, 0);
        if (button) button->setAnchorPoint(b.anchor);
    }
    toolbar->setMusicButtonFile("button/uiButton015.png", "button/uiButton016.png");
    addChild(toolbar, kToolbarZOrder);
}

GXSprite* P011::getPlayButton() const { return sceneJson ? sceneJson->getSubSprite(kPlay) : nullptr; }

GXSkeletonAnimation* P011::title() const { return sceneJson ? sceneJson->getSubSkeleton(kTitle) : nullptr; }

// Music and title start at once, the welcome sound follows after 0.5 s and the play button after 1
// s.
void P011::startGame() {
    Common::sound.playMusic("BGM:homePage");
    scheduleOnce([](float) { Common::sound.play("HomePage:001"); }, kWelcomeSoundDelay, "P011::welcomeSound");
    playTitle();
    scheduleOnce([this](float) { playButtonIn(); }, kPlayInDelay, "P011::playIn");
}

void P011::playTitle() {
    GXSkeletonAnimation* skeleton = title();
    if (!skeleton) return;
    skeleton->setVisible(true);
    eng::skel::Animation* intro = skeleton->getAnimation(kTitleIn);
    // A missing intro gives a duration of 0, so the idle loop follows without a wait.
    const float duration = intro ? intro->getDuration() : 0.0f;
    skeleton->playAnimation(kTitleIn, false);
    m_titleSparkles = GXUtils::playParticle(kTitleParticle, sceneJson, kTitleParticleZOrder, false, false,
                                            eng::Vec2::ZERO);
    // Binding to the slot makes the sparkles follow the moving title.
    if (m_titleSparkles) skeleton->bindNodeToSlotAttachment(m_titleSparkles, kTitleSlot);
    scheduleOnce([this](float) { endTitleIntro(); }, duration, "P011::titleIdle");
}

// The sparkles are unbound and stopped before the pointer is dropped; clearing it keeps a later
// call from touching a particle system that may be gone.
void P011::endTitleIntro() {
    GXSkeletonAnimation* skeleton = title();
    if (!skeleton) return;
    if (m_titleSparkles) {
        skeleton->removeBindNode(m_titleSparkles);
        m_titleSparkles->stopSystem();
        m_titleSparkles = nullptr;
    }
    skeleton->playAnimation(kTitleIdle, true);
}

void P011::playButtonIn() {
    GXSprite* play = getPlayButton();
    if (!play) return;
    play->setVisible(true);
    sceneJson->playAnimationFramesOnly(kPlayIn, false, false, nullptr, nullptr);
    // The clip's own length plus one second: a clip of 0.8 s gives 1.8 s. Until then the button is
    // visible but disabled, so early taps do nothing.
    const float wait = sceneJson->getAnimationDuration(kPlayIn) + 1.0f;
    scheduleOnce(
        [this](float) {
            GXSprite* button = getPlayButton();
            if (!button) return;
            sceneJson->playAnimationFramesOnly(kPlayIdle, false, true, nullptr, nullptr);
            button->setEnabled(true, false);
        },
        wait, "P011::playIdle");
}

void P011::onPlayButtonClick(eng::Node*, GXTouchEvent*) {
    GXSprite* play = getPlayButton();
    if (!play || !play->isEnabled()) return;
    // Together with the check above, this lets one press count once; further clicks during the
    // leave delay return early.
    play->setEnabled(false, false);
    // The idle loop and running actions are stopped first, so they cannot work against the scale
    // reset and the fade.
    sceneJson->stopAllAnimation();
    play->stopAllActions();
    play->setScale(1.0f);
    play->runAction(eng::FadeOut::create(kPlayFadeSeconds));
    GXUtils::playParticle(kPlayParticle, play, 0, true, true, eng::Vec2::ZERO);
    Common::sound.play("Homepage:002");
    if (toolbar) toolbar->setVisible(false);
    // A key that was never stored reads as true, so a fresh installation counts as a first run.
    s_isFirstRun = eng::UserDefault::getInstance()->getBoolForKey(kFirstRunKey, true);
    // The delay of 1 s is longer than the 0.5 s fade, so the button has faded out before the scene
    // changes.
    scheduleOnce([this](float) { leaveForNextScene(); }, kLeaveDelay, "P011::leave");
}

void P011::leaveForNextScene() {
    if (!Loading::gotoScene(s_isFirstRun ? kGameStory : kGameModeSelect, nullptr)) {
        restorePlayButton();  // the scene could not be opened: let the player try again
        return;
    }
    // Written only after a successful change, so if the story fails to open, the next press still
    // leads to it. The static flag itself stays true here.
    if (!s_isFirstRun) return;
    eng::UserDefault* store = eng::UserDefault::getInstance();
    store->setBoolForKey(kFirstRunKey, false);
    store->flush();
}

void P011::restorePlayButton() {
    GXSprite* play = getPlayButton();
    if (!play) return;
    // The fade left the opacity at 0, so enabling the button alone would leave it unseen. The loop
    // and toolbar stopped by the press come back as well.
    play->setOpacity(255);
    play->setEnabled(true, false);
    sceneJson->playAnimationFramesOnly(kPlayIdle, false, true, nullptr, nullptr);
    if (toolbar) toolbar->setVisible(true);
}

void P011::onToolbarClick(eng::Node* node, GXTouchEvent*) {
    // A null node gives tag 0, which matches neither button; the music button's tag is not handled
    // here either.
    const int tag = node ? node->getTag() : 0;
    if (tag == kTagInformation) {
        showInfoDialog();
    } else if (tag == kTagForParents) {
        Common::sound.play("Common:button");
        const CommonTemplate* appId = CommonTemplate::Tem("Google:THIS_APP_ID");
        GXUtils::showForParentDialog(appId ? appId->Value : "", kParentsPage);
    }
}
