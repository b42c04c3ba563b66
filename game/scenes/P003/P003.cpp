// The make-up scene: wiring, buttons, entering, reset, photos, and leaving with the saved face.
#include "game/scenes/P003/P003.h"

#include "engine/actions/Actions.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "game/app/Loading.h"
#include "game/app/PLoader.h"
#include "game/audio/Common.h"
#include "game/framework/layout/GXLayerJson.h"
#include "game/framework/layout/GXLayerJsonPreload.h"
#include "game/framework/nodes/GXButton.h"
#include "game/framework/nodes/GXSprite.h"
#include "game/framework/touch/GXTouchEvent.h"
#include "game/platform/GXUtils.h"
#include "game/scenes/base/MUtils.h"
#include "game/scenes/base/QNToolbar.h"

float g_sideBarWidth = 125.0f;

namespace {

// Built during static initialisation, before any scene exists. It hands the loader the scene's id,
// the function that builds the scene and the one that loads its files ahead.
PLoader s_makeUpLoader(kGameMakeUp, &P003::createSceneNode, &P003::asyncLoadSceneResource);

constexpr const char* kNextParticle = "particles/next.plist";
constexpr const char* kDoneButton = "button/done.png";
constexpr const char* kFromMiniGame = "fromMiniGame";
constexpr float kRevealDelay = 5.0f;
constexpr float kLeaveDelay = 0.1f;
constexpr float kButtonOffset = 60.0f;   // home and next: from the edge
constexpr float kResetOffset = 180.0f;   // reset from the left edge, camera from the right
// Out of 255, so the copy of the blusher in the saved picture has about 71% of full strength.
constexpr uint8_t kSavedBlusherOpacity = 180;

// Sprites of the face layout that initModel() hides at the start. A name the layout lacks is
// skipped there.
const char* const kHiddenModelSprites[] = {"eyeBrow", "eyeBrow_001", "eyeLiner", "eyeShadow",
                                           "mascara", "blusher", "lip_001"};

}  // namespace

// clang-format off
const MakeupTool P003::kTools[kToolCount] = {
    {1, "eye",       "eye",       true,  RenderNone,      {0, 0},    0.0f,  0.0f, ""},
    {2, "eyeLiner",  "eyeLiner",  false, RenderEyeLiner,  {-30, 30}, 0.0f,  1.0f, "MakeUp:makeup_002"},
    {3, "eyeShadow", "eyeShadow", true,  RenderEyeShadow, {-30, 30}, 0.0f,  1.0f, "MakeUp:makeup_002"},
    {4, "eyeBrow",   "eyeBrow",   true,  RenderEyeBrow,   {-30, 30}, 0.0f,  1.0f, "MakeUp:makeup_001"},
    {5, "mascara",   "mascara",   false, RenderMascara,   {-30, 0},  30.0f, 1.0f, "MakeUp:makeup_001"},
    {6, "blusher",   "blusher",   true,  RenderBlusher,   {0, 30},   0.0f,  2.0f, "MakeUp:makeup_002"},
    {7, "lip",       "lip",       false, RenderLip,       {-30, 0},  0.0f,  1.0f, "MakeUp:makeup_001"},
    {8, "comb",      "hair",      false, RenderNone,      {0, 0},    0.0f,  0.0f, ""},
};
// clang-format on

int P003::touchCounter = 0;

// Tool numbers start at 1 and index the table directly, so row order must match the number column:
// 8 reads kTools[7]. An activeTool of 0, as init() sets it, gives nullptr, so callers must check.
const MakeupTool* P003::toolByNumber(int number) {
    return number >= 1 && number <= kToolCount ? &kTools[number - 1] : nullptr;
}

// Compares text, not pointers, and returns nullptr for a name that is no tool's box.
const MakeupTool* P003::toolByBox(const std::string& box) {
    for (const MakeupTool& tool : kTools) {
        if (box == tool.box) return &tool;
    }
    return nullptr;
}

eng::Node* P003::createSceneNode(void* data) { return PBase::createScene<P003>(data); }

