// The make-up scene's boxes and brushes: picking a box, putting it back, and painting with a
// brush or with a finger anywhere on the screen.
#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/events/Touch.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "game/audio/Common.h"
#include "game/framework/layout/GXLayerJson.h"
#include "game/framework/nodes/GXSprite.h"
#include "game/framework/touch/GXTouchEvent.h"
#include "game/platform/GXUtils.h"
#include "game/scenes/P003/P003.h"
#include "game/scenes/base/MUtils.h"

namespace {

// Keeps the state of a stroke on the brush itself: its user object is the clone shown while it is
// in hand, its user string the colour, its user reference the particle trail. The saved position
// is the resting place, 350 higher while its tool is open. Dragging a brush or touching the screen
// leads through the same steps: beginStroke sets up the drawing layer, holdBrush moves the brush
// to the finger, makeClone shows it on top, paintMove paints at the tip, and endStroke finishes
// the paint and sends the brush home.
constexpr const char* kTrail = "particles/p003_001.plist";
constexpr const char* kFaceRect = "faceRect";
constexpr const char* kLips = "lip_001";
constexpr const char* kTip = "draw";
constexpr const char* kDrawThrottle = "draw";
constexpr int64_t kDrawIntervalMs = 20;
constexpr float kGlideSeconds = 0.1f;
constexpr float kPickedScale = 1.05f;
constexpr float kTouchRadius = 40.0f;
constexpr float kBrushJumpInterval = 5.0f;
constexpr int kTagGlide = 3301;

bool trailsParticle(const MakeupTool& tool) {
    return tool.render == RenderEyeLiner || tool.render == RenderEyeShadow || tool.render == RenderEyeBrow;
}

}  // namespace

// Null for a tool that is not painted, which onToolClick uses to decide whether a brush comes up.
GXSprite* P003::brushOf(const MakeupTool& tool) const {
    return tool.render == RenderNone ? nullptr : getSceneSprite(std::string(tool.box) + "Brush");
}

GXSprite* P003::cottonBrush() const { return getSceneSprite(kCotton); }

const MakeupTool* P003::toolOfBrush(eng::Node* brush) const {
    if (!brush) return nullptr;
    const std::string name = brush->getName();
    // The cotton pad has to be tested first: its name ends in "Brush" too, and would otherwise be
    // looked up as a box called "cotton".
    if (name == kCotton) return toolByNumber(activeTool);
    const size_t suffix = name.rfind("Brush");
    return suffix == std::string::npos ? nullptr : toolByBox(name.substr(0, suffix));
}

// ---- boxes ----

void P003::showBoxPicture(GXSprite* box, bool open) const {
    // Only boxes marked by initToolProperties as having two states change their picture. Both
    // pictures lie in the same folder as the current one.
    if (!box || box->getUserString() != kTwoState) return;
    const std::string folder = GXUtils::getFilePath(box->getSpriteFileName());
    box->loadSpriteTexture(folder + (open ? "box_open.png" : "box_close.png"), false, true);
}

// An enabled box stands still at its place under the finger and takes the touch on its picture.
bool P003::onToolTouchAble(eng::Node* node, GXTouchEvent* event) {
    auto* sprite = dynamic_cast<GXSprite*>(node);
    if (!sprite || !sprite->isEnabled() || !event) return false;
    // The box is put back at rest before the pixel test, so the test is made on the still picture
    // and not on one turned or scaled by an animation. This happens even when the touch is then
    // refused.
    sprite->stopAllActions();
    sprite->setPosition(sprite->getSavedPosition());
    sprite->setScale(sprite->getSavedScaleX(), sprite->getSavedScaleY());
    sprite->setRotation(sprite->getSavedRotation());
    return MUtils::isTouchInPixel(sprite, event->touch);
}

bool P003::onCommonTouchAble(eng::Node* node, GXTouchEvent* event) {
    auto* box = dynamic_cast<GXSprite*>(node);
    if (!box || !event || !event->touch) return false;
    bool accepted = onToolTouchAble(node, event);
    if (!accepted && box->isEnabled() && box->getParent()) {
        const eng::Vec2 at = box->getParent()->convertToNodeSpace(event->touch->getLocation());
        // A touch that misses the picture's pixels still counts near the centre, within 40 units
        // or half the box's width if that is less: a box 60 wide at scale 1 accepts up to 30, one
        // 100 wide up to 40.
        const float radius = std::min(kTouchRadius, box->getContentSize().width * box->getScaleX() * 0.5f);
        accepted = at.distance(box->getPosition()) <= radius;
    }
    if (accepted) box->setScale(box->getSavedScale() * kPickedScale);
    return accepted;
}

