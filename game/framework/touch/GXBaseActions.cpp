// GXBase: fades, moves, delays and repeats run on the node, and saving and restoring its
// properties.

#include <algorithm>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/scene/Node.h"
#include "game/framework/nodes/GXActionSetEnabled.h"
#include "game/framework/touch/GXBase.h"
#include "game/platform/GXCheckedInt.h"

namespace {

// Effects are built as engine actions on nodeInstance() and return at once, so the outcome arrives
// over later frames and is lost if the node's actions are stopped first. Fades walk down the tree:
// each GXBase child decides for itself through the virtual call, and a node that cascades opacity
// ends the walk. The restore methods read the m_saved… fields, which the save methods or the
// setters must have filled before; otherwise the defaults apply, such as scale 1 and opacity 255.
// The value 2 is what getGXInstanceType() returns for a layer.
constexpr int kGXLayerType = 2;

// Runs the steps that exist as one sequence (a null step, such as an empty call, is left out).
void runSequence(eng::Node* node, std::vector<eng::FiniteTimeAction*> steps) {
    steps.erase(std::remove(steps.begin(), steps.end(), nullptr), steps.end());
    if (steps.empty()) return;
    if (eng::Sequence* sequence = eng::Sequence::create(steps)) node->runAction(sequence);
}

eng::FiniteTimeAction* showOrWait(bool show) {
    // The cast gives both branches a common pointer type. Without show, a zero-length wait takes
    // the place of the step.
    return show ? static_cast<eng::FiniteTimeAction*>(eng::Show::create()) : eng::DelayTime::create(0.0f);
}

eng::FiniteTimeAction* hideOrWait(bool hide) {
    return hide ? static_cast<eng::FiniteTimeAction*>(eng::Hide::create()) : eng::DelayTime::create(0.0f);
}

eng::FiniteTimeAction* callOf(GXBase::Callback callback) {
    // An empty callback becomes null, which runSequence drops and the repeat methods treat as
    // nothing to do.
    return callback ? eng::CallFunc::create(std::move(callback)) : nullptr;
}

// One node fading towards `target` (see runActionFadeTo); `saved` is what -2 fades to.
void fadeNodeTo(eng::Node* node, float duration, int target, float delay, bool show, bool stopAll,
                uint8_t saved) {
    // This must come before the new sequence is run, or it would stop that too. It ends every
    // action on the node, including moves and pending delayed calls.
    if (stopAll) node->stopAllActions();
    uint8_t to = 0;
    if (target == -1) {
        // The opacity is read before it is zeroed, since it is the goal of the fade. A call made
        // while an earlier fade has only reached 100 therefore fades to 100.
        to = node->getOpacity();
        node->setOpacity(0);
    } else if (target == -2) {
        to = saved;
        node->setOpacity(0);
    } else if (target < 0) {
        // Only the low byte counts: -3 gives 253 and -156 gives 100.
        to = static_cast<uint8_t>(target & 0xFF);
        node->setOpacity(0);
    } else {
        // No reset to 0 here, so the fade starts from the present opacity. Targets above 255 are
        // capped, as 300 would otherwise wrap to 44 in the cast.
        to = static_cast<uint8_t>(std::min(target, 255));
    }
    // Any reset to 0 above has already happened, so the node stays transparent during the delay.
    // Show comes before the fade so that the fade can be seen.
    runSequence(node, {eng::DelayTime::create(delay), showOrWait(show), eng::FadeTo::create(duration, to)});
}

void fadeNodeOut(eng::Node* node, float duration, float delay, bool hide, bool stopAll) {
    if (stopAll) node->stopAllActions();
    // Hiding comes last; earlier it would cut off the visible fade.
    runSequence(node, {eng::DelayTime::create(delay), eng::FadeOut::create(duration), hideOrWait(hide)});
}

}  // namespace

// ---- fades ----

