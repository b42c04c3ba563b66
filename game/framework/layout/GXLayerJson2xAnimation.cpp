// The animation operations of GXLayerJson2x: every play runs a clone of the master timeline.

#include "game/framework/layout/GXActionTimeline.h"
#include "game/framework/layout/GXLayerJson2x.h"
#include "game/platform/GXLog.h"

// Loads the master timeline once and keeps it as m_timeline; no play call runs this object itself.
// When the content yields no timeline, m_timeline stays null, which the play methods answer with
// nullptr and getAnimationDuration with 0.
void GXLayerJson2x::readTimeline(const eng::JsonValue& content) {
    m_timeline.reset(GXActionTimeline::createActionTimeline(content));
    if (!m_timeline) return;
    m_timeline->setTag(kTagTimeline);
    m_timeline->gotoFrame(this, 0);  // every node shows its frame-0 values from the start
}

// Needs a non-null m_timeline, which every caller checks first. Stopping comes before cloning, so
// the new clone is not among what gets stopped.
GXActionTimeline* GXLayerJson2x::prepareClone(bool stopOthers) {
    if (stopOthers) {
        stopAllAnimation();
        m_timeline->stopAllNodeAction(this);
    }
    GXActionTimeline* clone = m_timeline->clone();
    if (clone) clone->setTag(kTagTimeline);
    return clone;
}

// Starts the clone on target, or on this layer when target is null. The callers position the clone
// with play or gotoFrameAndPlay only after this returns, so the callback sees it already running
// but not yet at its start frame.
void GXLayerJson2x::runClone(GXActionTimeline* clone, eng::Node* target, const TimelineCallback& callback) {
    if (target) {
        clone->setAnimationTarget(target);
        target->runAction(clone);
    } else {
        runAction(clone);
    }
    if (callback) callback(clone);  // before the first frame, so the caller can set its callbacks
}

// Called before prepareClone, so a misspelled name is logged and leaves the running animations
// untouched. It reads m_timeline without a check; callers test that first.
bool GXLayerJson2x::hasAnimation(const char* name, const char* operation) const {
    if (m_timeline->isAnimationInfoExists(name)) return true;
    gxLog(operation, std::string("no animation named ") + name + " in " + getJsonFileName());
    return false;
}

GXActionTimeline* GXLayerJson2x::playAllAnimation(bool stopOthers, bool loop, eng::Node* target,
                                                  TimelineCallback callback) {
    if (!m_timeline) return nullptr;
    GXActionTimeline* clone = prepareClone(stopOthers);
    if (!clone) return nullptr;
    runClone(clone, target, callback);
    clone->gotoFrameAndPlay(0, loop);
    return clone;
}

GXActionTimeline* GXLayerJson2x::playAnimation(const char* name, bool stopOthers, bool loop, eng::Node* target,
                                               TimelineCallback callback) {
    if (!name || !*name) return playAllAnimation(stopOthers, loop, target, nullptr);
    if (!m_timeline || !hasAnimation(name, "GXLayerJson2x::playAnimation")) return nullptr;
    GXActionTimeline* clone = prepareClone(stopOthers);
    if (!clone) return nullptr;
    runClone(clone, target, callback);
    clone->play(name, loop);
    return clone;
}

GXActionTimeline* GXLayerJson2x::playAnimationOnly(const char* name, bool stopOthers, bool loop, eng::Node* target,
                                                   TimelineCallback callback) {
    return playAnimationFramesOnly(name, stopOthers, loop, target, std::move(callback), false);
}

GXActionTimeline* GXLayerJson2x::playAnimationFramesOnly(const char* name, bool stopOthers, bool loop,
                                                         eng::Node* target, TimelineCallback callback) {
    return playAnimationFramesOnly(name, stopOthers, loop, target, std::move(callback), true);
}

// Shared body of the two public variants, which differ only in framesToo. The clone keeps every
// timeline in playAnimation; here the ones outside the named animation are removed before it runs.
// Trimming touches the clone alone, so the master can still play other names later.
GXActionTimeline* GXLayerJson2x::playAnimationFramesOnly(const char* name, bool stopOthers, bool loop,
                                                         eng::Node* target, TimelineCallback callback,
                                                         bool framesToo) {
    if (!name || !*name) return playAllAnimation(stopOthers, loop, target, nullptr);
    if (!m_timeline || !hasAnimation(name, "GXLayerJson2x::playAnimationFramesOnly")) return nullptr;
    GXActionTimeline* clone = prepareClone(stopOthers);
    if (!clone) return nullptr;
    clone->removeOtherAnimationTimeline(name, framesToo);
    runClone(clone, target, callback);
    clone->play(name, loop);
    return clone;
}

// Plays on node with position frames taken relative to it. An empty name plays the whole timeline
// from frame 0.
GXActionTimeline* GXLayerJson2x::playAnimationRelative(eng::Node* node, const char* name, bool stopAll, bool loop,
                                                       TimelineCallback callback) {
    bool named = name && *name;
    if (!m_timeline || !node) return nullptr;
    if (named && !hasAnimation(name, "GXLayerJson2x::playAnimationRelative")) return nullptr;
    // Stops every action of node, not just tagged timelines. The layer's other animations go on,
    // because prepareClone gets false.
    if (stopAll) node->stopAllActions();
    GXActionTimeline* clone = prepareClone(false);
    if (!clone) return nullptr;
    if (named) clone->removeOtherAnimationTimeline(name, true);
    // Set before the clone runs, so the first applied frame is already relative.
    clone->setPositionFrameRelative(node);
    runClone(clone, node, callback);
    if (named) {
        clone->play(name, loop);
    } else {
        clone->gotoFrameAndPlay(0, loop);
    }
    return clone;
}

// Works by the shared tag, which is why prepareClone tags each clone. It asks this layer only; a
// clone started on another target runs there.
void GXLayerJson2x::stopAllAnimation() { stopAllActionsByTag(kTagTimeline); }

float GXLayerJson2x::getAnimationDuration(const char* name) {
    return m_timeline ? m_timeline->getAnimationDuration(name) : 0.0f;
}
