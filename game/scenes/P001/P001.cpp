/*
 * Builds the spa scene, moves its buttons on and off screen, and leads on to the next scene. init
 * reads the entry data and the model number, then loads the layout, which finds the tool sprites,
 * dresses them for the model, parks them, puts her portrait in place and connects the touch
 * handlers; the buttons come last. Everything starts disabled until startGame opens the shelf and
 * starts the timer that reveals the buttons. The four done flags, set as the strokes finish, can
 * bring the next button out earlier. Photos hide the buttons and the active tool for the length of
 * the shot.
 */
#include "game/scenes/P001/P001.h"

#include "engine/actions/Actions.h"
#include "game/app/Loading.h"
#include "game/app/PLoader.h"
#include "game/audio/Common.h"
#include "game/framework/layout/GXLayerJson.h"
#include "game/framework/layout/GXLayerJsonPreload.h"
#include "game/framework/nodes/GXButton.h"
#include "game/framework/nodes/GXSprite.h"
#include "game/platform/GXUtils.h"
#include "game/scenes/base/MUtils.h"
#include "game/scenes/base/QNToolbar.h"

namespace {

PLoader s_spaLoader(kGameSpa, &P001::createSceneNode, &P001::asyncLoadSceneResource);

constexpr const char* kFromMiniGame = "fromMiniGame";
constexpr const char* kSoapSparkles = "particles/p001_005.plist";
constexpr const char* kNextSparkles = "particles/next.plist";
constexpr float kButtonMargin = 60.0f;   // the buttons' distance from the screen edges
constexpr float kCameraInset = 180.0f;   // the camera beside the next button
constexpr float kSlideSeconds = 0.2f;
constexpr float kSoapBreathing = 1.1f;

// The shelf items, the items that slide up, the dragged tools and the shower, as the layout names them.
constexpr const char* kToolNames[] = {
    "soap_001",  "soap_002",       "soapTool",  "showerNozzle001", "towel_001",   "towel_002",
    "cuke_002",  "cuke_001",       "plate_001", "plate_002",       "maskBox_001", "maskBox_002",
    "maskBrush", "creamBox_001",   "creamBox_002", "creamBrush",
};
// Each model has her own cucumber, mask and cream pictures.
constexpr const char* kPerModel[] = {"cuke_001",     "cuke_002",     "maskBox_001", "maskBox_002",
                                     "maskBrush",    "creamBox_001", "creamBox_002", "creamBrush"};

}  // namespace

// init leaves this alone, so the count carries over when the scene is left and opened again.
int32_t P001::touchCounter = 0;

eng::Node* P001::createSceneNode(void* data) { return PBase::createScene<P001>(data); }

// Preloads the same layout that init opens. If the two named different files, the preload would be
// wasted.
void P001::asyncLoadSceneResource() { GXLayerJsonPreload::getInstance()->asyncPreload(kLayout, nullptr, nullptr); }

// The order matters: modelNumber must be set before initSceneJson, because the reskinning and the
// portrait both read it, and openedFromShow before initButtons. Non-null scene data is what marks
// an entry from the show. When the layout can't be loaded init fails before a button is made.
bool P001::init() {
    if (!PBase::init()) return false;
    openedFromShow = sceneData != nullptr;
    soapDone = cucumberDone = maskDone = creamDone = false;
    creamStrokes = 0;
    activeTool = SpaTool::None;
    modelNumber = MUtils::getModelID();
    initSceneJson(kLayout);
    if (!sceneJson) return false;
    initButtons();
    return true;
}

// ---- the layouts ----

void P001::initSceneJson(const char* path) {
    // The base call has to fill sceneJson first. After it, findNodes stores the pointers and the
    // laid-out properties that the later steps use; placeTools then overwrites some of the saved
    // positions, so running it before findNodes would lose them. wireTouches comes last because it
    // copies the pointers into its table.
    PBase::initSceneJson(path);
    if (!sceneJson) return;
    findNodes();
    reskinForModel();
    placeTools();
    initShower();
    initModel();
    wireTouches();
}

