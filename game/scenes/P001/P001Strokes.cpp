// Dragging the tools over the face: foam, washing, drips, cucumber slices, mask and cream.

#include "engine/actions/Actions.h"
#include "engine/events/Touch.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Image.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "game/audio/Common.h"
#include "game/framework/layout/GXLayerJson.h"
#include "game/framework/nodes/GXSprite.h"
#include "game/framework/touch/GXTouchEvent.h"
#include "game/platform/GXUtils.h"
#include "game/scenes/P001/P001.h"
#include "game/scenes/base/MUtils.h"

namespace {

constexpr int kGripActionTag = 7002;
constexpr float kGripSeconds = 0.1f;
constexpr float kHomeSeconds = 0.2f;
constexpr int kCloneZOrder = 1000;
constexpr int kTrailZOrder = 900;
constexpr int kShowerTrailZOrder = 1001;
constexpr const char* kTrail = "particles/p001_002.plist";
constexpr const char* kShowerTrail = "particles/p002_002.plist";
constexpr const char* kTowelSuds = "particles/p001_001.plist";
constexpr const char* kDone = "particles/p001_003.plist";
constexpr const char* kPen = "pen/solid_32.png";
constexpr const char* kAbsorbedCream = "spaCream";
constexpr const char* kShowerSound = "Spa:spa_002";
// At most 50 work steps a second for each tool, however fast move events arrive. The tool's
// position still follows every move.
constexpr int64_t kWorkIntervalMs = 20;
constexpr int64_t kDripIntervalMs = 500;
constexpr int kFaceMargin = 10;  // pixels inside the face a work point must be
constexpr int kDripMargin = 20;
constexpr float kWashRadius = 80.0f;
constexpr float kSliceRadius = 50.0f;
constexpr int kBubbleGrowthSteps = 16;
// The trail offset is applied in the scene layout's space, the work offset in the space of the
// nozzle's parent, so the two are not interchangeable.
const eng::Vec2 kShowerTrailOffset(-40.0f, 110.0f);
const eng::Vec2 kShowerWorkOffset(-50.0f, 50.0f);
const eng::Vec2 kTowelWorkOffset(0.0f, 50.0f);

// Work steps come up to 50 times a second. Without this test the sound would restart on each one;
// with it, the sound plays out and starts again if the work goes on.
void playOnce(const char* key) {
    if (!Common::sound.isPlaying(key)) Common::sound.play(key);
}

eng::Vec2 worldOf(eng::Node* node, const eng::Vec2& offset) {
    eng::Node* parent = node->getParent();
    // The offset is added before the conversion, so the parent's scale and rotation apply to it as
    // well. A node without a parent is taken to be in world space already.
    return parent ? parent->convertToWorldSpace(node->getPosition() + offset) : node->getPosition() + offset;
}

}  // namespace

// Added to the touch point in the space of the node's parent, so the tool sits beside the finger
// and not under it. A touch at (300, 200) there puts the shower nozzle at (280, 250).
eng::Vec2 P001::gripOf(eng::Node* node) const {
    if (node == soapTool) return {0.0f, 10.0f};
    if (node == showerNozzle001) return {-20.0f, 50.0f};
    if (node == towel_002 || node == cuke_002) return {0.0f, 30.0f};
    return {-20.0f, 20.0f};  // the brushes
}

// Each tool has its own key, so one doesn't use up another's interval. The cucumber gets null: it
// does no work while moving and just looks for an eye.
const char* P001::throttleKeyOf(eng::Node* node) const {
    if (node == soapTool) return "soap";
    if (node == showerNozzle001) return "shower";
    if (node == towel_002) return "towel";
    if (node == maskBrush) return "mask";
    if (node == creamBrush) return "cream";
    return nullptr;
}

// Dragged nodes hide while a clone (or the spraying shower) is shown in their place.
bool P001::isDragging(eng::Node* node) const { return !node->isVisible(); }