// Takes back the enlargement given on touch; the picker's thumbnails use it as well as the boxes.
void P003::onCommonTouchEnded(eng::Node* node, GXTouchEvent*) {
    if (GXBase* base = GXBase::convertToGXBase(node)) node->setScale(base->getSavedScale());
}

// Switches from the open box to this one. The order matters: the old tool is put away while
// activeTool still names it, then the new brush and the cotton pad come up, and the picker follows
// last.
void P003::onToolClick(eng::Node* node, GXTouchEvent*) {
    auto* box = dynamic_cast<GXSprite*>(node);
    const MakeupTool* tool = box ? toolByBox(box->getName()) : nullptr;
    if (!tool) return;
    // The open box takes no touches until restoreTool enables it again.
    box->setEnabled(false, false);
    box->removeChildByName(kAttention, true);
    // The hint may be running on another box; once any box is picked it is ended there too, and
    // the scale its animation left is put right.
    if (attentionNode && attentionNode != box) {
        attentionNode->stopAllActions();
        attentionNode->removeChildByName(kAttention, true);
        if (GXBase* base = GXBase::convertToGXBase(attentionNode)) attentionNode->setScale(base->getSavedScale());
        attentionNode = nullptr;
    }
    checkTouchTimes();
    Common::sound.play("MakeUp:makeup_004");
    // The cotton pad is shared by the painted tools, so it must be lowered here before it is
    // raised below. In the other order it would end up down and disabled.
    restoreTool();
    showBoxPicture(box, true);
    if (GXSprite* brush = brushOf(*tool)) {
        raiseBrush(brush, true);
        touchLayer->setUserObject(brush);
        raiseBrush(cottonBrush(), false);
    } else if (touchLayer) {
        // Without a current brush onLayerTouchAble refuses, so a finger on the screen paints
        // nothing for eye colour or hair.
        touchLayer->setUserObject(nullptr);
    }
    activeTool = tool->number;
    // This box is hidden while open, and restoreTool lets it grow back.
    if (tool->number == kToolLip) box->setVisible(false);
    moveInThumbMenu(activeTool);
}

// Moves the resting place itself, not just the picture, so a brush coming back from a stroke
// returns to the raised spot. A saved y of 100 becomes 450, and lowerBrush makes it 100 again;
// each raise needs exactly one lowering or the place drifts.
void P003::raiseBrush(GXSprite* brush, bool jumping) {
    if (!brush) return;
    // Ends a lowering that has just begun, as happens to the cotton pad when changing between
    // painted tools.
    brush->stopAllActions();
    brush->setSavedPosition(brush->getSavedPosition() + eng::Vec2(0.0f, kBrushRise));
    brush->runAction(eng::MoveTo::create(kSlideSeconds, brush->getSavedPosition()));
    brush->setEnabled(true, false);
    if (jumping) brush->runActionRepeatForever(kBrushJumpInterval, [brush] { MUtils::runActionJump(brush, 2); });
}

// Cuts short whatever the brush is doing. It does itself what the end of endStroke's flight would
// have done, since stopping the actions also drops that callback. The brush must not be null.
void P003::putBrushBack(GXSprite* brush, bool enabled) {
    removeClone(brush);
    brush->stopAllActions();
    brush->setEnabled(enabled, false);
    brush->setVisible(true);
    brush->setPosition(brush->getSavedPosition());
    brush->setRotation(brush->getSavedRotation());
}

void P003::lowerBrush(GXSprite* brush) {
    if (!brush) return;
    // Snaps to the raised place first, so the way down always starts there even if the brush was
    // in hand; the saved position may change only after this.
    putBrushBack(brush, false);
    brush->setSavedPosition(brush->getSavedPosition() - eng::Vec2(0.0f, kBrushRise));
    brush->runAction(eng::MoveTo::create(kSlideSeconds, brush->getSavedPosition()));
}