// The scene layout and the current girl's face, while the loading screen shows.
void P003::asyncLoadSceneResource() {
    // Both paths must be built exactly as init() and initModel() build them. If one side changes
    // alone, the preload fetches a file the scene does not open.
    GXLayerJsonPreload* preload = GXLayerJsonPreload::getInstance();
    preload->asyncPreload(kLayout, nullptr, nullptr);
    preload->asyncPreload(GXUtils::createFileName(kModelLayoutPrefix, MUtils::getModelID(), 3, ".json"), nullptr, nullptr);
}

// saveMakeup() uses this path both to write the picture and as its texture cache key, and skips
// saving when it is empty.
std::string P003::makeupPicturePath(int number) {
    return MUtils::getTemporaryPicturePath(GXUtils::createFileName("Model", number, 3, "Makeup.png"));
}

// The members are cleared before initSceneJson(), because that call fills modelLayout, drawing and
// touchLayer; clearing them later would lose them. The buttons come last since they are looked up
// in the loaded layout. A missing scene or face layout makes the whole scene fail to build.
bool P003::init() {
    if (!PBase::init()) return false;
    // The mere presence of scene data is the signal; its content is not read here. It decides
    // which buttons slide in, whether there is a back key, and where goOn() leads.
    openedFromShow = sceneData != nullptr;
    homeButton = nextButton = cameraButton = resetButton = nullptr;
    touchLayer = nullptr;
    activeTool = 0;
    modelLayout = nullptr;
    drawing = nullptr;
    attentionNode = nullptr;
    // Asked for once. The face layout, the record and the saved picture all use this number, so
    // they stay with the same girl.
    modelNumber = MUtils::getModelID();
    initSceneJson(kLayout);
    if (!sceneJson || !modelLayout) return false;
    initButtons();
    return true;
}

// Wires the shelf first, then the face. The choices, the thumb panel and the touch layer come
// after initModel(), and are skipped when the face layout could not be created.
void P003::initSceneJson(const char* path) {
    PBase::initSceneJson(path);
    if (!sceneJson) return;
    for (const MakeupTool& tool : kTools) {
        initToolProperties(tool.box, tool.twoState);
        // A brush is found by its box's name plus "Brush", such as "blusherBrush". Rows with
        // RenderNone paint nothing and have no brush of this kind.
        if (tool.render != RenderNone) initBrushProperties(std::string(tool.box) + "Brush");
        // The cotton has no row of its own in the table, so it is wired once, on the comb's turn.
        if (tool.number == kToolComb) initBrushProperties(kCotton);
        if (GXSprite* box = getSceneSprite(tool.box)) {
            box->setOnClick([this](eng::Node* node, GXTouchEvent* event) { onToolClick(node, event); });
        }
    }
    initModel();
    if (!modelLayout) return;
    showModelChoices();
    initThumbLayer();
    initTouchLayer();
}

// Prepares one shelf box; a name missing from the layout is skipped. The click handler is not set
// here but by the caller, initSceneJson().
void P003::initToolProperties(const std::string& name, bool haveTwoState) {
    GXSprite* box = getSceneSprite(name);
    if (!box) return;
    box->noClickMoveEffect();
    box->saveCurrentProperties();
    box->setOnTouchAble([this](eng::Node* node, GXTouchEvent* event) { return onCommonTouchAble(node, event); });
    box->setOnWillMoveTo([](eng::Node*, GXTouchEvent* event) {
        if (event->isDragOut(30, 50, 10)) {
            event->setIsClick(true);  // a drag off the shelf picks the box like a tap
            event->source->endThisTouch(event->touch);
        }
        return false;
    });
    box->setOnTouchEnded([this](eng::Node* node, GXTouchEvent* event) { onCommonTouchEnded(node, event); });
    // Boxes marked two-state in the table, such as the blusher, get the tag and start with their
    // "false" picture. The others, such as the lip, keep the picture from the layout.
    if (haveTwoState) {
        box->setUserString(kTwoState);
        showBoxPicture(box, false);
    }
}

