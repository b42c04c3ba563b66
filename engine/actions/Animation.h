#pragma once

#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/nodes/SpriteFrame.h"

namespace eng {

// One picture of a frame animation and how long it stays, in delay units of its animation.
// Fixed once made, so animations share their frames.
class AnimationFrame : public Ref {
public:
    // Null and one log line for a null frame or a delay that is negative or not a number.
    static AnimationFrame* create(SpriteFrame* spriteFrame, float delayUnits);

    SpriteFrame* getSpriteFrame() const { return m_spriteFrame.get(); }
    float getDelayUnits() const { return m_delayUnits; }

private:
    AnimationFrame(SpriteFrame* spriteFrame, float delayUnits)
        : m_spriteFrame(spriteFrame), m_delayUnits(delayUnits) {}

    RefPtr<SpriteFrame> m_spriteFrame;
    float m_delayUnits;
};

// A frame animation: pictures shown one after another, each for its delay units times the
// seconds per unit, played a number of times. With restore-original-frame set, a sprite goes
// back to the frame it showed before once the animation stops. Played by the Animate action.
class Animation : public Ref {
public:
    // An empty animation playing once; frames are added later.
    static Animation* create();
    // One unit per frame, `delayPerUnit` seconds each. Null and one log line for a null frame in
    // the list or a delay that is negative or not a number. An empty list is an empty animation.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);
    // Frames with their own units; the same checks.
    static Animation* create(const std::vector<AnimationFrame*>& frames, float delayPerUnit,
                             unsigned loops = 1);

    // ---- frames ----
    bool addSpriteFrame(SpriteFrame* frame);  // one unit; false and one log line for null
    const std::vector<RefPtr<AnimationFrame>>& getFrames() const { return m_frames; }
    size_t getFrameCount() const { return m_frames.size(); }

    // ---- timing ----
    float getDelayPerUnit() const { return m_delayPerUnit; }
    bool setDelayPerUnit(float seconds);  // false and one log line when unusable
    float getTotalDelayUnits() const;
    float getDuration() const;                     // one play, in seconds: total units x seconds per unit
    unsigned getLoops() const { return m_loops; }  // zero: the animation shows nothing
    void setLoops(unsigned loops) { m_loops = loops; }
    bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }

    Animation* clone() const;     // autoreleased; its own settings, the frames shared
    Animation* reversed() const;  // autoreleased; the frames in reverse order

private:
    Animation() = default;

    std::vector<RefPtr<AnimationFrame>> m_frames;
    float m_delayPerUnit = 0.0f;
    unsigned m_loops = 1;
    bool m_restoreOriginalFrame = false;
};

}  // namespace eng