// Puts the active tool away, and does nothing if there is none. It leaves activeTool as it is, so
// the caller must set the next tool before calling again; a second call would lower the brushes
// another 350.
void P003::restoreTool() {
    const MakeupTool* tool = toolByNumber(activeTool);
    GXSprite* box = tool ? getSceneSprite(tool->box) : nullptr;
    if (!box) return;
    showBoxPicture(box, false);
    if (tool->number == kToolLip) {
        box->stopAllActions();
        // The box was hidden while open, so it grows from nothing to its saved size.
        box->setScale(0.0f);
        box->setVisible(true);
        box->runAction(eng::ScaleTo::create(kSlideSeconds, box->getSavedScaleX(), box->getSavedScaleY()));
    } else {
        box->setPosition(box->getSavedPosition());
        box->setScale(box->getSavedScaleX(), box->getSavedScaleY());
        box->setRotation(box->getSavedRotation());
    }
    box->setEnabled(true, false);
    // Such a tool raised neither a brush nor the cotton pad, and lowering them here would shift
    // their saved positions.
    if (tool->render == RenderNone) return;
    lowerBrush(brushOf(*tool));
    lowerBrush(cottonBrush());
}

// ---- brushes ----

bool P003::onBrushTouchAble(eng::Node* node, GXTouchEvent*) {
    auto* brush = dynamic_cast<GXSprite*>(node);
    // A brush in hand is hidden behind its clone and one flying home is disabled, so neither can
    // be picked up again.
    return brush && brush->isEnabled() && brush->isVisible();
}

// An empty user object also means that the brush is not in hand, which the touch handlers rely on,
// so it must be cleared together with the clone.
void P003::removeClone(GXSprite* brush) {
    auto* clone = dynamic_cast<eng::Node*>(brush->getUserObject());
    if (!clone) return;
    // The clone stops following the brush before it is removed.
    if (GXBase* base = GXBase::convertToGXBase(clone)) base->followNode(nullptr, eng::Vec2::ZERO, false, false);
    clone->removeFromParentAndCleanup(true);
    brush->setUserObject(nullptr);
}

// A copy above everything that follows the brush, which hides: the brush in hand is drawn on top.
void P003::makeClone(GXSprite* brush) {
    removeClone(brush);
    GXBase* clone = brush->cloneToNode(sceneJson, kCloneZOrder, false, true);
    // If no copy can be made, the brush itself stays visible and does not count as in hand.
    if (!clone) return;
    eng::Node* node = clone->nodeInstance();
    node->setName(brush->getName());
    // The hidden brush goes on being moved and the clone follows it, so positions are always read
    // from the brush.
    clone->followNode(brush, eng::Vec2::ZERO, false, true);
    brush->setUserObject(node);
    brush->setVisible(false);
}

eng::Vec2 P003::touchInLayout(eng::Touch* touch) const {
    return sceneJson->convertToNodeSpace(touch->getLocation());
}

// The tip is the brush's "draw" child, converted through the brush so that its turn and scale
// count. A brush without one paints from its own position.
eng::Vec2 P003::tipInLayout(GXSprite* brush) const {
    eng::Node* tip = brush->getChildByName(kTip);
    const eng::Vec2 world = tip ? brush->convertToWorldSpace(tip->getPosition())
                                : brush->getParent()->convertToWorldSpace(brush->getPosition());
    return sceneJson->convertToNodeSpace(world);
}

bool P003::isInside(const eng::Vec2& pointInLayout, const char* modelNode) const {
    eng::Node* target = modelLayout ? modelLayout->getSubNode(modelNode) : nullptr;
    if (!target || !target->getParent()) return false;
    // The bounding box is given in the space of the node's parent, so the point is brought there
    // before the test. A missing model node counts as outside.
    const eng::Vec2 at = target->getParent()->convertToNodeSpace(sceneJson->convertToWorldSpace(pointInLayout));
    return target->getBoundingBox().containsPoint(at);
}

// The brush goes to the finger (plus its grip) and turns as it is held; it glides there when
// picked up and follows at once after that.
void P003::holdBrush(GXSprite* brush, const eng::Vec2& fingerInLayout, bool glide) {
    const MakeupTool* tool = toolOfBrush(brush);
    const bool cotton = brush->getName() == kCotton;
    const eng::Vec2 grip = cotton || !tool ? eng::Vec2::ZERO : tool->grip;
    // Reckoned from the saved rotation, so repeated moves do not turn the brush further: saved 0
    // and a tool rotation of 30 hold it at -30. The cotton pad keeps its own angle and has no
    // grip.
    const float turned = brush->getSavedRotation() - (cotton || !tool ? 0.0f : tool->rotation);
    const eng::Vec2 target = brush->getParent()->convertToNodeSpace(sceneJson->convertToWorldSpace(fingerInLayout)) + grip;
    if (!glide) {
        // A pick-up glide still running would go on setting the position and pull the brush off
        // the finger; only that action is stopped, by its tag.
        brush->stopActionByTag(kTagGlide);
        brush->setPosition(target);
        brush->setRotation(turned);
        return;
    }
    if (eng::Spawn* move = eng::Spawn::create(eng::MoveTo::create(kGlideSeconds, target),
                                              eng::RotateTo::create(kGlideSeconds, turned))) {
        move->setTag(kTagGlide);
        brush->runAction(move);
    }
}