void P001::setCloseEyeVisible(bool visible) {
    if (GXSprite* eyes = modelSprite("closeEye")) eyes->setVisible(visible);
}

// ---- the drag ----

bool P001::onDraggedWillMoveTo(eng::Node* node, GXTouchEvent* event) {
    if (!event || !event->touch || !node->getParent()) return false;
    // A touch has two phases. While the node is visible, moves are merely tested for having gone
    // far enough to be a drag; startDrag then hides the node, and the moves after that position it
    // and do the work.
    if (!isDragging(node)) {
        if (event->isDragOut(30, 50, 10)) startDrag(node, event);
        return false;
    }
    // The slide towards the finger may still be running. Left alone, it would pull the tool back
    // to where the drag began.
    node->stopActionByTag(kGripActionTag);
    event->location = node->getParent()->convertToNodeSpace(event->touch->getLocation()) + gripOf(node);
    node->setPosition(event->location);
    GXBase* base = GXBase::convertToGXBase(node);
    // The towel and the cucumber have no trail, so this is null for them. The trail lives in the
    // scene layout, not beside the tool, and needs its own conversion of the touch point.
    if (auto* trail = dynamic_cast<eng::Node*>(base->getUserRef())) {
        const eng::Vec2 offset = node == showerNozzle001 ? kShowerTrailOffset : eng::Vec2::ZERO;
        trail->setPosition(sceneJson->convertToNodeSpace(event->touch->getLocation()) + offset);
    }
    if (node == cuke_002) {
        // Not throttled, so the target matches the last position before release.
        pickCukeTarget(node);
    } else if (const char* key = throttleKeyOf(node); key && GXUtils::canClick(key, kWorkIntervalMs)) {
        work(node, event->touch);
    }
    return true;
}

void P001::startDrag(eng::Node* node, GXTouchEvent* event) {
    event->setIsClick(false);
    checkTouchTimes();
    const eng::Vec2 touch = event->touch->getLocation();
    // A short slide brings the tool to the finger, so it doesn't jump there when the drag is
    // recognised.
    eng::Action* grip = eng::MoveTo::create(kGripSeconds, node->getParent()->convertToNodeSpace(touch) + gripOf(node));
    grip->setTag(kGripActionTag);
    node->runAction(grip);
    GXBase* base = GXBase::convertToGXBase(node);
    if (node == showerNozzle001) {
        if (eng::Node* spraying = node->getUserObject() ? dynamic_cast<eng::Node*>(node->getUserObject()) : nullptr) {
            spraying->setVisible(true);
        }
        Common::sound.play(kShowerSound);
    } else if (GXBase* clone = base->cloneToNode(sceneJson, kCloneZOrder, false, true)) {
        eng::Node* copy = clone->nodeInstance();
        copy->setName(node->getName());
        clone->setEnabled(false, true);  // the look only: touches go to the node
        clone->followNode(node, eng::Vec2::ZERO, true, true);
        node->setUserObject(copy);
    }
    // This is the drag flag itself: isDragging reads visibility, so from here on moves do work and
    // the release goes to endStroke. The clone is taken before it, while the node still has its
    // visible look.
    node->setVisible(false);
    const bool shower = node == showerNozzle001;
    if (shower || node == soapTool || node == maskBrush || node == creamBrush) {
        const eng::Vec2 at = sceneJson->convertToNodeSpace(touch) + (shower ? kShowerTrailOffset : eng::Vec2::ZERO);
        // Kept in the user reference so that each move can carry the trail along and endStroke can
        // stop it.
        base->setUserRef(GXUtils::playParticle(shower ? kShowerTrail : kTrail, sceneJson,
                                               shower ? kShowerTrailZOrder : kTrailZOrder, false, false, at));
    }
    // Every drag closes her eyes; endStroke and endCucumber decide when they open again.
    setCloseEyeVisible(true);
    startPainting(node, event->touch);
}

