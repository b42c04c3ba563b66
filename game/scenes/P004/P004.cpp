/*
 * Builds a wardrobe screen from a layout file and runs its two sliding pickers. init reads the
 * current girl's number first, because the model layout, the face picture and the item pictures
 * are all looked up by it; startGame then opens one category of each group. A tap on a category
 * button goes through touch-able, touch-ended and click handlers, and the click closes the open
 * category of the same group before moveScroll brings in the new one. The category name is the
 * shared key: it names the button, its "Layer", its "ScrollView" and its "light", and ends each
 * item's user string.
 */
#include "game/scenes/P004/P004.h"

#include "engine/actions/Actions.h"
#include "engine/events/Touch.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "game/app/Loading.h"
#include "game/app/PLoader.h"
#include "game/audio/Common.h"
#include "game/framework/layout/GXLayerJson.h"
#include "game/framework/layout/GXLayerJsonPreload.h"
#include "game/framework/nodes/GXButton.h"
#include "game/framework/nodes/GXSprite.h"
#include "game/framework/scroll/GXScrollLayer.h"
#include "game/framework/scroll/MCycleScroll.h"
#include "game/framework/touch/GXTouchEvent.h"
#include "game/platform/GXUtils.h"
#include "game/scenes/base/MUtils.h"
#include "game/scenes/base/QNToolbar.h"

namespace {

PLoader s_dressUpLoader(kGameDressUp, &P004::createSceneNode, &P004::asyncLoadSceneResource);

constexpr const char* kModel = "model";
constexpr const char* kFace = "face";
constexpr const char* kEyeAnimation = "aniEye";
constexpr const char* kHomePicture = "button/home.png";
constexpr const char* kDonePicture = "button/done.png";
constexpr const char* kNextParticle = "particles/next.plist";
constexpr const char* kDefaultGirl = "girl001";
constexpr int kTagNext = 1;
constexpr float kEdgeOffset = 60.0f;     // the buttons' distance from the screen's edges
constexpr float kCameraOffset = 180.0f;  // the camera's distance from the right edge
constexpr float kSlideSeconds = 0.2f;
constexpr float kButtonHitRadius = 35.0f;
constexpr float kPressedScale = 1.05f;
constexpr int64_t kButtonIntervalMs = 500;
constexpr uint8_t kCycleMaskOpacity = 180;

// Commas are put round both the list and the name so that only whole names match: "hair" is found
// in ",dress,hair,necklace,stockings,", while "ear" would not match "earings". An empty category
// searches for ",," and finds nothing.
bool inGroup(const char* group, const std::string& category) {
    const std::string list = std::string(",") + group + ",";
    return list.find("," + category + ",") != std::string::npos;
}

// The layer's first child when it is a scroll layer.
GXScrollLayer* firstScrollChild(eng::Node* layer) {
    if (!layer || layer->getChildren().empty()) return nullptr;
    return dynamic_cast<GXScrollLayer*>(layer->getChildren().front());
}

}  // namespace

const char* const P004::kCategories[8] = {"dress", "stockings", "shoes", "hair", "tiare", "necklace", "earings", "prop"};

// Static, so the count carries over when the scene is left and created again.
int P004::s_touchCounter = 0;

eng::Node* P004::createSceneNode(void* data) { return PBase::createScene<P004>(data); }

void P004::asyncLoadSceneResource() { GXLayerJsonPreload::getInstance()->asyncPreload(kLayout, nullptr, nullptr); }

float P004::crossFadeSeconds(const std::string& category) {
    if (category == "dress") return 0.6f;
    if (category == "stockings" || category == "shoes" || category == "hair") return 0.5f;
    return 0.1f;
}

// modelNumber has to be set and modelLayout cleared before initSceneJson, which builds file names
// from the one and fills the other. The buttons come last because they are made from sprites of
// the loaded layout; without a layout init fails.
bool P004::init() {
    if (!PBase::init()) return false;
    // Only the presence of scene data matters here: a non-null pointer means the show opened the
    // scene, and its contents are not read.
    openedFromShow = sceneData != nullptr;
    homeButton = nextButton = cameraButton = nullptr;
    modelNumber = MUtils::getModelID();
    modelLayout = nullptr;
    openCategoryA.clear();
    openCategoryB.clear();
    initSceneJson(kLayout);
    if (!sceneJson) return false;
    initButtons();
    return true;
}

