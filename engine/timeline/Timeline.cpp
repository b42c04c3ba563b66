/*
 * Keeps a track's keyframes sorted and turns a playhead position into enter and apply calls on
 * them. gotoFrame finds the keyframe at the position, enters what has been passed since the last
 * call, then tweens within the current gap. It remembers its place as an index into the list, so
 * changes to the list discard that index. Nothing happens until the track has both a node and a
 * keyframe.
 */
#include "engine/timeline/Timeline.h"

#include <algorithm>
#include <new>

namespace eng {

Timeline* Timeline::create() {
    auto* timeline = new (std::nothrow) Timeline();
    if (timeline) timeline->autorelease();
    return timeline;
}

Timeline* Timeline::clone() const {
    Timeline* copy = create();
    if (!copy) return nullptr;
    copy->m_actionTag = m_actionTag;
    for (const RefPtr<Frame>& frame : m_frames) {
        if (Frame* frameCopy = frame->clone()) copy->addFrame(frameCopy);
    }
    return copy;
}

void Timeline::addFrame(Frame* frame) {
    if (!frame) return;
    // upper_bound puts a new frame behind those with the same index: a 10 added to 0, 10, 20 lands
    // between 10 and 20.
    auto after = std::upper_bound(m_frames.begin(), m_frames.end(), frame->getFrameIndex(),
                                  [](int index, const RefPtr<Frame>& f) { return index < f->getFrameIndex(); });
    m_frames.insert(after, RefPtr<Frame>(frame));
    frame->setTimeline(this);
    frame->setNode(m_node);
    // The insertion may have shifted positions, so the remembered index no longer counts.
    m_current = kNone;
}

void Timeline::removeFrame(Frame* frame) {
    auto it = std::find_if(m_frames.begin(), m_frames.end(), [frame](const RefPtr<Frame>& f) { return f.get() == frame; });
    if (it == m_frames.end()) return;
    // Done before the erase, which may drop the last reference to the frame.
    frame->setTimeline(nullptr);
    m_frames.erase(it);
    m_current = kNone;
}

void Timeline::setNode(Node* node) {
    m_node = node;
    for (const RefPtr<Frame>& frame : m_frames) frame->setNode(node);
}

int Timeline::keyframeAt(int frame) const {
    auto after = std::upper_bound(m_frames.begin(), m_frames.end(), frame,
                                  [](int index, const RefPtr<Frame>& f) { return index < f->getFrameIndex(); });
    return static_cast<int>(after - m_frames.begin()) - 1;
}

void Timeline::gotoFrame(int frame) {
    if (m_frames.empty() || !m_node) return;
    const int target = keyframeAt(frame);
    if (frame < m_lastFrame) m_current = kNone;  // backwards: start afresh at the keyframe there
    m_lastFrame = frame;
    const int count = static_cast<int>(m_frames.size());
    auto nextOf = [this, count](int i) { return i + 1 < count ? m_frames[i + 1].get() : nullptr; };
    if (frame < m_frames.front()->getFrameIndex()) {
        // Before the first keyframe: show its value, but it is entered only when reached.
        if (m_current != kBeforeFirst) m_frames.front()->enter(nextOf(0), frame);
        m_current = kBeforeFirst;
        return;
    }
    if (target != m_current) {
        // With keyframes at 0, 10 and 20, moving from frame 5 to 25 enters the second and third;
        // after a reset, going to 25 enters only the third.
        const int first = m_current == kBeforeFirst                  ? 0
                          : (m_current == kNone || target < m_current) ? target
                                                                       : m_current + 1;
        for (int i = first; i <= target; ++i) m_frames[i]->enter(nextOf(i), frame);
        m_current = target;
    }
    Frame* current = m_frames[target].get();
    Frame* next = nextOf(target);
    // On the keyframe itself entering has already set the value. Between keyframes 10 and 20,
    // frame 13 applies 0.3.
    if (next && frame > current->getFrameIndex()) {
        float span = static_cast<float>(next->getFrameIndex() - current->getFrameIndex());
        float percent = span > 0.0f ? static_cast<float>(frame - current->getFrameIndex()) / span : 1.0f;
        current->apply(std::min(percent, 1.0f));
    }
}

}  // namespace eng