// Unlike a box, a brush gets no click handler: its work is done through touch, move and release.
// Its properties are saved while it still lies where the layout put it.
void P003::initBrushProperties(const std::string& name) {
    GXSprite* brush = getSceneSprite(name);
    if (!brush) return;
    brush->noClickMoveEffect();
    brush->saveCurrentProperties();
    brush->setOnTouchAble([this](eng::Node* node, GXTouchEvent* event) { return onBrushTouchAble(node, event); });
    brush->setOnWillMoveTo([this](eng::Node* node, GXTouchEvent* event) { return onBrushWillMoveTo(node, event); });
    brush->setOnTouchEnded([this](eng::Node* node, GXTouchEvent* event) { onBrushTouchEnded(node, event); });
}

// On failure modelLayout stays null, which init() turns into a failed scene. The face takes the
// place of the "model" node before its properties are saved, so they describe it as placed in the
// scene.
void P003::initModel() {
    const std::string file = GXUtils::createFileName(kModelLayoutPrefix, modelNumber, 3, ".json");
    modelLayout = GXLayerJson::create(file);
    if (!modelLayout) return;
    sceneJson->replaceSubNode("model", modelLayout, true);
    modelLayout->saveCurrentProperties();
    for (const char* name : kHiddenModelSprites) {
        if (GXSprite* sprite = getModelSprite(name)) sprite->setVisible(false);
    }
    // May be null, so every use of drawing in this file checks it first. Adding it as a child ties
    // it to the scene's lifetime.
    drawing = MDrawing::create(modelLayout, SceneMakeup);
    if (drawing) addChild(drawing);
}

// The eye colour and hair style of her record, or her own eyes and hair.
void P003::showModelChoices() {
    // An empty record means no choice was made: the overlay sprite is hidden and the eyes beneath
    // it show. Otherwise the sprite's file name is adapted to the chosen value and loaded.
    const std::string eye = MUtils::getModelInfo(modelNumber, "eye");
    if (GXSprite* eyes = getModelSprite("eye_001")) {
        eyes->setVisible(!eye.empty());
        if (!eye.empty()) eyes->loadSpriteTexture(MUtils::newImageFilePath(eyes->getSpriteFileName(), eye), false, true);
    }
    const std::string hair = MUtils::getModelInfo(modelNumber, "hair");
    GXSprite* style = getModelSprite("styleHair");
    if (style) {
        style->setVisible(!hair.empty());
        if (!hair.empty()) style->loadSpriteTexture(MUtils::newImageFilePath(style->getSpriteFileName(), hair), false, true);
    }
    // Also shown when a style is on record but the layout has no sprite for it, so that she is
    // never left without hair.
    if (GXSprite* own = getModelSprite("modelHair")) own->setVisible(hair.empty() || !style);
}

void P003::initTouchLayer() {
    touchLayer = GXLayer::create();
    if (!touchLayer) return;
    touchLayer->setAnchorPoint(eng::Vec2::ZERO);
    // The layer is a child of the scene layout, so the corner of the visible area has to be
    // converted into that layout's coordinates.
    touchLayer->setPosition(sceneJson->convertToNodeSpace(visibleOrigin));
    touchLayer->setContentSize(visibleSize);
    sceneJson->addChild(touchLayer, 0);
    touchLayer->saveCurrentProperties();
    touchLayer->setUserObject(nullptr);
    touchLayer->setOnTouchAble([this](eng::Node* node, GXTouchEvent* event) { return onLayerTouchAble(node, event); });
    touchLayer->setOnWillMoveTo([this](eng::Node* node, GXTouchEvent* event) { return onLayerWillMoveTo(node, event); });
    touchLayer->setOnTouchEnded([this](eng::Node* node, GXTouchEvent* event) { onLayerTouchEnded(node, event); });
}

GXButton* P003::initButtonByKey(const std::string& name) { return buttonFromSceneSprite(name); }