// ---- the scene's nodes ----

void P004::initSceneJson(const char* path) {
    // The model layout must be in place before the face, which replaces one of its nodes. Each
    // category gets its button and its items wired before restoreWornItem runs for it.
    PBase::initSceneJson(path);
    if (!sceneJson) return;
    initModelLayout();
    initMadeUpFace();
    for (const char* category : kCategories) {
        initButtonItem(category);
        initScrollItem(category, false);
        // All the shelves start hidden; moveScroll shows a category's layer when it is opened.
        if (eng::Node* layer = sceneJson->getSubNode(std::string(category) + "Layer")) layer->setVisible(false);
        restoreWornItem(category);
    }
}

void P004::initModelLayout() {
    modelLayout = GXLayerJson::create(GXUtils::createFileName(kModelLayoutPrefix, modelNumber, 3, ".json"));
    if (!modelLayout) return;
    sceneJson->replaceSubNode(kModel, modelLayout, true);
    modelLayout->saveCurrentProperties();
    modelLayout->playAnimationOnly(kEyeAnimation, false, true, nullptr, nullptr);
}

// The face painted in the make-up scene, captured at 0.6 of her face layout: halved, it fits the
// full-length figure. Without the picture she keeps the face of her layout.
void P004::initMadeUpFace() {
    const std::string path =
        MUtils::getTemporaryPicturePath(GXUtils::createFileName("Model", modelNumber, 3, "Makeup.png"));
    // Each missing piece (no model layout, no path, no file) ends the step before the model is
    // touched.
    if (!modelLayout || path.empty() || !GXUtils::fileExists(path)) return;
    eng::TextureCache::getInstance()->removeTextureForKey(path);  // the make-up scene rewrites it
    GXSprite* face = GXSprite::create(path, true);
    if (!face || !modelLayout->getSubNode(kFace)) return;
    face->getTexture()->setAntiAliasTexParameters();
    // This blend takes the picture's colours as already multiplied by their alpha. With ordinary
    // alpha blending, half-transparent edges of such a picture would be multiplied twice and turn
    // dark.
    face->setBlendFunc(eng::BlendFunc::ALPHA_PREMULTIPLIED);
    modelLayout->replaceSubNode(kFace, face, true);
    // Applied after the swap and relative to the scale the face has by then, so 1.0 becomes 0.5
    // and 0.8 becomes 0.4.
    face->setScale(face->getScale() * 0.5f);
}

void P004::initButtonItem(const std::string& category) {
    GXSprite* button = sceneJson->getSubSprite(category);
    if (!button) return;
    button->noClickMoveEffect();
    // The saved scale is what the touch handlers enlarge from and return to, so it has to be
    // stored before the first touch.
    button->saveCurrentProperties();
    button->setOnTouchAble([this](eng::Node* node, GXTouchEvent* event) { return onButtonItemTouchAble(node, event); });
    button->setOnTouchEnded([this](eng::Node* node, GXTouchEvent* event) { onButtonItemTouchEnded(node, event); });
    button->setOnClick([this](eng::Node* node, GXTouchEvent* event) { onButtonItemClick(node, event); });
}

// Adapts the shelf, laid out with the pictures of girl001, to the current girl. Nothing happens
// unless both the layer and its scroll view exist.
void P004::initScrollItem(const std::string& category, bool cycle) {
    eng::Node* layer = sceneJson->getSubNode(category + "Layer");
    GXScrollLayer* scroll = sceneJson->getSubScrollLayer(category + "ScrollView");
    if (!layer || !scroll) return;
    const std::string girl = GXUtils::createFileName("girl", modelNumber, 3, "");
    for (const auto& item : scroll->getItems()) {
        auto* sprite = dynamic_cast<GXSprite*>(item->getContentNode());
        if (!sprite) continue;
        std::string file = sprite->getSpriteFileName();
        // For girl001 the first test fails and the layout's pictures stay as they are. For another
        // girl, say girl002, replace rewrites the name inside file, and the texture is loaded only
        // when something was replaced. The comparison counts on createFileName giving three
        // digits.
        if (girl != kDefaultGirl && GXUtils::replace(file, kDefaultGirl, girl)) sprite->loadSpriteTexture(file, false, true);
        // For girl002's dresses the user string is "girl002:dress"; the touch handler takes the
        // category back from its last part.
        wireItem(sprite, girl + ":" + category);
    }
    // Done after the loop, because the copies take over the picture names and user strings just
    // set on the originals.
    if (cycle) replaceWithCycleScroll(category, scroll);
}

