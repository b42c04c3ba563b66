/*
 * Builds the story hub and drives it from the picture story to the map. init reads the entry state
 * and the story number, then loads the layout, swaps the setting's story into it and parks the
 * next button off the screen; startGame then sets the visible face going. Tapping the story's
 * picture and pressing next both end in doOnClickSprite, which turns mapShown on and fills the
 * windows. From then on next leads to the show instead. storyId picks the layout variant, the tap
 * target and the sounds, so it has to be known before the layout is built.
 */
#include "game/scenes/P009/P009.h"

#include "engine/actions/Actions.h"
#include "game/app/Loading.h"
#include "game/app/PLoader.h"
#include "game/audio/Common.h"
#include "game/framework/layout/GXLayerJson.h"
#include "game/framework/layout/GXLayerJsonPreload.h"
#include "game/framework/nodes/GXButton.h"
#include "game/framework/nodes/GXSprite.h"
#include "game/platform/GXLog.h"
#include "game/platform/GXUtils.h"
#include "game/scenes/base/MUtils.h"
#include "game/scenes/base/QNToolbar.h"

namespace {

// Nothing below uses this object by name: it exists for what its constructor does with the game
// number and the two functions.
PLoader s_storyLoader(kGameStory, &P009::createSceneNode, &P009::asyncLoadSceneResource);

constexpr const char* kClock = "clock";
constexpr const char* kFirstPicture = "story001";
constexpr const char* kLastPicture = "story002";
constexpr const char* kShow = "aniShow";
constexpr const char* kClockShake = "aniClock";
constexpr const char* kClockSound = "Story:story_004";
constexpr const char* kPictureSound = "Story:story_005";
constexpr const char* kNarrationPrefix = "Story:story_";
constexpr const char* kNextParticle = "particles/next.plist";
constexpr const char* kPictureParticle = "particles/p001_001.plist";
constexpr const char* kOpenMapParticle = "particles/p009_001.plist";
constexpr int kSchool = 1;
constexpr float kNextOffset = 60.0f;  // off and on the screen, from its right edge
constexpr float kFadeSeconds = 0.2f;
constexpr float kNarrationDelay = 2.0f;
constexpr float kPictureDelay = 0.5f;  // party and outing: their sound and sparkles

}  // namespace

bool P009::s_isFirstRun = true;

eng::Node* P009::createSceneNode(void* data) { return PBase::createScene<P009>(data); }

// The scene's layout with the school story and the map nested in it, the page story of the party
// and the outing, and the girls' layouts the windows show.
void P009::asyncLoadSceneResource() {
    GXLayerJsonPreload* preload = GXLayerJsonPreload::getInstance();
    preload->asyncPreload(kLayout, nullptr, nullptr);
    preload->asyncPreload("game/json/p009_02.json", nullptr, nullptr);
    // Girls are numbered from 1, and these names have to match the ones initClippingArea derives
    // from the window names, or the preload serves other files than the map loads.
    for (int n = 1; n <= kWindowCount; ++n) {
        preload->asyncPreload(GXUtils::createFileName(kModelLayoutPrefix, n, 3, ".json"), nullptr, nullptr);
    }
}

// Entry 0 belongs to window 1. populateMap wants exactly four entries and cuts the leading "p", so
// "p008" becomes "008", which serves as a picture key and, read as a number, as game 8.
std::vector<std::string> P009::getFourMiniGames(const std::string& storyKey) {
    if (storyKey == "school") return {"p002", "p003", "p003", "p006"};
    if (storyKey == "party") return {"p008", "p007", "p003", "p002"};
    if (storyKey == "outing") return {"p005", "p006", "p002", "p001"};
    return {};
}

bool P009::init() {
    if (!PBase::init()) return false;
    g_isFreeMode = false;
    // mapShown, fromShow and storyId are all read while initSceneJson runs, so they are set before
    // it.
    mapShown = sceneData != nullptr;
    // Taken over and cleared, so the global flag counts for one entry; showWindow reads the copy
    // to leave out the done effect after the show.
    fromShow = g_isFromShow;
    g_isFromShow = false;
    storyId = MUtils::getStoryID();
    initSceneJson(kLayout);
    if (!sceneJson) return false;
    initButtons();
    addChild(QNToolbar::createBackKey([this] { goHome(); }));
    return true;
}

void P009::goHome() {
    setEnabled(false, true);
    Loading::gotoScene(kGameWelcome, nullptr);
}

GXLayerJson* P009::getStoryLayout() const { return sceneJson ? sceneJson->getSubLayerJson(kStory) : nullptr; }

GXLayerJson* P009::getMapLayout() const { return sceneJson ? sceneJson->getSubLayerJson(kMap) : nullptr; }

GXLayer* P009::getStoryModeLayer() const { return sceneJson ? sceneJson->getSubLayer(kStoryMode) : nullptr; }

GXSprite* P009::getTapTarget() const { return tapTargetOf(getStoryLayout(), storyId); }

// ---- the layout ----

