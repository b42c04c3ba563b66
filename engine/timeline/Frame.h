#pragma once

#include <vector>

#include "engine/base/Ref.h"

namespace eng {

class ActionTimeline;
class Node;
class Timeline;

// One keyframe of a timeline track: a frame index, whether the value tweens towards the next
// keyframe, and its easing (tween type and the custom curve's points, see TweenEasing.h).
// onEnter() shows the keyframe's own value when the playhead reaches it; apply() shows the
// value `percent` of the way to the next keyframe. The node is not retained.
class Frame : public Ref {
public:
    virtual Frame* clone() const = 0;  // autoreleased, without node and timeline

    // The playhead entered this keyframe at `currentFrame`; `next` is the following keyframe or null.
    void enter(Frame* next, int currentFrame);
    // Between this keyframe and `next`: eases `percent` (0..1) and shows the value there.
    void apply(float percent);

    void setFrameIndex(int index) { m_frameIndex = index; }
    int getFrameIndex() const { return m_frameIndex; }
    void setTween(bool tween) { m_tween = tween; }
    bool isTween() const { return m_tween; }
    void setTweenType(int type) { m_tweenType = type; }
    int getTweenType() const { return m_tweenType; }
    void setEasingParams(const std::vector<float>& params) { m_easingParams = params; }
    const std::vector<float>& getEasingParams() const { return m_easingParams; }

    virtual void setNode(Node* node) { m_node = node; }
    Node* getNode() const { return m_node; }
    void setTimeline(Timeline* timeline) { m_timeline = timeline; }
    Timeline* getTimeline() const { return m_timeline; }
    ActionTimeline* getActionTimeline() const;  // the action the track belongs to, or null

protected:
    Frame() = default;
    virtual void onEnter(int currentFrame) = 0;  // shows this keyframe's value
    // Shows the value eased `t` of the way to the next keyframe; nothing for kinds that jump.
    virtual void applyTweened(float) {}
    void copyFrameProperties(const Frame& other);  // index, tween flag and easing

    // A new T with `source`'s common properties, then copyValue(copy) for the kind's own.
    template <typename T, typename CopyValue>
    static Frame* cloneAs(const T& source, CopyValue copyValue) {
        T* copy = T::create();
        if (copy) {
            copy->copyFrameProperties(source);
            copyValue(*copy);
        }
        return copy;
    }

    Frame* m_next = nullptr;  // set on entering, for the tween that follows (same track)

    int m_frameIndex = 0;
    bool m_tween = true;
    int m_tweenType = 0;
    std::vector<float> m_easingParams;
    Node* m_node = nullptr;
    Timeline* m_timeline = nullptr;
};

}  // namespace eng