// The same items twice over in an endless picker put where the shelf was.
void P004::replaceWithCycleScroll(const std::string& category, GXScrollLayer* scroll) {
    // Five items give ten cells in the order 1 to 5, 1 to 5. New sprites are made because the
    // originals still have a parent in the old shelf, and a node can have only one.
    std::vector<GXScrollItem*> items;
    for (int round = 0; round < 2; ++round) {
        for (const auto& item : scroll->getItems()) {
            auto* sprite = dynamic_cast<GXSprite*>(item->getContentNode());
            GXSprite* copy = sprite ? GXSprite::create(sprite->getSpriteFileName(), true) : nullptr;
            if (!copy) continue;
            // The name must be copied before wireItem, which derives the tag from it.
            copy->setName(sprite->getName());
            copy->setPositionY(sprite->getPositionY());
            wireItem(copy, sprite->getUserString());
            if (GXScrollItem* cell = GXScrollItem::create(copy, item->getWidth(), item->getHeight())) {
                items.push_back(cell);
            }
        }
    }
    MCycleScroll* wheel = MCycleScroll::create();
    // Without a wheel the old shelf stays in the layout and remains usable.
    if (!wheel) return;
    wheel->setContentSize(scroll->getContentSize());
    wheel->setPosition(scroll->getPosition());
    wheel->initWithItems(items, scroll->getScrollRect(), nullptr, false, kCycleMaskOpacity, eng::Color3B::GRAY, false,
                         false, true, 0.0f, 0.0f);
    wheel->updateScroll();
    // The swap comes last, since everything before it still reads size, position and items from
    // scroll, which may be released once it is replaced.
    sceneJson->replaceSubNode(category + "ScrollView", wheel, false);
}

void P004::wireItem(GXSprite* item, const std::string& userString) {
    item->setUserString(userString);
    MUtils::dropSeenNewTag(item, MUtils::getLastKey(userString));
    item->saveCurrentProperties();
    item->noClickMoveEffect();
    // atoi reads decimal and drops leading zeros, so "010" becomes tag 10; a name that does not
    // start with a number gives 0. The id with its zeros is still available from the name.
    item->setTag(std::atoi(item->getName().c_str()));
    item->setOnTouchAble([this](eng::Node* node, GXTouchEvent* event) { return onScrollItemTouchAble(node, event); });
    item->setOnTouchEnded([this](eng::Node* node, GXTouchEvent* event) { onScrollItemTouchEnded(node, event); });
    item->setOnClick([this](eng::Node* node, GXTouchEvent* event) { onScrollItemClick(node, event); });
}

GXScrollLayer* P004::getPicker(const std::string& category) const {
    return sceneJson ? sceneJson->getSubScrollLayer(category + "ScrollView") : nullptr;
}

GXSprite* P004::modelSprite(const std::string& name) const {
    return modelLayout ? modelLayout->getSubSprite(name) : nullptr;
}

// ---- buttons ----

GXButton* P004::initButtonByKey(const std::string& name) {
    return buttonFromSceneSprite(name);
}