// Sets up the canvas for one stroke. Shower and towel clear paint, the brushes add it, and soap
// and cucumber don't use the canvas at all. In both branches doCanvasTouchBegan comes last, once
// the pen and the layer have been chosen.
void P001::startPainting(eng::Node* node, eng::Touch* touch) {
    if (!drawing) return;
    if (node == showerNozzle001 || node == towel_002) {
        const bool shower = node == showerNozzle001;
        drawing->clearRenderData();
        // The same offset constants give the point where foam is washed, so changing one moves
        // both effects.
        drawing->setCanvasPen(kPen, shower ? kShowerWorkOffset : kTowelWorkOffset, shower ? 0.01f : 2.5f);
        drawing->setBeClearedRender(RenderMask, RenderSoot);
        if (shower) drawing->setWashModeEnable(true);
        drawing->doCanvasTouchBegan(touch);
    } else if (node == maskBrush || node == creamBrush) {
        const RenderType type = node == maskBrush ? RenderMask : RenderCream;
        drawing->clearRenderData();
        GXSprite* picture = drawing->getSpriteCloneByRenderType(type);
        if (picture) picture->setVisible(true);
        drawing->setCanvasPen(kPen, eng::Vec2::ZERO, 2.0f);
        drawing->setCurSpriteImage(picture);
        drawing->setCurRenderType(type);
        drawing->doCanvasTouchBegan(touch);
    }
}

// ---- the work of each move ----

void P001::work(eng::Node* node, eng::Touch* touch) {
    if (node == soapTool) {
        workSoap();
    } else if (node == showerNozzle001) {
        workShower(touch);
    } else if (node == towel_002) {
        workTowel(touch);
    } else if (node == maskBrush) {
        workBrush(maskBrush, touch, "Spa:spa_003");
    } else if (node == creamBrush && workBrush(creamBrush, touch, "Spa:spa_005")) {
        // Counts work steps that landed on the face, not drags. One is enough for endStroke to
        // start the absorbing.
        ++creamStrokes;
    }
}

void P001::workSoap() {
    GXSprite* mask = modelSprite("mask");
    eng::Node* face = modelLayout ? modelLayout->getSubNode("faceRect") : nullptr;
    if (!mask || !face) return;
    // Bubbles are children of this node and would not be seen while it is hidden.
    if (!face->isVisible()) face->setVisible(true);
    if (!MUtils::isSpriteInSpriteByPixel(MUtils::getNodePosition(soapTool, mask), mask, kFaceMargin)) return;
    // Bubbles that are shrinking away are still children and count towards the limit of 300. At
    // the limit the soap still sounds but adds no foam.
    if (face->getChildrenCount() < size_t(kMaxBubbles)) addBubble(face, MUtils::getNodePosition(soapTool, face));
    playOnce("Spa:spa_001");
}

void P001::addBubble(eng::Node* face, const eng::Vec2& position) {
    eng::Sprite* bubble = eng::Sprite::create(GXUtils::createFileName(kBubblePrefix, kBubbleNumber, 3));
    if (!bubble) return;
    bubble->setPosition(position);
    bubble->setScale(0.2f);
    bubble->setRotation(float(GXUtils::randomInt(360)));
    bubble->setOpacity(0);
    // The bubble fades in at scale 0.2 for 0.3 seconds, then takes another 0.3 to reach this size.
    // A draw of 5 gives 0.8 + 0.5 = 1.3.
    const float size = 0.8f + 0.1f * float(GXUtils::randomInt(kBubbleGrowthSteps));
    bubble->runAction(eng::Sequence::create(eng::FadeIn::create(0.3f), eng::ScaleTo::create(0.3f, size)));
    face->addChild(bubble);
}

void P001::workShower(eng::Touch* touch) {
    // Washing comes before the refill because it may knock off the last slice; the plate can then
    // fill in the same step.
    wash(worldOf(showerNozzle001, kShowerWorkOffset));
    refillPlate();
    if (drawing) drawing->doCanvasTouchMoved(touch);
}