void GXBase::runActionFadeTo(float duration, int target, float delay, bool show, int depth, bool stopAll) {
    eng::Node* node = nodeInstance();
    // A layer that does not cascade opacity draws nothing of its own to fade.
    const bool silentLayer = getGXInstanceType() == kGXLayerType && !node->isCascadeOpacityEnabled();
    if (!silentLayer) {
        fadeNodeTo(node, duration, target, delay, show, stopAll, m_savedOpacity);
    } else if (show && !node->isVisible()) {
        // The layer only has to become visible, because its children carry the fade.
        runSequence(node, {eng::DelayTime::create(delay), eng::Show::create()});
    }
    // The engine already passes this node's opacity on, so fading the children as well would apply
    // the effect twice.
    if (node->isCascadeOpacityEnabled()) return;
    // depth limits showing, not fading. With depth 1 the direct children are shown, but they
    // receive depth 0, so grandchildren fade without being shown.
    const bool showChild = show && depth > 0;
    // The loop runs over a copy, so a change to the child list during the virtual calls does not
    // disturb it.
    const std::vector<eng::Node*> children = node->getChildren();
    for (eng::Node* child : children) {
        if (GXBase* base = convertToGXBase(child)) {
            base->runActionFadeTo(duration, target, delay, showChild, depth - 1, stopAll);
        } else {
            // A plain node has no saved opacity, so -2 fades it to 255. Its own children are not
            // visited.
            fadeNodeTo(child, duration, target, delay, showChild, stopAll, 255);
        }
    }
}

void GXBase::runActionFadeIn(float duration, float delay, bool show, int depth, bool stopAll) {
    // Target 255 fades from the current opacity, so everything is set to 0 first, and at once,
    // even when there is a delay.
    setOpacityAndChildren(0);
    runActionFadeTo(duration, 255, delay, show, depth, stopAll);
}

void GXBase::runActionFadeInCurrentOpacity(float duration, float delay, bool show, int depth, bool stopAll) {
    // The -1 is passed down and resolved by each node, so a child at opacity 128 returns to 128
    // whatever its parent has.
    runActionFadeTo(duration, -1, delay, show, depth, stopAll);
}

void GXBase::runActionFadeInSavedOpacity(float duration, float delay, bool show, int depth, bool stopAll) {
    runActionFadeTo(duration, -2, delay, show, depth, stopAll);
}

void GXBase::runActionFadeOut(float duration, float delay, bool hide, int depth, bool stopAll) {
    eng::Node* node = nodeInstance();
    const bool silentLayer = getGXInstanceType() == kGXLayerType && !node->isCascadeOpacityEnabled();
    if (!silentLayer) {
        fadeNodeOut(node, duration, delay, hide, stopAll);
    } else if (hide) {
        // The layer hides only when its children have finished: delay 0.5 and duration 1 hide it
        // after 1.5 seconds. Hiding it sooner would take the fading children off the screen.
        runSequence(node, {eng::DelayTime::create(delay + duration), eng::Hide::create()});
    }
    if (node->isCascadeOpacityEnabled()) return;
    const std::vector<eng::Node*> children = node->getChildren();
    for (eng::Node* child : children) {
        if (GXBase* base = convertToGXBase(child)) {
            base->runActionFadeOut(duration, delay, depth > 0 ? hide : false, depth - 1, stopAll);
        } else if (child->isVisible()) {
            fadeNodeOut(child, duration, delay, hide, stopAll);
        }
    }
}

// ---- moves, delays, repeats ----

void GXBase::runActionMoveTo(float duration, const eng::Vec2& position, float delay) {
    eng::Node* node = nodeInstance();
    if (delay > 0.0f) {
        runSequence(node, {eng::DelayTime::create(delay), eng::MoveTo::create(duration, position)});
    } else if (eng::MoveTo* move = eng::MoveTo::create(duration, position)) {
        node->runAction(move);
    }
}