GXSprite* P001::getToolSprite(const std::string& name) const {
    return sceneJson ? sceneJson->getSubSprite(name) : nullptr;
}

void P001::findNodes() {
    // Runs parallel to kToolNames: entry 4 is towel_001 in both. The assertion below compares the
    // lengths, not the order, so swapping two entries in one list compiles and quietly puts the
    // wrong sprite in a field.
    GXSprite** slots[] = {&soap_001,  &soap_002,  &soapTool,     &showerNozzle001, &towel_001,    &towel_002,
                          &cuke_002,  &cuke_001,  &plate_001,    &plate_002,       &maskBox_001,  &maskBox_002,
                          &maskBrush, &creamBox_001, &creamBox_002, &creamBrush};
    static_assert(sizeof(slots) / sizeof(slots[0]) == sizeof(kToolNames) / sizeof(kToolNames[0]));
    for (size_t i = 0; i < sizeof(kToolNames) / sizeof(kToolNames[0]); ++i) {
        GXSprite* sprite = getToolSprite(kToolNames[i]);
        *slots[i] = sprite;
        // A name absent from the layout leaves its field null, which is why later code tests the
        // tools before use.
        if (!sprite) continue;
        sprite->noClickMoveEffect();
        // These saved values are the home that a dragged tool returns to.
        sprite->saveCurrentProperties();
    }
}

void P001::reskinForModel() {
    const std::string number = GXUtils::stringAddInt("", modelNumber, 3);
    // Soap, shower, towels and plates are not in this list and keep the layout's pictures for
    // every model.
    for (const char* name : kPerModel) {
        GXSprite* sprite = getToolSprite(name);
        if (sprite) sprite->loadSpriteTexture(MUtils::newImageFilePath(sprite->getSpriteFileName(), number), false, true);
    }
}

// The items that slide up and the tools beside them rest at y 150 once brought out; every tool
// waits disabled until the scene has started.
void P001::placeTools() {
    // Changes where the node will go, not where it is: one laid out at (400, -150) stays there,
    // but its saved position becomes (400, 150). Dragged tools fly back to that saved spot.
    // cuke_002 is not listed and keeps its laid-out place as home.
    for (GXSprite* node : {soap_002, towel_002, plate_002, maskBox_002, creamBox_002, soapTool, maskBrush, creamBrush}) {
        if (node) node->setSavedPosition(eng::Vec2(node->getPositionX(), kRestY));
    }
    for (GXSprite* box : {soap_002, maskBox_002, creamBox_002}) {
        if (box) box->setClickAble(true);
    }
    for (const char* name : kToolNames) {
        if (GXSprite* sprite = getToolSprite(name)) sprite->setEnabled(false, false);
    }
}

// showerNozzle002 is the spraying picture, shown in place of the nozzle during a drag. It follows
// the nozzle at no offset and hangs on it as its user object, where the drag code finds it. Other
// tools get a temporary clone in that slot; this one stays for the life of the scene.
void P001::initShower() {
    GXSprite* spraying = getToolSprite("showerNozzle002");
    if (!spraying || !showerNozzle001) return;
    spraying->setVisible(false);
    spraying->setLocalZOrder(1000);
    spraying->followNode(showerNozzle001, eng::Vec2::ZERO, false, false);
    showerNozzle001->setUserObject(spraying);
}

// Swaps the layout's "model" node for the current model's portrait. Without a portrait file
// modelLayout and drawing both stay null, modelSprite returns null, and the strokes have no face
// to work on.
void P001::initModel() {
    modelLayout = GXLayerJson::create(GXUtils::createFileName(kModelLayoutPrefix, modelNumber, 3, ".json"));
    if (!modelLayout) return;
    modelLayout->setIgnoreAnchorPointForPosition(false);
    modelLayout->setAnchorPoint(eng::Vec2::ANCHOR_MIDDLE);
    sceneJson->replaceSubNode("model", modelLayout, true);
    // Saved after the swap, so that the placement the swap gives is part of what is saved.
    modelLayout->saveCurrentProperties();
    drawing = MDrawing::create(modelLayout, SceneSpa);
    if (drawing) addChild(drawing);
}

