/*
 * Starts a nested layout's animation when the outer timeline plays into this keyframe. The nested
 * layout's own timeline is a master that is only read and cloned; each entry ends the run before
 * it, chooses a frame range and plays the clone, cut to what the outer timeline has left.
 */
#include "game/framework/layout/GXInnerActionFrame.h"

#include <new>

#include "game/framework/layout/GXActionTimeline.h"
#include "game/framework/layout/GXLayerJson.h"

GXInnerActionFrame* GXInnerActionFrame::create() {
    auto* frame = new (std::nothrow) GXInnerActionFrame();
    if (frame) frame->autorelease();
    return frame;
}

eng::Frame* GXInnerActionFrame::clone() const {
    GXInnerActionFrame* copy = create();
    if (copy) copyInnerProperties(*copy);
    return copy;
}

void GXInnerActionFrame::onEnter(int) {
    eng::ActionTimeline* outer = getActionTimeline();
    if (!outer || !outer->isPlaying()) return;  // showing a frame (as after loading) starts nothing
    auto* nested = dynamic_cast<GXLayerJson*>(getNode());
    GXActionTimeline* master = nested ? nested->getActionTimeline() : nullptr;
    if (!master) return;
    GXActionTimeline* inner = master->clone();
    if (!inner) return;
    // The tag lets the next entry find this run. The stop has to come before runAction, or it
    // would end the new clone as well.
    inner->setTag(GXLayerJson::kTagTimeline);
    nested->stopAllActionsByTag(GXLayerJson::kTagTimeline);  // an earlier entry's run ends here
    nested->runAction(inner);
    if (getInnerActionType() == InnerActionType::SingleFrame) {
        inner->gotoFrameAndPause(getSingleFrameIndex());
        return;
    }
    int start = getStartFrameIndex();
    int end = getEndFrameIndex();
    if (isEnterWithName()) {
        if (getAnimationName() == kAllAnimations) {
            start = 0;
            end = master->getDuration();
        } else if (const eng::AnimationInfo* info = master->getAnimationInfo(getAnimationName())) {
            start = info->startIndex;
            end = info->endIndex;
        }
    }
    const int outerLeft = outer->getDuration() - getFrameIndex();
    // With 100 outer frames and this keyframe at 80, 20 are left, so an inner range of 10 to 50 is
    // cut to 10 to 30.
    if (outerLeft - (end - start) < 0) end = start + outerLeft;
    inner->gotoFrameAndPlay(start, end, getInnerActionType() == InnerActionType::LoopAction);
}