// Sets the painting layer up for the brush in hand: the cotton pad erases the open category's
// layer, a colour brush paints its colour ("001" until one is chosen) through the mask.
void P003::beginStroke(GXSprite* brush, eng::Touch* touch) {
    // Nothing is set up for a tool that is not painted or before the drawing layer exists.
    const MakeupTool* tool = toolOfBrush(brush);
    if (!drawing || !tool || tool->render == RenderNone) return;
    const bool cotton = brush->getName() == kCotton;
    // Clears the setup of the stroke before, so an erasing stroke does not leave its state to a
    // painting one or the reverse.
    drawing->clearRenderData();
    if (cotton) {
        drawing->setBeClearedRender(tool->render, RenderNone);
    } else {
        const std::string colour = brush->getUserString().empty() ? "001" : brush->getUserString();
        // The drawing layer's picture for this type is given the chosen colour's texture, and the
        // pen then brings out that picture.
        if (GXSprite* picture = drawing->getSpriteCloneByRenderType(tool->render)) {
            picture->loadSpriteTexture(MUtils::newImageFilePath(picture->getSpriteFileName(), colour), false, true);
            picture->setVisible(true);
            picture->saveCurrentPosition();
            drawing->setCurSpriteImage(picture);
        }
        drawing->setCurRenderType(tool->render);
    }
    drawing->setCanvasPen(kPen, eng::Vec2::ZERO, cotton ? kCottonPenSize : tool->penSize);
    // The layer type and the pen must be in place before the stroke starts.
    drawing->doCanvasTouchBegan(touch);
}

void P003::trailParticle(GXSprite* brush, const eng::Vec2& tip) {
    // Off the face no trail is started, and one already running stays where it last was.
    if (!isInside(tip, kFaceRect)) return;
    // One trail serves the whole stroke and is only moved along; the brush's user reference holds
    // it until endStroke.
    if (auto* trail = dynamic_cast<eng::ParticleSystemQuad*>(brush->getUserRef())) {
        trail->setPosition(tip);
        return;
    }
    const MakeupTool* tool = toolOfBrush(brush);
    if (!tool || brush->getName() == kCotton || !trailsParticle(*tool)) return;
    if (eng::ParticleSystemQuad* trail =
            GXUtils::playParticle(kTrail, sceneJson, kParticleZOrder, false, false, tip)) {
        brush->setUserRef(trail);
    }
}

// One move of the stroke, at most every 20 ms (false when throttled): the paint point is the
// brush's tip.
bool P003::paintMove(GXSprite* brush, eng::Touch* touch) {
    // The throttle caps painting at 50 points a second; a skipped move still moves the brush,
    // because the callers do that first.
    if (!drawing || !GXUtils::canClick(kDrawThrottle, kDrawIntervalMs)) return false;
    const eng::Vec2 tip = tipInLayout(brush);
    // The drawing layer gets the finger's touch, so the offset shifts the paint to the tip: with
    // the tip at (300, 420) and the finger at (280, 360) it is (20, 60). It is renewed on each
    // move since a gliding brush changes it.
    drawing->setDrawingOffset(sceneJson->convertToWorldSpace(tip) - touch->getLocation());
    drawing->doCanvasTouchMoved(touch);
    trailParticle(brush, tip);
    return true;
}

// The stroke ends: the paint goes into the layer and the brush flies back to its place.
void P003::endStroke(GXSprite* brush, eng::Touch* touch) {
    if (auto* trail = dynamic_cast<eng::ParticleSystemQuad*>(brush->getUserRef())) {
        // No new particles come, those in the air fade out, and the system then removes itself.
        // Clearing the reference lets the next stroke start its own trail.
        trail->stopSystem();
        trail->setAutoRemoveOnFinish(true);
    }
    brush->setUserRef(nullptr);
    if (drawing) drawing->doCanvasTouchEnded(touch);
    // Disabled for the 0.2 s flight, so no new stroke can begin before the clone is gone.
    brush->setEnabled(false, false);
    brush->stopAllActions();
    brush->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::MoveTo::create(kSlideSeconds, brush->getSavedPosition()),
                           eng::ScaleTo::create(kSlideSeconds, brush->getSavedScaleX(), brush->getSavedScaleY()),
                           eng::RotateTo::create(kSlideSeconds, brush->getSavedRotation())),
        eng::CallFunc::create([this, brush] {
            // The clone is dropped only after landing, as it is what the player sees flying back.
            removeClone(brush);
            brush->setVisible(true);
            brush->setEnabled(true, false);
        })));
}