void P004::initButtons() {
    const float left = visibleRect.getMinX();
    const float right = visibleRect.getMaxX();
    homeButton = initButtonByKey("home");
    if (!homeButton) {
        homeButton = GXButton::create(kHomePicture);
        // The picture starts 60 points left of x = 0, outside a screen whose left edge is there.
        if (homeButton) homeButton->setPosition(-kEdgeOffset, visibleRect.getMaxY() - kEdgeOffset);
    }
    if (homeButton) {
        homeButton->setTag(kTagGoHome);
        homeButton->setClickAniType(2);
        homeButton->setClickSoundName("");  // the click handler plays it
        homeButton->noClickMoveEffect();
        homeButton->setOnClick([this](eng::Node*, GXTouchEvent*) { goBack(); });
        buttonLayer->addChild(homeButton, kButtonLayerZOrder);
        // For this button the saved position is the destination: with the left edge at 0 it is x =
        // 60, and onEnterTransitionDidFinish slides the button there.
        homeButton->setSavedPosition(eng::Vec2(left + kEdgeOffset, homeButton->getPositionY()));
        if (!openedFromShow) addChild(QNToolbar::createBackKey([] { PBase::gotoBackScene(); }));
    }
    nextButton = initButtonByKey("next");
    if (nextButton) {
        nextButton->setUserTag(kTagNext);
        nextButton->setClickAniType(2);
        nextButton->setNormalAniType(2);
        nextButton->setClickSoundName("");
        nextButton->setOnClick([this](eng::Node* node, GXTouchEvent* event) { onNextButtonClick(node, event); });
        buttonLayer->addChild(nextButton, kButtonLayerZOrder);
        // Here the saved position is the hidden start, not the destination. With the right edge at
        // 1024 it is x = 1084, and revealButtons slides the button from there to 964.
        nextButton->setSavedPosition(eng::Vec2(right + kEdgeOffset, nextButton->getPositionY()));
        // Disabled until the reveal. revealButtons also reads this state to tell whether the
        // button has been brought in already.
        nextButton->setEnabled(false, false);
        GXUtils::playParticle(kNextParticle, nextButton, 0, false, true, eng::Vec2::ZERO);
    }
    cameraButton = initButtonByKey("camera");
    if (cameraButton) {
        cameraButton->setTag(kTagCamera);
        cameraButton->setClickAniType(2);
        cameraButton->setClickSoundName("");  // the photo plays its own sound
        cameraButton->setOnClick([this](eng::Node* node, GXTouchEvent* event) { onPopupMenuClick(node, event); });
        buttonLayer->addChild(cameraButton, kButtonLayerZOrder);
        cameraButton->setSavedPosition(eng::Vec2(right + kEdgeOffset, cameraButton->getPositionY()));
        cameraButton->setEnabled(false, false);
    }
}

void P004::goBack() {
    Common::sound.play("Common:button");
    PBase::gotoBackScene();
}

void P004::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    if (Common::sound.hasSound("BGM:dressUp")) Common::sound.playMusic("BGM:dressUp");
    if (homeButton && !openedFromShow) {
        homeButton->runAction(eng::MoveTo::create(kSlideSeconds, homeButton->getSavedPosition()));
    }
    Common::sound.play("DressUp:dressUp_002");
}

// The two categories belong to different groups, so both stay open. init left both names empty, so
// there is nothing to close first.
void P004::startGame() {
    PBase::startGame();
    scheduleOnce([this](float) { revealButtons(); }, kRevealDelay, "P004::reveal");
    openCategoryA = "dress";
    moveScroll(openCategoryA);
    openCategoryB = "prop";
    moveScroll(openCategoryB);
}

// Five seconds in: the camera slides in (not when the show opened the scene, whose next button
// reads "done"), then the next button.
void P004::revealButtons() {
    const float right = visibleRect.getMaxX();
    if (openedFromShow) {
        if (nextButton) nextButton->loadSpriteTexture(kDonePicture, false, true);
    } else if (cameraButton) {
        cameraButton->setEnabled(true, false);
        cameraButton->runAction(
            eng::MoveTo::create(kSlideSeconds, eng::Vec2(right - kCameraOffset, cameraButton->getPositionY())));
    }
    // A button that is already enabled has been revealed, and is left where it is.
    if (!nextButton || nextButton->isEnabled()) return;
    nextButton->setEnabled(true, false);
    // Running actions are stopped before the position is set and the slide begins; the other way
    // round, the new slide would be cancelled too. The move covers 120 points in 0.2 seconds, from
    // 60 outside the edge to 60 inside.
    nextButton->stopAllActions();
    nextButton->setPosition(nextButton->getSavedPosition());
    nextButton->setNormalAniType(2);
    nextButton->runAction(eng::MoveTo::create(kSlideSeconds, eng::Vec2(right - kEdgeOffset, nextButton->getPositionY())));
}