void GXBase::runActionMoveIn(float duration, const eng::Vec2& offset, float delay) {
    eng::Node* node = nodeInstance();
    // Home is wherever the node stands now, so call this while it rests there, not in mid-move.
    // With home (100, 50) and offset (0, 200) it jumps to (100, 250), waits hidden, then appears
    // and moves back.
    const eng::Vec2 home = node->getPosition();
    node->setPosition(home + offset);
    node->setVisible(false);
    runSequence(node, {eng::DelayTime::create(delay), eng::Show::create(), eng::MoveTo::create(duration, home)});
}

void GXBase::runActionMoveOut(float duration, const eng::Vec2& offset, float delay) {
    eng::Node* node = nodeInstance();
    const eng::Vec2 home = node->getPosition();
    // Hide precedes the zero-length move, so the jump back home is not seen. Both targets are
    // fixed at the call, whatever moves the node during the delay.
    runSequence(node, {eng::DelayTime::create(delay), eng::MoveTo::create(duration, home + offset), eng::Hide::create(),
                       eng::MoveTo::create(0.0f, home)});
}

void GXBase::runActionDelayRemoveSelf(float delay) {
    // The pending removal is an action like the others: a fade with stopAll started on this node
    // meanwhile cancels it.
    runSequence(nodeInstance(), {eng::DelayTime::create(delay), eng::RemoveSelf::create(true)});
}

void GXBase::runActionDelay(float delay, Callback callback) {
    runSequence(nodeInstance(), {eng::DelayTime::create(delay), callOf(std::move(callback))});
}

void GXBase::runActionRepeat(float interval, unsigned times, Callback callback) {
    eng::FiniteTimeAction* call = callOf(std::move(callback));
    if (!call) return;
    // The wait comes first, so interval 0.5 and times 3 call back at about 0.5, 1.0 and 1.5
    // seconds, not at the start.
    eng::Sequence* step = eng::Sequence::create(eng::DelayTime::create(interval), call);
    if (!step) return;
    if (eng::Repeat* repeat = eng::Repeat::create(step, times)) nodeInstance()->runAction(repeat);
}

void GXBase::runActionRepeatForever(float interval, Callback callback) {
    eng::FiniteTimeAction* call = callOf(std::move(callback));
    if (!call) return;
    eng::Sequence* step = eng::Sequence::create(eng::DelayTime::create(interval), call);
    if (!step) return;
    // This has no end of its own; it runs until the node's actions are stopped.
    if (eng::RepeatForever* repeat = eng::RepeatForever::create(step)) nodeInstance()->runAction(repeat);
}

// ---- save and restore ----

void GXBase::saveCurrentPosition() { m_savedPosition = nodeInstance()->getPosition(); }

void GXBase::restoreSavedPosition(float duration) {
    if (duration > 0.0f) {
        runActionMoveTo(duration, m_savedPosition, 0.0f);
    } else {
        nodeInstance()->setPosition(m_savedPosition);
    }
}

void GXBase::restoreSavedPosition(float duration, bool enabledDuring, bool enabledAfter, bool recursive, float delay,
                                  Callback callback) {
    // enabledDuring applies before the delay, so it covers the wait as well as the flight. The
    // target is the position saved at the time of the call. If the actions are stopped midway,
    // enabledAfter is not applied and the callback does not run.
    runSequence(nodeInstance(), {GXActionSetEnabled::create(enabledDuring, recursive), eng::DelayTime::create(delay),
                                 eng::MoveTo::create(duration, m_savedPosition),
                                 GXActionSetEnabled::create(enabledAfter, recursive), callOf(std::move(callback))});
}

void GXBase::saveCurrentScale() {
    // Both axes are kept, so an uneven or mirrored scale survives; getSavedScale() reports only X.
    m_savedScaleX = nodeInstance()->getScaleX();
    m_savedScaleY = nodeInstance()->getScaleY();
}