void P001::workTowel(eng::Touch* touch) {
    GXSprite* mask = modelSprite("mask");
    const eng::Vec2 world = worldOf(towel_002, kTowelWorkOffset);
    // Suds and sound need the towel itself over the face. The washing below happens regardless, at
    // a point 50 above the towel's position.
    if (mask && MUtils::isSpriteInSpriteByPixel(MUtils::getNodePosition(towel_002, mask), mask, kFaceMargin)) {
        // No new suds start while a child with this name is still in the scene.
        if (!sceneJson->getChildByName(kTowelSuds)) {
            GXUtils::playParticle(kTowelSuds, sceneJson, kTrailZOrder, true, false, sceneJson->convertToNodeSpace(world));
        }
        playOnce("Spa:spa_006");
    }
    wash(world);
    if (drawing) drawing->doCanvasTouchMoved(touch);
}

// Paints from the brush's "draw" child, not from the finger. Off the face it returns false without
// moving the canvas stroke or playing the sound.
bool P001::workBrush(GXSprite* brush, eng::Touch* touch, const char* sound) {
    eng::Node* tip = brush->getChildByName("draw");
    GXSprite* mask = modelSprite("mask");
    if (!tip || !mask || !drawing) return false;
    const eng::Vec2 world = worldOf(tip, eng::Vec2::ZERO);
    if (!MUtils::isSpriteInSpriteByPixel(mask->convertToNodeSpace(world), mask, kFaceMargin)) return false;
    playOnce(sound);
    // Must be set before the move below, which is given the raw touch. With the finger at (400,
    // 300) and the tip at (380, 340) the offset is (-20, 40).
    drawing->setDrawingOffset(world - touch->getLocation());
    drawing->doCanvasTouchMoved(touch);
    return true;
}

// What water does where it lands (world space): foam goes, a drip runs, slices fall off the eyes.
void P001::wash(const eng::Vec2& world) {
    washBubbles(world);
    dropWater(world);
    dropSlices(world);
}

void P001::washBubbles(const eng::Vec2& world) {
    eng::Node* face = modelLayout ? modelLayout->getSubNode("faceRect") : nullptr;
    if (!face) return;
    const eng::Vec2 point = face->convertToNodeSpace(world);
    // The loop tags bubbles and starts actions but removes nothing itself; RemoveSelf does that
    // 0.2 seconds later, so the list of children doesn't change while it is walked.
    for (eng::Node* bubble : face->getChildren()) {
        if (bubble->getTag() == kWashedBubbleTag || bubble->getPosition().distance(point) > kWashRadius) continue;
        bubble->setTag(kWashedBubbleTag);  // shrinking already: the next moves leave it be
        // A young bubble may still be growing, and that action would work against the shrinking.
        bubble->stopAllActions();
        bubble->runAction(eng::Sequence::create(eng::ScaleTo::create(0.2f, 0.0f), eng::RemoveSelf::create()));
    }
}

void P001::dropWater(const eng::Vec2& world) {
    GXSprite* mask = modelSprite("mask");
    // Tested before the timer, so water that misses the face doesn't use up the half second
    // between drips.
    if (!mask || !MUtils::isSpriteInSpriteByPixel(mask->convertToNodeSpace(world), mask, kDripMargin)) return;
    if (!GXUtils::canClick("water", kDripIntervalMs)) return;
    eng::Sprite* drop = eng::Sprite::create(kWaterDrop);
    if (!drop) return;
    drop->setPosition(modelLayout->convertToNodeSpace(world));
    // The drop runs down 30 units while shrinking to 0.8 in half a second, fades in another 0.1
    // and removes itself.
    drop->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveBy::create(0.5f, eng::Vec2(0.0f, -30.0f)), eng::ScaleTo::create(0.5f, 0.8f)),
        eng::FadeOut::create(0.1f), eng::RemoveSelf::create()));
    modelLayout->addChild(drop, kCloneZOrder);
}