void P004::onSnapshotBefore() {
    PBase::onSnapshotBefore();
    for (GXButton* button : {homeButton, nextButton, cameraButton}) {
        if (button) button->setVisible(false);
    }
}

void P004::onSnapshotAfter() {
    PBase::onSnapshotAfter();
    // All three can be made visible without regard to their earlier state, because before the
    // reveal the next and camera buttons are held back by position and enabled state, not by
    // visibility.
    for (GXButton* button : {homeButton, nextButton, cameraButton}) {
        if (button) button->setVisible(true);
    }
}

void P004::onNextButtonClick(eng::Node*, GXTouchEvent*) {
    if (!nextButton || !nextButton->isEnabled()) return;
    // Disabling comes first, so a second tap during the scene change stops at the check above.
    nextButton->setEnabled(false, false);
    Common::sound.play("Common:button");
    // On the way to the show, neither the look nor the model's game id is written; the other route
    // records both before it leaves.
    if (openedFromShow) {
        Loading::gotoScene(kGameShow, nullptr);
        return;
    }
    if (MModelInfo* model = MUtils::getModelInfo(modelNumber)) model->look = 4;
    MUtils::setModelGameId(modelNumber, kGameDressUp);
    PBase::gotoBackScene();
}

// With a threshold of 4, the fifth call plays the line and restarts the count. If the line is
// still playing then, the count goes on growing and the first call after it ends plays it again.
void P004::checkTouchTimes() {
    ++s_touchCounter;
    if (s_touchCounter > kVoiceThreshold && !Common::sound.isPlaying("DressUp:dressUp_003")) {
        Common::sound.play("DressUp:dressUp_003");
        s_touchCounter = 0;
    }
}

// ---- the category buttons and their pickers ----

bool P004::onButtonItemTouchAble(eng::Node* node, GXTouchEvent* event) {
    auto* button = dynamic_cast<GXSprite*>(node);
    if (!button || !event || !event->touch || !button->isEnabled()) return false;
    // The node's position is given in its parent's space, so the touch is converted to that space
    // before the distance is measured.
    const eng::Vec2 at = node->getParent()->convertToNodeSpace(event->touch->getLocation());
    // Either test is enough: the 35-point circle accepts transparent spots near the centre, and
    // the pixel test accepts painted parts further out.
    const bool hit = at.distance(node->getPosition()) <= kButtonHitRadius || MUtils::isTouchInPixel(button, event->touch);
    // canClick is asked only after a hit, so touches that miss the picture never reach the 500 ms
    // limit kept under the button's name.
    if (!hit || !GXUtils::canClick(node->getName(), kButtonIntervalMs)) return false;
    // Computed from the saved scale, not the current one, so repeated presses give 1.05 times each
    // time and do not add up.
    node->setScale(button->getSavedScale() * kPressedScale);
    return true;
}

void P004::onButtonItemTouchEnded(eng::Node* node, GXTouchEvent*) {
    if (auto* button = dynamic_cast<GXSprite*>(node)) node->setScale(button->getSavedScale());
}

void P004::onButtonItemClick(eng::Node* node, GXTouchEvent*) {
    if (!node) return;
    Common::sound.play("Common:choose_022");
    const std::string category = node->getName();
    // Points at the name of the group's open category, so one piece of code serves both groups. A
    // name in neither group plays the sound and changes nothing else.
    std::string* open = inGroup(kGroupA, category) ? &openCategoryA
                        : inGroup(kGroupB, category) ? &openCategoryB
                                                     : nullptr;
    if (!open) return;
    // Closing must come before the assignment, because closeCategory receives this very string by
    // reference. Tapping the category that is already open closes it and slides it in afresh.
    if (!open->empty()) closeCategory(*open);
    *open = category;
    moveScroll(category);
}

