#pragma once

#include <string>

#include "engine/timeline/Frame.h"

namespace eng {

// A keyframe that starts an animation of the node's own timeline (a nested layout's): looping,
// once, or showing one frame, over a frame range or a named animation (kAllAnimations: all of
// it). The engine keeps the data; entering does nothing here, and the layer that knows how nodes
// carry their timelines overrides onEnter.
class InnerActionFrame : public Frame {
public:
    enum class InnerActionType { LoopAction = 0, NoLoopAction = 1, SingleFrame = 2 };
    static constexpr const char* kAllAnimations = "-- ALL --";

    static InnerActionFrame* create();
    Frame* clone() const override;

    void setInnerActionType(InnerActionType type) { m_innerActionType = type; }
    InnerActionType getInnerActionType() const { return m_innerActionType; }
    void setSingleFrameIndex(int index) { m_singleFrameIndex = index; }
    int getSingleFrameIndex() const { return m_singleFrameIndex; }
    // A range, or an animation by name; the one set last counts.
    void setStartFrameIndex(int frame);
    int getStartFrameIndex() const { return m_startFrameIndex; }
    void setEndFrameIndex(int frame);
    int getEndFrameIndex() const { return m_endFrameIndex; }
    void setAnimationName(const std::string& name);
    const std::string& getAnimationName() const { return m_animationName; }
    bool isEnterWithName() const { return m_enterWithName; }

protected:
    InnerActionFrame() = default;
    void onEnter(int currentFrame) override;
    void copyInnerProperties(InnerActionFrame& copy) const;  // type, single frame, range or name

private:
    InnerActionType m_innerActionType = InnerActionType::LoopAction;
    int m_singleFrameIndex = 0;
    int m_startFrameIndex = 0;
    int m_endFrameIndex = 0;
    std::string m_animationName = kAllAnimations;
    bool m_enterWithName = false;
};

}  // namespace eng