void GXBase::restoreSavedScale(float duration) {
    eng::Node* node = nodeInstance();
    if (duration <= 0.0f) {
        node->setScale(m_savedScaleX, m_savedScaleY);
    } else if (eng::ScaleTo* scale = eng::ScaleTo::create(duration, m_savedScaleX, m_savedScaleY)) {
        node->runAction(scale);
    }
}

void GXBase::saveCurrentZOrder() { m_savedZOrder = nodeInstance()->getLocalZOrder(); }

void GXBase::restoreSavedZOrder() { nodeInstance()->setLocalZOrder(m_savedZOrder); }

void GXBase::saveCurrentGlobalZOrder() {
    // The engine's value is a float and the saved one an int, so a fraction cannot survive saving
    // and restoring.
    m_savedGlobalZOrder = gxCheckedInt("saveCurrentGlobalZOrder", nodeInstance()->getGlobalZOrder());
}

void GXBase::restoreSavedGlobalZOrder() { nodeInstance()->setGlobalZOrder(static_cast<float>(m_savedGlobalZOrder)); }

void GXBase::saveCurrentRotation() { m_savedRotation = nodeInstance()->getRotation(); }

void GXBase::restoreSavedRotation(float duration) {
    eng::Node* node = nodeInstance();
    if (duration <= 0.0f) {
        node->setRotation(m_savedRotation);
    } else if (eng::RotateTo* rotate = eng::RotateTo::create(duration, m_savedRotation)) {
        node->runAction(rotate);
    }
}

void GXBase::saveCurrentVisible() { m_savedVisible = nodeInstance()->isVisible(); }

void GXBase::restoreSavedVisible() { nodeInstance()->setVisible(m_savedVisible); }

void GXBase::saveCurrentOpacity() { m_savedOpacity = nodeInstance()->getOpacity(); }

void GXBase::restoreSavedOpacity(float duration) {
    eng::Node* node = nodeInstance();
    if (duration <= 0.0f) {
        node->setOpacity(m_savedOpacity);
    } else if (eng::FadeTo* fade = eng::FadeTo::create(duration, m_savedOpacity)) {
        node->runAction(fade);
    }
}

void GXBase::saveCurrentEnabled(bool recursive) {
    m_savedEnabled = m_enabled;
    if (!recursive) return;
    // The walk goes through GXBase children only; a GXBase node below a plain node is not reached.
    // restoreSavedEnabled takes the same path.
    for (eng::Node* child : nodeInstance()->getChildren()) {
        if (GXBase* base = convertToGXBase(child)) base->saveCurrentEnabled(true);
    }
}

void GXBase::restoreSavedEnabled(bool recursive) {
    // Passing false keeps setEnabled to this node. Each descendant restores its own flag below, so
    // a child saved as disabled stays disabled under an enabled parent.
    setEnabled(m_savedEnabled, false);
    if (!recursive) return;
    for (eng::Node* child : nodeInstance()->getChildren()) {
        if (GXBase* base = convertToGXBase(child)) base->restoreSavedEnabled(true);
    }
}

void GXBase::setSavedEnabled(bool enabled, bool recursive) {
    m_savedEnabled = enabled;
    if (!recursive) return;
    for (eng::Node* child : nodeInstance()->getChildren()) {
        // Only the saved flag changes here; the child's actual state follows at its next
        // restoreSavedEnabled.
        if (GXBase* base = convertToGXBase(child)) base->m_savedEnabled = enabled;
    }
}

void GXBase::saveCurrentProperties() {
    // Values are taken as they are at this moment, so a running move or fade leaves its halfway
    // values in the saved fields. Children are not saved.
    saveCurrentPosition();
    saveCurrentRotation();
    saveCurrentScale();
    saveCurrentZOrder();
    saveCurrentGlobalZOrder();
    saveCurrentVisible();
    saveCurrentEnabled(false);
    saveCurrentOpacity();
}