// The saved position has two meanings here. For home and reset it is the resting place they slide
// to; for next and camera it is the starting place beyond the right edge. With the edge at 1000,
// next waits at 1060 and later slides to 940, while camera goes from 1060 to 820.
void P003::initButtons() {
    const float left = visibleRect.getMinX();
    const float right = visibleRect.getMaxX();
    homeButton = initButtonByKey("home");
    // Without a home sprite in the layout a button is made from the picture and placed at x -60,
    // from where it can slide in.
    if (!homeButton) {
        homeButton = GXButton::create("button/home.png");
        if (homeButton) homeButton->setPosition(-kButtonOffset, visibleRect.getMaxY() - kButtonOffset);
    }
    if (homeButton) {
        homeButton->setTag(kTagGoHome);
        homeButton->setClickAniType(2);
        homeButton->noClickMoveEffect();
        // Unlike the next button, this handler does not call saveMakeup() before going back.
        homeButton->setOnClick([](eng::Node*, GXTouchEvent*) {
            Common::sound.play("Common:button");
            PBase::gotoBackScene();
        });
        homeButton->setSavedPosition(eng::Vec2(left + kButtonOffset, homeButton->getPositionY()));
        buttonLayer->addChild(homeButton, kButtonLayerZOrder);
    }
    if (!openedFromShow) addChild(QNToolbar::createBackKey([] { PBase::gotoBackScene(); }));

    nextButton = initButtonByKey("next");
    if (nextButton) {
        nextButton->setUserTag(1);
        nextButton->setClickAniType(2);
        nextButton->setNormalAniType(2);
        nextButton->setSavedPosition(eng::Vec2(right + kButtonOffset, nextButton->getPositionY()));
        // Stays disabled until revealButtons(), which also uses this state to tell whether the
        // button has already been brought in.
        nextButton->setEnabled(false, false);
        GXUtils::playParticle(kNextParticle, nextButton, 0, false, false, eng::Vec2::ZERO);
        nextButton->setOnClick([this](eng::Node* node, GXTouchEvent* event) { onNextButtonClick(node, event); });
        buttonLayer->addChild(nextButton, kButtonLayerZOrder);
    }
    cameraButton = initButtonByKey("camera");
    if (cameraButton) {
        cameraButton->setTag(kTagCamera);
        cameraButton->setClickAniType(2);
        cameraButton->setSavedPosition(eng::Vec2(right + kButtonOffset, cameraButton->getPositionY()));
        cameraButton->setEnabled(false, false);
        cameraButton->setOnClick([this](eng::Node* node, GXTouchEvent* event) { onPopupMenuClick(node, event); });
        buttonLayer->addChild(cameraButton, kButtonLayerZOrder);
    }
    resetButton = initButtonByKey("reset");
    if (resetButton) {
        resetButton->setTag(kTagReset);
        resetButton->setClickAniType(2);
        resetButton->noClickMoveEffect();
        resetButton->setSavedPosition(eng::Vec2(left + kResetOffset, resetButton->getPositionY()));
        resetButton->setOnClick([this](eng::Node* node, GXTouchEvent* event) { onPopupMenuClick(node, event); });
        buttonLayer->addChild(resetButton, kButtonLayerZOrder);
    }
}

void P003::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    if (Common::sound.hasSound("BGM:makeUp")) Common::sound.playMusic("BGM:makeUp");
    // When opened from the show, home and reset are not slid in, just as init leaves out the back
    // key; the next button, with its "done" picture, leads back.
    if (!openedFromShow) {
        for (GXButton* button : {homeButton, resetButton}) {
            if (button) button->runAction(eng::MoveTo::create(kSlideSeconds, button->getSavedPosition()));
        }
    }
    Common::sound.play("MakeUp:makeup_005");
}

void P003::startGame() {
    PBase::startGame();
    GXSprite* lip = getSceneSprite("lip");
    if (lip && lip->isEnabled()) {
        MUtils::runActionBreathing(lip, 1.1f);
        GXUtils::playParticle(kAttention, lip, 0, false, false, eng::Vec2::ZERO);
        // Remembers which node carries the breathing and the particle. A disabled or missing lip
        // box gets no hint.
        attentionNode = lip;
    }
    scheduleOnce([this](float) { revealButtons(); }, kRevealDelay, "P003::reveal");
}

void P003::revealButtons() {
    const float right = visibleRect.getMaxX();
    // Opened from the show, the next button takes the "done" picture and the camera stays disabled
    // beyond the edge.
    if (openedFromShow) {
        if (nextButton) nextButton->loadSpriteTexture(kDoneButton, false, true);
    } else if (cameraButton) {
        cameraButton->setEnabled(true, false);
        cameraButton->runAction(
            eng::MoveTo::create(kSlideSeconds, eng::Vec2(right - kResetOffset, cameraButton->getPositionY())));
    }
    // A further call while the button is enabled stops here, so it does not jump back to the edge
    // and slide in again.
    if (!nextButton || nextButton->isEnabled()) return;
    nextButton->setEnabled(true, false);
    nextButton->stopAllActions();
    nextButton->setPosition(nextButton->getSavedPosition());
    nextButton->setNormalAniType(2);
    nextButton->runAction(eng::MoveTo::create(kSlideSeconds, eng::Vec2(right - kButtonOffset, nextButton->getPositionY())));
}