void P001::dropSlices(const eng::Vec2& world) {
    for (const char* name : {"cukeTake_left", "cukeTake_right"}) {
        GXSprite* slice = modelSprite(name);
        if (!slice || !slice->isVisible() || MUtils::getWorldPosition(slice).distance(world) > kSliceRadius) continue;
        // A copy does the falling. The slice belongs to the portrait and is just hidden, ready for
        // the next use; a hidden slice is also how pickCukeTarget and refillPlate know that an eye
        // is free.
        if (GXBase* copy = slice->cloneToNode(sceneJson, kCloneZOrder, false, false)) {
            copy->setEnabled(false, true);
            MUtils::runActionFalling(copy->nodeInstance());
        }
        slice->setVisible(false);
    }
}

// Under the shower, once both slices are off and the plate is empty, the plate fills up again.
void P001::refillPlate() {
    GXSprite* left = modelSprite("cukeTake_left");
    GXSprite* right = modelSprite("cukeTake_right");
    if (!cuke_001 || !cuke_002 || !left || !right) return;
    // A visible cuke_001 means the plate is not empty. Since it is shown again below, the next
    // step under the shower stops here and doesn't restart the growth.
    if (left->isVisible() || right->isVisible() || cuke_001->isVisible()) return;
    for (GXSprite* piece : {cuke_001, cuke_002}) {
        piece->stopAllActions();
        piece->setScale(0.0f);
        piece->setVisible(true);
        piece->runAction(eng::ScaleTo::create(kHomeSeconds, piece->getSavedScaleX(), piece->getSavedScaleY()));
    }
    // endCucumber left the piece disabled after the slices went on; this makes it draggable again.
    cuke_002->setEnabled(true, false);
}

// ---- the end of a touch ----

void P001::onDraggedTouchEnded(eng::Node* node, GXTouchEvent* event) {
    if (isDragging(node)) {
        endStroke(node, event ? event->touch : nullptr);
    } else {
        returnUnmoved(node);
    }
}

// A tap on a tool: it hops where it stands.
void P001::returnUnmoved(eng::Node* node) {
    // Tapping the shower also calls restoreTool; tapping another tool doesn't.
    if (node == showerNozzle001) restoreTool();
    GXBase* base = GXBase::convertToGXBase(node);
    node->stopAllActions();
    // Back to the saved place before hopping, so that quick taps, each cutting off the previous
    // hop, can't make the tool drift.
    node->setPosition(base->getSavedPosition());
    MUtils::runActionJump(node, 1);
    checkTouchTimes();
    Common::sound.play("Spa:spa_007");
}

void P001::endStroke(eng::Node* node, eng::Touch* touch) {
    GXBase* base = GXBase::convertToGXBase(node);
    if (auto* trail = dynamic_cast<eng::ParticleSystem*>(base->getUserRef())) {
        // Stops new particles but lets those in the air live out, after which the system removes
        // itself. The reference is cleared next, so the following drag starts with none.
        trail->stopSystem();
        trail->setAutoRemoveOnFinish(true);
    }
    base->setUserRef(nullptr);
    if (node == cuke_002) {
        endCucumber(node);
        return;
    }
    // startPainting began no canvas stroke for the soap, so there is none to end.
    const bool paints = node != soapTool;
    if (paints && drawing) drawing->doCanvasTouchEnded(touch);
    base->setEnabled(false, false);
    node->stopAllActions();
    node->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveTo::create(kHomeSeconds, base->getSavedPosition()),
                           eng::ScaleTo::create(kHomeSeconds, base->getSavedScaleX(), base->getSavedScaleY()),
                           eng::RotateTo::create(kHomeSeconds, base->getSavedRotation())),
        eng::CallFunc::create([this, node] { onStrokeHome(node); })));
    const bool foam = getFoamCount() > 0;
    if (node == soapTool) {
        // Foam on the face at release is what completes the soap step, and it keeps her eyes
        // closed. If there is none the eyes open and the step stays as it was.
        if (foam) {
            hintShower(false);
            soapDone = true;
            checkAllDone();
        } else {
            setCloseEyeVisible(false);
        }
        return;
    }
    if (node == showerNozzle001) Common::sound.stop(kShowerSound);
    // Shower and towel leave the eyes closed while foam remains. The brushes open them either way.
    if (!foam || node == maskBrush || node == creamBrush) setCloseEyeVisible(false);
    if (node == creamBrush && creamStrokes > 0) {
        creamStrokes = 0;
        absorbCream();
    }
}

