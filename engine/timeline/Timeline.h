#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/timeline/Frame.h"

namespace eng {

class ActionTimeline;
class Node;

// One property track of a timeline: keyframes in frame order for the node with its action tag.
// Going to a frame enters every keyframe the playhead passes (so events between two steps are
// not lost) and tweens from the current keyframe towards the next. Before its first keyframe the
// track shows that keyframe's value.
class Timeline : public Ref {
public:
    static Timeline* create();
    Timeline* clone() const;  // autoreleased; keyframes cloned, no node

    void setActionTag(int tag) { m_actionTag = tag; }
    int getActionTag() const { return m_actionTag; }
    void addFrame(Frame* frame);  // kept in frame order; later keyframes of one index follow
    void reserveFrames(size_t count) { m_frames.reserve(count); }  // room for as many as will come
    void removeFrame(Frame* frame);
    const std::vector<RefPtr<Frame>>& getFrames() const { return m_frames; }

    void setNode(Node* node);  // not retained
    Node* getNode() const { return m_node; }
    void setActionTimeline(ActionTimeline* action) { m_actionTimeline = action; }
    ActionTimeline* getActionTimeline() const { return m_actionTimeline; }

    // Shows the track at `frame`: after a reset (or going backwards) only the keyframe there is
    // entered, going forwards every keyframe passed on the way.
    void gotoFrame(int frame);
    void reset() { m_current = kNone; }  // the next gotoFrame enters only the keyframe it shows

private:
    Timeline() = default;
    static constexpr int kNone = -1;         // no keyframe entered
    static constexpr int kBeforeFirst = -2;  // the first keyframe's value shown ahead of it

    int keyframeAt(int frame) const;  // index of the last keyframe at or before `frame`, -1 before the first

    std::vector<RefPtr<Frame>> m_frames;
    int m_actionTag = 0;
    Node* m_node = nullptr;
    ActionTimeline* m_actionTimeline = nullptr;
    int m_current = kNone;  // the keyframe entered last
    int m_lastFrame = 0;
};

}  // namespace eng