// The record is cleared along with the sprites; otherwise showModelChoices() would bring the old
// eyes and hair back on the next visit.
void P003::resetGame() {
    MUtils::setModelInfo(modelNumber, "eye", "");
    MUtils::setModelInfo(modelNumber, "hair", "");
    if (GXSprite* eyes = getModelSprite("eye_001")) eyes->setVisible(false);
    if (GXSprite* style = getModelSprite("styleHair")) style->setVisible(false);
    if (GXSprite* own = getModelSprite("modelHair")) own->setVisible(true);
    if (drawing) drawing->resetMakeup();
}

void P003::setButtonsVisible(bool visible) {
    for (GXButton* button : {homeButton, nextButton, cameraButton, resetButton}) {
        if (button) button->setVisible(visible);
    }
}

// The panel and the brushes in hand stay out of the photo, and so do the buttons.
std::vector<GXBase*> P003::keptOutOfPhotos() const {
    // With no tool active the lookup gives nullptr and no brush is added; the panel and the cotton
    // are still considered.
    const MakeupTool* tool = toolByNumber(activeTool);
    std::vector<GXBase*> kept;
    for (eng::Node* node : {getThumbLayer(), static_cast<eng::Node*>(tool ? brushOf(*tool) : nullptr),
                            static_cast<eng::Node*>(cottonBrush())}) {
        if (GXBase* base = GXBase::convertToGXBase(node)) kept.push_back(base);
    }
    return kept;
}

void P003::onSnapshotBefore() {
    PBase::onSnapshotBefore();
    setButtonsVisible(false);
    for (GXBase* base : keptOutOfPhotos()) {
        // The state must be saved before hiding, or the restore after the photo would bring back
        // "hidden".
        base->saveCurrentVisible();
        base->nodeInstance()->setVisible(false);
    }
}

void P003::onSnapshotAfter() {
    PBase::onSnapshotAfter();
    setButtonsVisible(true);
    // The list is worked out afresh, not kept from before the photo. The active tool must
    // therefore not change in between, or the brush hidden earlier would not be the one restored.
    for (GXBase* base : keptOutOfPhotos()) base->restoreSavedVisible();
}