void P009::initSceneJson(const char* path) {
    PBase::initSceneJson(path);
    if (!sceneJson) return;
    // The layout comes with a placeholder under this key. When no story can be made the
    // placeholder stays, and the map is still set up.
    if (GXLayerJson* story = createStory(storyId)) {
        prepareTapTarget(story, storyId);
        sceneJson->replaceSubNode(kStory, story, false);
        story->setVisible(!mapShown);
        // Saved after the visibility is set, so that the saved state belongs to the face chosen
        // for this entry.
        story->saveCurrentProperties();
    }
    GXLayerJson* map = getMapLayout();
    if (map) {
        map->setVisible(mapShown);
        map->saveCurrentProperties();
        // Has to come before populateMap, which looks up the "Sprite" and "Model" nodes registered
        // here. When the story shows first, doOnClickSprite fills the windows later.
        initWindows(map);
        if (mapShown) populateMap(true);
    }
    initStoryButtons();
}

GXLayerJson* P009::createStory(int id) {
    GXLayerJson* placeholder = sceneJson->getSubLayerJson(kStory);
    if (!placeholder) {
        gxLog("createStory", std::string(kLayout) + " has no story");
        return nullptr;
    }
    // The placeholder's own file name is the pattern: school uses variant "01", while party and
    // outing share "02" and differ in their pictures.
    const std::string file =
        MUtils::newFilePath(placeholder->getJsonFileName(), id == kSchool ? "01" : "02", ".json");
    GXLayerJson* story = GXLayerJson::create(file);
    if (!story || id == kSchool) return story;
    const std::string number = GXUtils::stringAddInt("", id, 3);
    const struct {
        const char* name;
        const char* suffix;
    } pictures[] = {{kFirstPicture, "_001"}, {kLastPicture, "_002"}};
    // For id 2 the number is "002", so the first picture loads "002_001" and the last one
    // "002_002". A picture absent from the layout is skipped.
    for (const auto& picture : pictures) {
        GXSprite* sprite = story->getSubSprite(picture.name);
        if (!sprite) continue;
        sprite->loadSpriteTexture(MUtils::newImageFilePath(sprite->getSpriteFileName(), number + picture.suffix),
                                  false, true);
    }
    return story;
}

// Takes the layout as an argument because a story is prepared before it is put in place, when
// getStoryLayout would still give the old one.
GXSprite* P009::tapTargetOf(GXLayerJson* story, int id) {
    return story ? story->getSubSprite(id == kSchool ? kClock : kLastPicture) : nullptr;
}

GXSprite* P009::prepareTapTarget(GXLayerJson* story, int id) {
    GXSprite* target = tapTargetOf(story, id);
    if (!target) return nullptr;
    target->setEnabled(false, true);
    target->setClickEffect(false);
    target->setMoveEffect(false);
    target->setOnClick([this](eng::Node* node, GXTouchEvent*) { onTapTargetClick(node); });
    return target;
}

// Only a picture that has fully appeared opens the map, once.
void P009::onTapTargetClick(eng::Node* node) {
    auto* target = dynamic_cast<GXSprite*>(node);
    if (!target || !target->isVisible() || target->getOpacity() != 255) return;
    // Disabled before the map opens: the story takes a moment to fade out, and a second tap in
    // that time would run doOnClickSprite again.
    target->setEnabled(false, true);
    Common::sound.play("Common:button");
    doOnClickSprite();
}

// ---- the next button ----

GXButton* P009::initButtonByKey(const std::string& name) { return buttonFromSceneSprite(name, true); }

void P009::initButtons() {
    nextButton = initButtonByKey(kNext);
    if (!nextButton) return;
    nextButton->setUserTag(1.0f);
    nextButton->setClickAniType(2);
    nextButton->setNormalAniType(2);
    nextButton->setClickSoundName("");  // the click handler plays it
    nextButton->setClickEffect(false);
    nextButton->setMoveEffect(false);
    buttonLayer->addChild(nextButton, kButtonLayerZOrder);
    // The saved position is the parking place off the screen. With the right edge at 1000 the
    // button waits at x 1060 and slides in to x 940.
    nextButton->setSavedPosition(eng::Vec2(visibleRect.getMaxX() + kNextOffset, nextButton->getPositionY()));
    nextButton->setPosition(nextButton->getSavedPosition());
    nextButton->setOnClick([this](eng::Node* node, GXTouchEvent* event) { onNextButtonClick(node, event); });
    // Disabled also stands for "parked": slideNextButtonIn does nothing while the button is
    // enabled.
    nextButton->setEnabled(false, true);
    GXUtils::playParticle(kNextParticle, nextButton, 0, false, true, eng::Vec2::ZERO);
}

void P009::slideNextButtonIn() {
    if (!nextButton || nextButton->isEnabled()) return;
    nextButton->setEnabled(true, true);
    nextButton->setVisible(true);
    // A slide out may still be running. It is dropped and the button put back at its parking
    // place, so each slide in covers the full distance.
    nextButton->stopAllActions();
    nextButton->setPosition(nextButton->getSavedPosition());
    nextButton->setNormalAniType(2);
    nextButton->runAction(eng::MoveTo::create(
        kNextSlideSeconds, eng::Vec2(visibleRect.getMaxX() - kNextOffset, nextButton->getPositionY())));
}

