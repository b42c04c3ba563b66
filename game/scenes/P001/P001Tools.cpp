// Bringing tools out of the shelf and putting them away, the touch-begin tests and the refusals.

#include "engine/actions/Actions.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "game/audio/Common.h"
#include "game/framework/layout/GXLayerJson.h"
#include "game/framework/nodes/GXSprite.h"
#include "game/framework/touch/GXTouchEvent.h"
#include "game/scenes/P001/P001.h"
#include "game/scenes/base/MUtils.h"

namespace {

constexpr float kSlideSeconds = 0.2f;
constexpr float kOriginHideDelay = 0.4f;
constexpr float kHopInterval = 5.0f;     // a tool waiting to be picked hops this often
constexpr float kHintPause = 0.8f;       // after each hop of the shower's rinse hint
constexpr int kVoiceLineTouches = 3;     // the voice line after more touches than this
constexpr const char* kVoiceLine = "Spa:spa_009";
constexpr const char* kPick = "Spa:spa_007";

void putBack(eng::Node* node, bool rotation) {
    GXBase* base = GXBase::convertToGXBase(node);
    node->stopAllActions();
    node->setPosition(base->getSavedPosition());
    node->setScaleX(base->getSavedScaleX());
    node->setScaleY(base->getSavedScaleY());
    if (rotation) node->setRotation(base->getSavedRotation());
}

bool isEnabledTool(eng::Node* node) {
    GXBase* base = GXBase::convertToGXBase(node);
    return base && base->isEnabled();
}

}  // namespace

P001::ToolNodes P001::nodesOf(SpaTool tool) const {
    switch (tool) {
        case SpaTool::Soap:
            return {soap_001, soap_002, soapTool};
        case SpaTool::Cucumber:
            return {plate_001, plate_002, cuke_002};
        case SpaTool::Mask:
            return {maskBox_001, maskBox_002, maskBrush};
        case SpaTool::Cream:
            return {creamBox_001, creamBox_002, creamBrush};
        case SpaTool::Towel:
            return {towel_001, towel_002, towel_002};
        case SpaTool::None:
            break;
    }
    return {};
}

bool P001::workingSlides(SpaTool tool) {
    return tool == SpaTool::Soap || tool == SpaTool::Mask || tool == SpaTool::Cream;
}

// ---- touch-begin tests ----

bool P001::onToolTouchAble(eng::Node* node, GXTouchEvent* event) {
    if (!isEnabledTool(node)) return false;
    putBack(node, true);
    return event && MUtils::isTouchInPixel(dynamic_cast<GXSprite*>(node), event->touch);
}

bool P001::onBrushTouchAble(eng::Node* node, GXTouchEvent*) {
    if (!isEnabledTool(node)) return false;
    putBack(node, true);
    return true;
}

bool P001::onCukeTouchAble(eng::Node* node, Event*) {
    if (!isEnabledTool(node)) return false;
    putBack(node, false);
    return true;
}

bool P001::onCreamToolTouchAble(eng::Node* node, Event* event) {
    if (!onBrushTouchAble(node, event)) return false;
    creamStrokes = 0;
    return true;
}

// The mask goes on a face without foam or dirt; the cream on one rinsed of the mask too, with
// no cucumber slices on the eyes. A refused box makes the shower hop: rinse first.
bool P001::onMaskOriginTouchAble(eng::Node* node, Event* event) {
    if (!onToolTouchAble(node, event)) return false;
    if (getFoamCount() == 0 && !hasPaintLeft(RenderSoot)) return true;
    hintShower(false);
    return false;
}

bool P001::onCreamOriginTouchAble(eng::Node* node, Event* event) {
    if (!onToolTouchAble(node, event)) return false;
    GXSprite* left = modelSprite("cukeTake_left");
    GXSprite* right = modelSprite("cukeTake_right");
    const bool slicesOn = (left && left->isVisible()) || (right && right->isVisible());
    if (!slicesOn && getFoamCount() == 0 && !hasPaintLeft(RenderMask) && !hasPaintLeft(RenderSoot)) return true;
    hintShower(false);
    return false;
}

int P001::getFoamCount() const {
    eng::Node* face = modelLayout ? modelLayout->getSubNode("faceRect") : nullptr;
    if (!face) return 0;
    int count = 0;
    for (eng::Node* bubble : face->getChildren()) count += bubble->getTag() == kWashedBubbleTag ? 0 : 1;
    return count;
}

bool P001::hasPaintLeft(RenderType type) const {
    eng::RenderTexture* layer = drawing ? drawing->getRender(type) : nullptr;
    if (!layer) return false;
    // Drawing still queued for the layer (a clear, the end of a stroke) must land before it is read.
    eng::Renderer* renderer = eng::Director::getInstance()->getRenderer();
    if (renderer && renderer->getOpenGroupCount() == 0) renderer->render();
    eng::RefPtr<eng::Image> picture(layer->newImage(false));
    if (!picture) return false;
    const uint8_t* pixel = picture->getData();
    for (size_t i = 3; i < picture->getDataLen(); i += 4) {
        if (pixel[i] > MUtils::kOpaqueAlpha) return true;
    }
    return false;
}

