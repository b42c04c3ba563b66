/*
 * Carries a keyframe from entering to tweening: enter() remembers the next keyframe, and apply()
 * eases towards it.
 */
#include "engine/timeline/Frame.h"

#include "engine/timeline/Timeline.h"
#include "engine/timeline/TweenEasing.h"

namespace eng {

void Frame::enter(Frame* next, int currentFrame) {
    m_next = next;
    if (m_node) onEnter(currentFrame);
}

void Frame::apply(float percent) {
    // A keyframe with no next one keeps the value onEnter() showed.
    if (!m_tween || !m_node || !m_next) return;
    applyTweened(tweenEase(m_tweenType, percent, m_easingParams));
}

ActionTimeline* Frame::getActionTimeline() const { return m_timeline ? m_timeline->getActionTimeline() : nullptr; }

// Node, timeline and m_next are left out, since they belong to the track the source is in.
void Frame::copyFrameProperties(const Frame& other) {
    m_frameIndex = other.m_frameIndex;
    m_tween = other.m_tween;
    m_tweenType = other.m_tweenType;
    m_easingParams = other.m_easingParams;
}

}  // namespace eng