GXSprite* P001::modelSprite(const char* name) const { return modelLayout ? modelLayout->getSubSprite(name) : nullptr; }

void P001::wireTouches() {
    // Both helpers turn a member function into a callback holding a raw pointer to the scene, so a
    // wired node must not outlive it.
    auto bindAble = [this](bool (P001::*handler)(eng::Node*, Event*)) {
        return [this, handler](eng::Node* n, Event* e) { return (this->*handler)(n, e); };
    };
    auto bind = [this](void (P001::*handler)(eng::Node*, Event*)) {
        return [this, handler](eng::Node* n, Event* e) { (this->*handler)(n, e); };
    };
    struct Wiring {
        GXSprite* node;
        bool (P001::*touchAble)(eng::Node*, Event*);
        bool (P001::*willMoveTo)(eng::Node*, Event*);  // null: a drag counts as a click
        void (P001::*touchEnded)(eng::Node*, Event*);
        void (P001::*click)(eng::Node*, Event*);
    };
    const Wiring wiring[] = {
        {soap_001, &P001::onSoapOriginTouchAble, nullptr, nullptr, &P001::onSoapOriginClick},
        {soap_002, &P001::onSoapMoveInTouchAble, nullptr, &P001::onSoapMoveInTouchEnded, nullptr},
        {soapTool, &P001::onSoapToolTouchAble, &P001::onSoapToolWillMoveTo, &P001::onSoapToolTouchEnded, nullptr},
        {showerNozzle001, &P001::onShowerTouchAble, &P001::onShowerWillMoveTo, &P001::onShowerTouchEnded, nullptr},
        {towel_001, &P001::onTowelOriginTouchAble, nullptr, nullptr, &P001::onTowelOriginClick},
        {towel_002, &P001::onTowelMoveInTouchAble, &P001::onTowelMoveInWillMoveTo, &P001::onTowelMoveInTouchEnded,
         nullptr},
        {cuke_002, &P001::onCukeTouchAble, &P001::onCukeWillMoveTo, &P001::onCukeTouchEnded, nullptr},
        {plate_001, &P001::onPlateOriginTouchAble, nullptr, nullptr, &P001::onPlateOriginClick},
        {maskBox_001, &P001::onMaskOriginTouchAble, nullptr, nullptr, &P001::onMaskOriginClick},
        {maskBox_002, &P001::onMaskMoveInTouchAble, nullptr, &P001::onMaskMoveInTouchEnded, nullptr},
        {maskBrush, &P001::onMaskToolTouchAble, &P001::onMaskToolWillMoveTo, &P001::onMaskToolTouchEnded, nullptr},
        {creamBox_001, &P001::onCreamOriginTouchAble, nullptr, nullptr, &P001::onCreamOriginClick},
        {creamBox_002, &P001::onCreamMoveInTouchAble, nullptr, &P001::onCreamMoveInTouchEnded, nullptr},
        {creamBrush, &P001::onCreamToolTouchAble, &P001::onCreamToolWillMoveTo, &P001::onCreamToolTouchEnded,
         nullptr},
    };
    for (const Wiring& w : wiring) {
        if (!w.node) continue;
        w.node->setOnTouchAble(bindAble(w.touchAble));
        // Rows with a click handler share onOriginWillMoveTo and leave willMoveTo null. The soap,
        // mask and cream boxes that slide up have neither, so they get no move handler here.
        if (w.click) {
            w.node->setOnClick(bind(w.click));
            w.node->setOnWillMoveTo(bindAble(&P001::onOriginWillMoveTo));
        }
        if (w.willMoveTo) w.node->setOnWillMoveTo(bindAble(w.willMoveTo));
        if (w.touchEnded) w.node->setOnTouchEnded(bind(w.touchEnded));
    }
}

// ---- buttons ----

GXButton* P001::initButtonByKey(const std::string& name) { return buttonFromSceneSprite(name); }