// Runs when the tool is back in place. Showing the node ends the drag state, and enabling it
// allows the next one. Foam is counted afresh, because bubbles may have changed during the flight.
void P001::onStrokeHome(eng::Node* node) {
    GXBase* base = GXBase::convertToGXBase(node);
    const bool foam = getFoamCount() > 0;
    node->setVisible(true);
    base->setEnabled(true, false);
    if (node == showerNozzle001) {
        // The spraying picture is hidden but stays attached for the next drag, hence the return
        // before the clone clean-up below.
        if (auto* spraying = dynamic_cast<eng::Node*>(node->getUserObject())) spraying->setVisible(false);
        if (eng::Node* shadow = node->getChildByName("shadow")) shadow->setVisible(true);
        if (foam) hintShower(true);
        return;
    }
    if (auto* clone = dynamic_cast<eng::Node*>(node->getUserObject())) clone->removeFromParent();
    node->setUserObject(nullptr);
    if (node == towel_002 && foam) hintShower(true);
    if (node == maskBrush) {
        maskDone = true;
        checkAllDone();
    }
}

// ---- cucumber slices ----

// The eye the piece is over: the left one if free, else the right one if free, else the right
// one when the piece covers the point between the eyes; null when it is over neither.
void P001::pickCukeTarget(eng::Node* node) {
    GXSprite* left = modelSprite("cukeTake_left");
    GXSprite* right = modelSprite("cukeTake_right");
    if (!left || !right) return;
    const eng::Rect box = GXUtils::calculateAABBInWorld(node);
    const eng::Vec2 l = MUtils::getWorldPosition(left);
    const eng::Vec2 r = MUtils::getWorldPosition(right);
    GXSprite* target = nullptr;
    if (box.containsPoint(l) && !left->isVisible()) {
        target = left;
    } else if (box.containsPoint(r) && !right->isVisible()) {
        target = right;
    } else if (box.containsPoint((l + r) * 0.5f)) {
        target = right;
    }
    // Overwritten on each move, so leaving the eyes clears the target. endCucumber just tests it
    // for null, because both slices go on together.
    node->setUserData(target);
}