// The face, without hair and portrait frame, at 0.6 of its size; the blusher a little lighter
// than on screen. Written through a temporary file, so a picture that is there is whole.
void P003::saveMakeup() {
    if (!modelLayout) return;
    eng::Director::getInstance()->purgeCachedData();
    GXSprite* own = getModelSprite("modelHair");
    GXSprite* style = getModelSprite("styleHair");
    GXSprite* frame = getModelSprite("halfLength");
    // Normally just one of the two hair sprites shows, so each state is remembered and put back.
    // The frame is simply shown again at the end.
    const bool ownVisible = own && own->isVisible();
    const bool styleVisible = style && style->isVisible();
    modelLayout->setScale(kSavedFaceScale);
    for (GXSprite* sprite : {frame, own, style}) {
        if (sprite) sprite->setVisible(false);
    }
    eng::RenderTexture* blusher = drawing ? drawing->getRender(RenderBlusher) : nullptr;
    GXSprite* lighter = nullptr;
    if (blusher && blusher->getParent()) {
        if (eng::Texture2D* picture = GXUtils::captureScreenFromRender(blusher)) {
            lighter = GXSprite::createWithTexture(picture);
        }
        if (lighter) {
            // A render texture's colours are already multiplied by their alpha. The blend mode
            // must match that, and the opacity must scale the colours too, or the faded blusher
            // would come out too bright.
            lighter->setBlendFunc(eng::BlendFunc::ALPHA_PREMULTIPLIED);
            lighter->setOpacityModifyRGB(true);
            lighter->setOpacity(kSavedBlusherOpacity);
            lighter->setPosition(blusher->getPosition());
            // Same parent, position and z-order as the real layer, so the copy sits at the same
            // depth in the face while the real one is hidden.
            blusher->getParent()->addChild(lighter, blusher->getLocalZOrder());
        }
        blusher->setVisible(false);
    }
    eng::Node* faceRect = modelLayout->getSubNode("faceRect");
    if (faceRect) {
        // Only the size is taken from the box. At scale 0.6 a rectangle at (200, 300) of 400 by
        // 500 gives an area at (120, 180) of 240 by 300.
        const eng::Rect box = faceRect->getBoundingBox();
        // The face rectangle as the scaled layout shows it: the picture is just the face.
        const eng::Rect area(faceRect->getPosition() * kSavedFaceScale, box.size * kSavedFaceScale);
        const std::string path = makeupPicturePath(modelNumber);
        // Each step runs only if the one before succeeded: no path means no capture, and no
        // capture means nothing is written.
        if (!path.empty() && GXUtils::captureScreen(modelLayout, area, false) &&
            GXUtils::saveLastScreenShot(path, false, true)) {
            // The cache may still hold the earlier face under this path. Dropping it makes the
            // next load read the new file.
            eng::TextureCache::getInstance()->removeTextureForKey(path);
        }
    }
    // From here everything changed for the capture is undone, as the scene stays on screen until
    // goOn(). An early return added above would leave the face shrunk and without hair.
    if (lighter) lighter->removeFromParentAndCleanup(true);
    if (blusher) blusher->setVisible(true);
    if (own) own->setVisible(ownVisible);
    if (style) style->setVisible(styleVisible);
    if (frame) frame->setVisible(true);
    modelLayout->setScale(1.0f);
}

// The tools and the panel are sent away before the face is captured. Disabling the button first
// makes a second tap return at the check, so the face is saved and the exit scheduled once.
void P003::onNextButtonClick(eng::Node*, GXTouchEvent*) {
    if (!nextButton || !nextButton->isEnabled()) return;
    nextButton->setEnabled(false, false);
    Common::sound.play("Common:button");
    restoreTool();
    slideThumbLayer(false);
    saveMakeup();
    setEnabled(false, false);
    // Leaving is scheduled rather than done here, so the scene is not replaced from inside its own
    // button's click handler.
    scheduleOnce([this](float) { goOn(); }, kLeaveDelay, "P003::leave");
}

void P003::goOn() {
    if (openedFromShow) {
        Loading::gotoScene(kGameShow, nullptr);
        return;
    }
    // Reached only in the normal flow: a visit from the show returns above and leaves these fields
    // of the record alone. A girl without a record is skipped.
    if (MModelInfo* info = MUtils::getModelInfo(modelNumber)) {
        info->look = 3;
        info->hintShown = 1;
    }
    if (g_isFreeMode) {
        // The cast only satisfies the parameter type. The text is a constant, so the receiver must
        // not write to it; it stays valid after this scene is gone.
        Loading::gotoScene(kGameFreeMode, const_cast<char*>(kFromMiniGame));
    } else {
        Loading::gotoScene(kGameDressUp, nullptr);
    }
}

// The counter is static, so touches add up across visits to the scene. If the line is still
// playing, the count is kept, and the first touch after it ends plays it again.
void P003::checkTouchTimes() {
    ++touchCounter;
    if (touchCounter > kVoiceThreshold && !Common::sound.isPlaying("MakeUp:makeup_006")) {
        Common::sound.play("MakeUp:makeup_006");
        touchCounter = 0;
    }
}

// Skips the sound while it is still playing, so repeated calls do not stack it; once it has ended,
// it can play again.
void P003::playOnce(const char* key) const {
    if (!Common::sound.isPlaying(key)) Common::sound.play(key);
}

// ---- lookups ----

GXSprite* P003::getSceneSprite(const std::string& name) const {
    // Gives nullptr before the layout is loaded, so callers check the result before using it.
    return sceneJson ? sceneJson->getSubSprite(name) : nullptr;
}

GXSprite* P003::getModelSprite(const std::string& name) const {
    return modelLayout ? modelLayout->getSubSprite(name) : nullptr;
}