// Takes the layout's sprite if there is one, else the fallback picture, else returns null, so
// callers test the result. A fallback button starts 60 left of x 0 and 60 below the top edge: with
// the top at 640 it stands at (-60, 580).
GXButton* P001::addButton(const char* name, const char* fallbackPicture) {
    GXButton* button = initButtonByKey(name);
    if (!button && fallbackPicture) {
        button = GXButton::create(fallbackPicture);
        if (button) button->setPosition(-kButtonMargin, visibleRect.getMaxY() - kButtonMargin);
    }
    if (!button) return nullptr;
    button->setClickAniType(2);
    button->setClickSoundName("");  // the click handlers play their own sound
    buttonLayer->addChild(button, kButtonLayerZOrder);
    return button;
}

void P001::initButtons() {
    const float left = visibleRect.getMinX();
    const float right = visibleRect.getMaxX();
    homeButton = addButton("home", "button/home.png");
    if (homeButton) {
        homeButton->setTag(kTagGoHome);
        homeButton->noClickMoveEffect();
        // Here the saved position is the target on screen; for the next and camera buttons below
        // it is the parking place beyond the right edge.
        homeButton->setSavedPosition(eng::Vec2(left + kButtonMargin, homeButton->getPositionY()));
        homeButton->setOnClick([](eng::Node*, GXTouchEvent*) {
            Common::sound.play("Common:button");
            PBase::gotoBackScene();
        });
    }
    if (!openedFromShow) addChild(QNToolbar::createBackKey([] { PBase::gotoBackScene(); }));

    nextButton = addButton("next", nullptr);
    if (nextButton) {
        nextButton->setUserTag(1);
        nextButton->setNormalAniType(2);
        // With the right edge at 960 the parking place is x 1020, and the reveal slides the button
        // to 900. The y stays as laid out.
        nextButton->setSavedPosition(eng::Vec2(right + kButtonMargin, nextButton->getPositionY()));
        nextButton->setEnabled(false, false);
        GXUtils::playParticle(kNextSparkles, nextButton, 0, false, true, eng::Vec2::ZERO);
        nextButton->setOnClick([this](eng::Node*, GXTouchEvent*) { onNextButtonClick(); });
    }

    cameraButton = addButton("camera", nullptr);
    if (cameraButton) {
        cameraButton->setTag(kTagCamera);
        cameraButton->setSavedPosition(eng::Vec2(right + kButtonMargin, cameraButton->getPositionY()));
        cameraButton->setEnabled(false, false);
        cameraButton->setOnClick([this](eng::Node*, GXTouchEvent*) {
            if (GXUtils::canClick("camera", kPhotoIntervalMs)) showSnapshot(nullptr);
        });
    }
}

// Runs once, five seconds after startGame, whether or not the treatments are finished. From the
// show there is no camera, and the next button takes the "done" picture.
void P001::revealButtons() {
    if (openedFromShow) {
        if (nextButton) nextButton->loadSpriteTexture(kDonePicture, false, true);
    } else if (cameraButton) {
        cameraButton->setEnabled(true, false);
        cameraButton->runAction(eng::MoveTo::create(
            kSlideSeconds, eng::Vec2(visibleRect.getMaxX() - kCameraInset, cameraButton->getPositionY())));
    }
    revealNextButton();
}

void P001::revealNextButton() {
    // Enabled doubles as "already revealed": the timer and checkAllDone can both get here, and the
    // second call must not restart the slide.
    if (!nextButton || nextButton->isEnabled()) return;
    nextButton->setEnabled(true, false);
    // This drops every action on the button, so the normal animation is set again once the button
    // has been put at its parking place.
    nextButton->stopAllActions();
    nextButton->setPosition(nextButton->getSavedPosition());
    nextButton->setNormalAniType(2);
    nextButton->runAction(eng::MoveTo::create(
        kSlideSeconds, eng::Vec2(visibleRect.getMaxX() - kButtonMargin, nextButton->getPositionY())));
}

void P001::checkAllDone() {
    // The treatments may be finished in any order, since each one sets its own flag and then calls
    // this.
    if (soapDone && cucumberDone && maskDone && creamDone) revealNextButton();
}