void P009::slideNextButtonOut() {
    if (!nextButton) return;
    nextButton->stopAllActions();
    // Takes effect at once, while the button is still moving: onNextButtonClick ignores a press
    // during the slide, and slideNextButtonIn may bring the button back.
    nextButton->setEnabled(false, true);
    nextButton->restoreSavedPosition(kNextSlideSeconds);
}

void P009::onNextButtonClick(eng::Node* node, GXTouchEvent*) {
    GXBase* button = GXBase::convertToGXBase(node);
    if (!button || !button->isEnabled()) return;
    Common::sound.play("Common:button");
    // On the story, next does the same as a tap on the picture, but without asking whether the
    // picture has fully appeared.
    if (!mapShown) {
        doOnClickSprite();
        return;
    }
    // Comes before the scene change because it disables the button, which blocks a second press
    // and lets slideNextButtonIn work if the change fails.
    slideNextButtonOut();
    // Without a show to go to, the button comes back so the map stays usable.
    if (!Loading::gotoScene(kGameShow, nullptr)) slideNextButtonIn();
}

void P009::onSnapshotBefore() {
    // Just the visibility changes; position, enabled state and running actions stay as they are,
    // so showing the button again is enough afterwards.
    if (nextButton) nextButton->setVisible(false);
}

void P009::onSnapshotAfter() {
    if (nextButton) nextButton->setVisible(true);
}

// ---- starting ----

void P009::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    Common::sound.playMusic("BGM:map");
}

void P009::startGame() {
    if (mapShown) {
        if (!s_isFirstRun) runActionDelay(kNextDelay, [this] { slideNextButtonIn(); });
        if (doneParticle) {
            Common::sound.play("GiftPackage:giftPackage_004");
            // Set only now, because the particle has been lying stopped since the map was filled
            // and could otherwise have removed itself before it played.
            doneParticle->setAutoRemoveOnFinish(true);
            doneParticle->resetSystem();
            // Gives up this scene's reference; the effect lives on as a child of the map until it
            // finishes.
            doneParticle.reset();
        }
        return;
    }
    GXLayerJson* story = getStoryLayout();
    if (!story) return;
    // prepareTapTarget left it disabled, so taps before this moment do not open the map.
    if (GXSprite* target = getTapTarget()) target->setEnabled(true, true);
    scheduleStoryStart(story, storyId, 0.0f, kNextDelay);
    playStoryShow(story, storyId);
}

void P009::scheduleStoryStart(GXLayerJson* story, int id, float delay, float nextDelay) {
    auto start = [story, id] {
        if (id == kSchool) {
            story->playAnimationOnly(kClockShake, false, true, nullptr, nullptr);
            Common::sound.play(kClockSound);
            return;
        }
        Common::sound.play(kPictureSound);
        GXUtils::playParticle(kPictureParticle, story->getSubSprite(kFirstPicture), 0, false, true, eng::Vec2::ZERO);
    };
    // With a delay of 0 the school clock starts within this call, and the party or outing sound
    // 0.5 seconds later.
    const float startDelay = delay + (id == kSchool ? 0.0f : kPictureDelay);
    if (startDelay > 0.0f) {
        story->runActionDelay(startDelay, start);
    } else {
        start();
    }
    // Counted from this call, not from the start of the sounds. Like the other delays it runs on
    // the story node, so stopping the story's actions cancels it.
    story->runActionDelay(nextDelay, [this] { slideNextButtonIn(); });
}

void P009::playStoryShow(GXLayerJson* story, int id) {
    story->playAnimationOnly(kShow, false, false, nullptr, nullptr);
    // Story 2 speaks "Story:story_002" two seconds after its animation starts, unless the story's
    // actions are stopped before that.
    story->runActionDelay(kNarrationDelay,
                          [id] { Common::sound.play(GXUtils::stringAddInt(kNarrationPrefix, id, 3)); });
}

void P009::stopStorySounds() {
    // All three narrations are named, so the result does not depend on storyId.
    for (const char* key : {kClockSound, "Story:story_001", "Story:story_002", "Story:story_003"}) {
        Common::sound.stop(key);
    }
}

// ---- the story to the map ----

void P009::doOnClickSprite() {
    // Changes what next does: from here on its click handler goes to the show.
    mapShown = true;
    stopStorySounds();
    slideNextButtonOut();
    if (GXLayerJson* story = getStoryLayout()) {
        // Cancels a start, a narration or a slide in of next that is still waiting. It has to
        // precede the fade out, which it would otherwise stop as well.
        story->stopAllActions();
        story->runActionFadeOut(kFadeSeconds, 0.0f, true, 0, false);
    }
    GXUtils::playParticle(kOpenMapParticle, sceneJson, kEffectZOrder, true, false,
                          eng::Vec2(winSize.width * 0.5f, winSize.height * 0.5f));
    GXLayerJson* map = getMapLayout();
    if (!map) return;
    map->setVisible(true);
    map->setEnabled(true, true);
    // false because this is no return from a mini-game: the done effect is played by startGame,
    // which has already run.
    populateMap(false);
}