// A brush in hand has its clone: the first move that drags it out picks it up.
bool P003::onBrushWillMoveTo(eng::Node* node, GXTouchEvent* event) {
    auto* brush = dynamic_cast<GXSprite*>(node);
    if (!brush || !event || !event->touch) return false;
    // No clone yet means the brush is still at its place. Until the finger has dragged far enough
    // this may turn out to be a click, so nothing moves.
    if (!brush->getUserObject()) {
        if (!brush->isVisible() || !event->isDragOut(30, 50, 10)) return false;
        event->setIsClick(false);
        checkTouchTimes();
        // Set-up, glide, then clone: makeClone comes last because the clone marks the brush as in
        // hand, and the next move then paints.
        beginStroke(brush, event->touch);
        holdBrush(brush, touchInLayout(event->touch), true);
        makeClone(brush);
        return false;
    }
    holdBrush(brush, touchInLayout(event->touch), false);
    paintMove(brush, event->touch);
    // False throughout, because holdBrush has already placed the brush.
    return false;
}

void P003::onBrushTouchEnded(eng::Node* node, GXTouchEvent* event) {
    auto* brush = dynamic_cast<GXSprite*>(node);
    if (!brush) return;
    if (!brush->getUserObject()) {  // never picked up: a click
        brush->setPosition(brush->getSavedPosition());
        MUtils::runActionJump(brush, 1);
        checkTouchTimes();
        Common::sound.play("MakeUp:makeup_004");
        return;
    }
    const MakeupTool* tool = toolOfBrush(brush);
    // An empty sound name means a silent stroke; the pointer itself must not be null.
    if (tool && brush->getName() != kCotton && *tool->strokeSound) Common::sound.play(tool->strokeSound);
    endStroke(brush, event ? event->touch : nullptr);
    // The cotton pad does not become the current brush, so after erasing a finger on the screen
    // still paints with the colour brush.
    if (brush->getName() != kCotton && touchLayer) touchLayer->setUserObject(brush);
}

// ---- painting with a finger ----

bool P003::onLayerTouchAble(eng::Node*, GXTouchEvent* event) {
    // The brush comes to a finger put down anywhere, with no drag needed. One that is still flying
    // home is disabled and refuses.
    auto* brush = dynamic_cast<GXSprite*>(touchLayer ? touchLayer->getUserObject() : nullptr);
    if (!brush || !brush->isEnabled() || !event || !event->touch) return false;
    // Brings the brush back to a plain visible state, without an old clone or idle hops, before
    // the new stroke takes it.
    removeClone(brush);
    brush->stopAllActions();
    brush->setVisible(true);
    beginStroke(brush, event->touch);
    holdBrush(brush, touchInLayout(event->touch), true);
    makeClone(brush);
    return true;
}

bool P003::onLayerWillMoveTo(eng::Node*, GXTouchEvent* event) {
    auto* brush = dynamic_cast<GXSprite*>(touchLayer ? touchLayer->getUserObject() : nullptr);
    if (!brush || !event || !event->touch) return false;
    holdBrush(brush, touchInLayout(event->touch), false);
    // The brush follows every move, but the sounds are considered only when this move really
    // painted.
    if (!paintMove(brush, event->touch)) return false;
    const eng::Vec2 tip = tipInLayout(brush);
    const MakeupTool* tool = toolOfBrush(brush);
    // The sound depends on where the tip is, not the finger, which the grip keeps apart.
    if (tool && tool->render == RenderLip && isInside(tip, kLips)) playOnce("MakeUp:makeup_001");
    if (tool && tool->render == RenderBlusher && isInside(tip, kFaceRect)) playOnce("MakeUp:makeup_002");
    return false;
}

void P003::onLayerTouchEnded(eng::Node*, GXTouchEvent* event) {
    auto* brush = dynamic_cast<GXSprite*>(touchLayer ? touchLayer->getUserObject() : nullptr);
    if (brush) endStroke(brush, event ? event->touch : nullptr);
    // The layer only catches touches and must go on covering its area, so it is set back to its
    // saved place whether or not a brush was current.
    if (touchLayer) touchLayer->setPosition(touchLayer->getSavedPosition());
}