void P001::onNextButtonClick() {
    if (!nextButton || !nextButton->isEnabled()) return;
    // Disabled at once, so a second tap during the scene change stops at the test above.
    nextButton->setEnabled(false, false);
    restoreTool();
    Common::sound.play("Common:button");
    // The show gets its scene back before the model's record is touched; the other two exits
    // update it first.
    if (openedFromShow) {
        Loading::gotoScene(kGameShow, nullptr);
        return;
    }
    if (MModelInfo* model = MUtils::getModelInfo(modelNumber)) {
        model->look = 3;
        model->hintShown = 1;
    }
    if (g_isFreeMode) {
        // The cast is there because the scene data is passed as a plain pointer. It points to a
        // string literal, which stays valid across the scene change but must not be written to.
        Loading::gotoScene(kGameFreeMode, const_cast<char*>(kFromMiniGame));
    } else {
        Loading::gotoScene(kGameDressUp, nullptr);
    }
}

// ---- entering ----

void P001::onEnterTransitionDidFinish() {
    PBase::onEnterTransitionDidFinish();
    if (Common::sound.hasSound("BGM:spa")) Common::sound.playMusic("BGM:spa");
    // From the show the home button is not slid in and stays where it was placed.
    if (homeButton && !openedFromShow) {
        homeButton->runAction(eng::MoveTo::create(kSlideSeconds, homeButton->getSavedPosition()));
    }
    Common::sound.play("Spa:spa_008");
}

void P001::startGame() {
    PBase::startGame();
    if (soap_001) {
        MUtils::runActionBreathing(soap_001, kSoapBreathing);
        soap_001->setEnabled(true, false);
        GXUtils::playParticle(kSoapSparkles, soap_001, 0, false, true, eng::Vec2::ZERO);
    }
    // Just the shelf items and the shower become touchable. The items that slide up and the
    // dragged tools stay disabled until they are brought out.
    for (GXSprite* node : {showerNozzle001, towel_001, plate_001, maskBox_001, creamBox_001}) {
        if (node) node->setEnabled(true, false);
    }
    scheduleOnce([this](float) { revealButtons(); }, kRevealDelay, "P001::reveal");
}

// ---- photos ----

void P001::onSnapshotBefore() {
    PBase::onSnapshotBefore();
    for (GXButton* button : {homeButton, nextButton, cameraButton}) {
        if (button) button->setVisible(false);
    }
    // The old visibility is saved first because a tool may be hidden already, and it must not
    // appear after the photo. onSnapshotAfter asks for the list again, so activeTool has to stay
    // the same between the two calls.
    for (GXSprite* node : snapshotHidden()) {
        node->saveCurrentVisible();
        node->setVisible(false);
    }
}

void P001::onSnapshotAfter() {
    PBase::onSnapshotAfter();
    for (GXButton* button : {homeButton, nextButton, cameraButton}) {
        if (button) button->setVisible(true);
    }
    for (GXSprite* node : snapshotHidden()) node->restoreSavedVisible();
}

// Returns no null entries, so both callers use the nodes untested. For the cucumber it gives the
// parent of cuke_002, since hiding a parent hides its children too; slices on the eyes belong to
// the portrait and stay in the picture. Soap, mask and cream give the dragged tool and its box.
std::vector<GXSprite*> P001::snapshotHidden() const {
    std::vector<GXSprite*> hidden;
    switch (activeTool) {
        case SpaTool::None:
            break;
        case SpaTool::Cucumber:
            if (auto* holder = cuke_002 ? dynamic_cast<GXSprite*>(cuke_002->getParent()) : nullptr) {
                hidden.push_back(holder);
            }
            break;
        case SpaTool::Towel:
            if (towel_002) hidden.push_back(towel_002);
            break;
        default: {
            const ToolNodes tool = nodesOf(activeTool);
            for (GXSprite* node : {tool.working, tool.moveIn}) {
                if (node) hidden.push_back(node);
            }
        }
    }
    return hidden;
}
