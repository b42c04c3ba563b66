#pragma once

#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animation.h"
#include "engine/base/RefPtr.h"

namespace eng {

class Sprite;

// Plays an animation on a sprite: each frame is shown from the moment its delay units before it
// have passed, every loop in turn, and the last frame at the end. The duration is the
// animation's duration times its loops, read again at each start so that a sequence times the
// animation as it is then. When the animation restores the original frame, the frame the sprite
// showed at the start comes back when the action stops (at its end or when removed). A target
// that is not a sprite is left alone, with one log line.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);  // null and one log line for null

    Animate* clone() const override;    // on a copy of the animation
    Animate* reverse() const override;  // the frames in reverse order

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    Animation* getAnimation() const { return m_animation.get(); }
    int getCurrentFrameIndex() const { return m_shown; }  // -1 before the first frame is shown

private:
    explicit Animate(Animation* animation);
    void refreshTiming();
    int frameIndexAt(float t) const;

    RefPtr<Animation> m_animation;
    std::vector<float> m_frameStarts;     // seconds into one play when each frame starts
    float m_playDuration = 0.0f;          // one play of the animation, in seconds
    Sprite* m_sprite = nullptr;           // the target as a sprite; not retained
    RefPtr<SpriteFrame> m_originalFrame;  // what the sprite showed at the start
    int m_shown = -1;
};

}  // namespace eng