// The shower hops twice from its place; with repeatWhileFoam it keeps hopping every few seconds.
void P001::hintShower(bool repeatWhileFoam) {
    if (!showerNozzle001) return;
    showerNozzle001->stopAllActions();
    showerNozzle001->setPosition(showerNozzle001->getSavedPosition());
    if (!repeatWhileFoam) {
        MUtils::runActionJump(showerNozzle001, 2);
        return;
    }
    GXSprite* nozzle = showerNozzle001;
    showerNozzle001->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(kHopInterval), eng::CallFunc::create([nozzle] { MUtils::runActionJump(nozzle, 2); }),
        eng::DelayTime::create(kHintPause))));
}

// ---- bringing out and putting away ----

// A drag on a shelf item is taken as a tap on it.
bool P001::onOriginWillMoveTo(eng::Node*, GXTouchEvent* event) {
    if (event && event->source && event->isDragOut(30, 50, 10)) {
        event->setIsClick(true);
        event->source->endThisTouch(event->touch);
    }
    return false;
}

void P001::onOriginClick(SpaTool tool) {
    const ToolNodes nodes = nodesOf(tool);
    if (!nodes.origin || !nodes.moveIn || !nodes.working) return;
    nodes.origin->setEnabled(false, false);
    MUtils::runActionJump(nodes.origin, 1);
    checkTouchTimes();
    Common::sound.play(kPick);
    restoreTool();
    nodes.origin->runAction(eng::Sequence::create(eng::DelayTime::create(kOriginHideDelay), eng::Hide::create()));
    if (tool == SpaTool::Soap) nodes.origin->removeChildByName("particles/p001_005.plist");
    std::vector<GXSprite*> sliding{nodes.moveIn};
    if (workingSlides(tool)) sliding.push_back(nodes.working);
    for (GXSprite* node : sliding) {
        node->stopAllActions();
        node->runAction(eng::MoveTo::create(kSlideSeconds, node->getSavedPosition()));
        node->setEnabled(true, false);
    }
    if (tool == SpaTool::Cucumber) nodes.working->setEnabled(nodes.working->isVisible(), false);  // none while laid on
    GXSprite* hopper = nodes.working;
    hopper->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::DelayTime::create(kHopInterval), eng::CallFunc::create([hopper] { MUtils::runActionJump(hopper, 2); }))));
    activeTool = tool;
}

void P001::onMoveInTouchEnded(SpaTool tool) {
    GXSprite* working = nodesOf(tool).working;
    if (!working) return;
    working->stopAllActions();
    working->setPosition(working->getSavedPosition());
    MUtils::runActionJump(working, 1);
    checkTouchTimes();
    Common::sound.play(kPick);
}

void P001::restoreTool() {
    if (activeTool == SpaTool::None) return;
    const SpaTool tool = activeTool;
    activeTool = SpaTool::None;
    const ToolNodes nodes = nodesOf(tool);
    if (nodes.working) settleWorkingNode(nodes.working);
    std::vector<GXSprite*> away{nodes.moveIn};
    if (workingSlides(tool)) away.push_back(nodes.working);
    for (GXSprite* node : away) {
        if (!node) continue;
        node->stopAllActions();
        node->runAction(eng::MoveTo::create(kSlideSeconds, eng::Vec2(node->getSavedPosition().x, kAwayY)));
        node->setEnabled(false, false);
    }
    if (tool == SpaTool::Cucumber && nodes.working) nodes.working->stopAllActions();  // its hops; it rides on the plate
    if (GXSprite* origin = nodes.origin) {
        origin->stopAllActions();
        origin->setRotation(0.0f);
        origin->setVisible(true);
        origin->runAction(eng::ScaleTo::create(kSlideSeconds, origin->getSavedScaleX(), origin->getSavedScaleY()));
        origin->setEnabled(true, false);
    }
}

// A tool still flying home from a stroke, or a dropped cucumber piece waiting to come back, is
// put home at once: the actions that would have done it are about to be stopped, and it would
// stay hidden and out of reach for the rest of the scene.
void P001::settleWorkingNode(GXSprite* node) {
    const bool returning = node->getUserObject() != nullptr;
    const bool waitingPiece = node == cuke_002 && !node->isVisible() && cuke_001 && cuke_001->isVisible();
    if (!returning && !waitingPiece) return;
    putBack(node, true);
    if (returning) {
        onStrokeHome(node);
    } else {
        node->setVisible(true);
        node->setEnabled(true, false);
    }
}

void P001::checkTouchTimes() {
    ++touchCounter;
    if (touchCounter > kVoiceLineTouches && !Common::sound.isPlaying(kVoiceLine)) {
        Common::sound.play(kVoiceLine);
        touchCounter = 0;
    }
}