void P004::closeCategory(const std::string& category) {
    if (eng::Node* layer = sceneJson->getSubNode(category + "Layer")) {
        layer->setVisible(false);
        // Stopped before it is moved, or a slide still under way would pull the layer back on the
        // next frame.
        layer->stopAllActions();
        layer->setPositionX(-layer->getContentSize().width);
        if (GXScrollLayer* scroll = firstScrollChild(layer)) {
            scroll->setEnabled(false, false);
            // This also drops the callback at the end of moveScroll's run, which would otherwise
            // enable the strip of a closed category.
            scroll->stopAllActions();
            scroll->setPosition(scroll->getLastPagePosition());
        }
    }
    if (eng::Node* light = sceneJson->getSubNode(category + "light")) light->setVisible(false);
}

// The picker slides in from the left at 1200 points a second, then its strip runs from its last
// page back to its first at the same speed: the player sees what the shelf holds.
void P004::moveScroll(const std::string& category) {
    if (eng::Node* light = sceneJson->getSubNode(category + "light")) light->setVisible(true);
    eng::Node* layer = sceneJson->getSubNode(category + "Layer");
    if (!layer) return;
    const float width = layer->getContentSize().width;
    // A layer 300 points wide takes 0.25 seconds. If its strip's last and first pages lie 600
    // points apart, the strip waits those 0.25 seconds, runs for 0.5, and can be touched after
    // 0.75.
    const float slide = width / kPickerSpeed;
    layer->setVisible(true);
    // A slide left from an earlier opening is dropped, so that two moves do not compete for the
    // layer's position.
    layer->stopAllActions();
    layer->setPositionX(-width);
    layer->runAction(eng::MoveTo::create(slide, eng::Vec2(0.0f, layer->getPositionY())));
    GXScrollLayer* scroll = firstScrollChild(layer);
    if (!scroll) return;
    // Items refuse touches while the strip is disabled, so nothing can be picked until the run
    // ends and its callback enables it.
    scroll->setEnabled(false, false);
    scroll->stopAllActions();
    const eng::Vec2 last = scroll->getLastPagePosition();
    const eng::Vec2 first = scroll->getFirstPagePosition();
    scroll->setPosition(last);
    // The callback holds its own reference, so the strip exists when it fires. The strip owns the
    // action and the action owns the reference, a circle that is broken when the run finishes or
    // is stopped.
    eng::RefPtr<GXScrollLayer> keep(scroll);
    auto* run = eng::Sequence::create(eng::DelayTime::create(slide),
                                      eng::MoveTo::create(last.distance(first) / kPickerSpeed, first),
                                      eng::CallFunc::create([keep] { keep->setEnabled(true, false); }));
    run->setTag(GXScrollLayer::kTagScrollAction);
    scroll->runAction(run);
}

// ---- the items ----

bool P004::onScrollItemTouchAble(eng::Node* node, GXTouchEvent* event) {
    auto* item = dynamic_cast<GXSprite*>(node);
    auto* scroll = item ? dynamic_cast<GXScrollLayer*>(item->getParent()) : nullptr;
    if (!scroll || !event || !event->touch) return false;
    // An item scrolled out of the strip's window still exists as a node, so the touch must also
    // lie inside the window. A strip that is paused or still running in takes no taps.
    if (!scroll->isEnabled() || scroll->isScrollPaused() || !scroll->containsTouchLocation(event->touch)) return false;
    const std::string category = MUtils::getLastKey(item->getUserString());
    // Dresses and hair must be hit on a painted pixel; the other categories skip this test, so
    // small or thin items are easier to pick.
    if ((category == "dress" || category == "hair") && !MUtils::isTouchInPixel(item, event->touch)) return false;
    node->setScale(item->getSavedScale() * kPressedScale);
    return true;
}

void P004::onScrollItemTouchEnded(eng::Node* node, GXTouchEvent*) {
    // Back to the scale saved in wireItem, which undoes the enlargement exactly however often the
    // item was pressed.
    if (auto* item = dynamic_cast<GXSprite*>(node)) node->setScale(item->getSavedScale());
}