void P001::endCucumber(eng::Node* node) {
    GXBase* base = GXBase::convertToGXBase(node);
    auto* clone = dynamic_cast<eng::Node*>(node->getUserObject());
    GXBase* cloneBase = GXBase::convertToGXBase(clone);
    // The clone must let go of the node first, or it would follow the node's jump home below
    // instead of falling or gliding to the eyes from where it was dropped.
    if (cloneBase) cloneBase->followNode(nullptr, eng::Vec2::ZERO, false, false);
    node->setUserObject(nullptr);
    base->setEnabled(false, false);
    node->stopAllActions();
    node->setPosition(base->getSavedPosition());
    const bool onEyes = node->getUserData() != nullptr;
    node->setUserData(nullptr);
    // Dropped beside the eyes: the clone falls, and the piece grows back on the plate after a
    // second. It can be dragged again once it has full size, 1.2 seconds after the release.
    if (!onEyes) {
        if (clone) MUtils::runActionFalling(clone);
        node->setScale(0.0f);
        node->runAction(eng::Sequence::create(
            eng::DelayTime::create(1.0f), eng::Show::create(),
            eng::ScaleTo::create(kHomeSeconds, base->getSavedScaleX(), base->getSavedScaleY()),
            eng::CallFunc::create([base] { base->setEnabled(true, false); })));
        setCloseEyeVisible(false);
        return;
    }
    GXSprite* left = modelSprite("cukeTake_left");
    GXSprite* right = modelSprite("cukeTake_right");
    // Used without a null test because a target is set just when pickCukeTarget has found both
    // slices. Both are shown, whichever eye the piece was over.
    left->setVisible(true);
    right->setVisible(true);
    Common::sound.play("Spa:spa_004");
    const eng::Vec2 between = sceneJson->convertToNodeSpace(
        (MUtils::getWorldPosition(left) + MUtils::getWorldPosition(right)) * 0.5f);
    if (clone) {
        clone->runAction(eng::Sequence::create(eng::MoveTo::create(0.1f, between), eng::FadeOut::create(0.1f),
                                               eng::RemoveSelf::create()));
    }
    GXUtils::playParticle(kDone, sceneJson, kTrailZOrder, true, false, between);
    // With both pieces hidden the plate counts as empty, which is what refillPlate waits for. The
    // piece stays disabled until then, and her eyes stay closed under the slices.
    node->setVisible(false);
    if (cuke_001) cuke_001->setVisible(false);
    cucumberDone = true;
    checkAllDone();
}

// ---- the cream soaking in ----

// The painted cream becomes a picture of its own that fades away, and the layer is empty again.
void P001::absorbCream() {
    eng::RenderTexture* layer = drawing ? drawing->getRender(RenderCream) : nullptr;
    eng::Node* parent = layer ? layer->getParent() : nullptr;
    if (!parent) return;
    eng::Director::getInstance()->purgeCachedData();
    // The faded picture of the previous stroke is still here under this name, since its fade does
    // not remove it. If it was still fading, it goes together with its actions.
    parent->removeChildByName(kAbsorbedCream);
    // The layer must be copied before the clear below, which empties it for the next stroke.
    GXUtils::captureScreenFromRender(layer);
    eng::Image* picture = GXUtils::getLastScreenShotImage();
    eng::TextureCache* cache = eng::TextureCache::getInstance();
    eng::Texture2D* texture = picture ? cache->addImage(picture, kAbsorbedCream) : nullptr;
    GXSprite* cream = texture ? GXSprite::createWithTexture(texture) : nullptr;
    layer->clear(0, 0, 0, 0);
    // The sprite holds its own reference to the texture. Left in the cache under this fixed key,
    // the old picture could be handed back for the next stroke.
    cache->removeTextureForKey(kAbsorbedCream);
    // No picture could be made: the cream step finishes at once, without the fade.
    if (!cream) {
        finishCream();
        return;
    }
    // Premultiplied blending adds the source colour in full, so opacity has to scale the colour as
    // well. At half opacity a colour of 200 must be drawn as 100; with alpha alone the fading
    // cream would look too bright.
    cream->setBlendFunc(eng::BlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA});
    cream->setOpacityModifyRGB(true);
    cream->setPosition(layer->getPosition());
    cream->setName(kAbsorbedCream);
    // Same parent, position and z order as the layer, so the switch from paint to picture isn't
    // noticed.
    parent->addChild(cream, layer->getLocalZOrder());
    cream->runAction(eng::Sequence::create(eng::FadeOut::create(0.5f),
                                           eng::CallFunc::create([this] { finishCream(); })));
}

// Reached after the half-second fade, or directly when no picture could be made, so creamDone is
// set on both paths. The sparkle is placed at the portrait's "cream" sprite and left out if there
// is none.
void P001::finishCream() {
    Common::sound.play("Spa:spa_010");
    if (GXSprite* cream = modelSprite("cream")) {
        GXUtils::playParticle(kDone, sceneJson, kTrailZOrder, true, false, MUtils::getNodePosition(cream, sceneJson));
    }
    creamDone = true;
    checkAllDone();
    eng::Director::getInstance()->purgeCachedData();
}
