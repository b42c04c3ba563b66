#pragma once

#include <string>

#include "engine/actions/Animation.h"
#include "engine/base/RefPtr.h"
#include "game/framework/nodes/GXSprite.h"

namespace eng {
class Action;
}

// A GXSprite that plays a frame animation made from numbered picture files ("walk001.png",
// "walk002.png", ...). The animation it plays runs under kAniTag, so playing again or stopping
// replaces only that one and leaves the sprite's other actions running.
class GXSpriteAni : public GXSprite {
public:
    static constexpr int kAniTag = 1331;
    static constexpr int kMaxDigits = 16;  // widest zero padding of a frame number

    static GXSpriteAni* create(const std::string& file);  // premultiplied; null when missing

    // `prefix` + `number` zero-padded to `digits` digits + ".png"; digits of 0 pad nothing.
    static std::string aniFileName(const std::string& prefix, long long number, int digits);

    // Stops every action and drops the previous animation, then builds one from the `count`
    // files numbered from `firstNumber` that load (a missing one logs a line and is skipped),
    // each frame the whole picture, `delayPerFrame` seconds apiece, played `loops` times, going
    // back to the original frame at its end when `restoreFrame`. A negative count, digits outside
    // 0..kMaxDigits or an unusable delay log one line and leave no animation.
    void initAni(const std::string& prefix, int count, float delayPerFrame, unsigned loops, bool restoreFrame,
                 int firstNumber, int digits);
    // stopAni(restoreFirst), then plays the animation, backwards when `reverse`, for ever when
    // `loop`. Without an animation or with no frames in it, nothing plays (one log line).
    void playAni(bool loop, bool restoreFirst, bool reverse);
    // stopAni(restoreFirst), then runs `action` as the animation (null: one log line).
    void playAni(eng::Action* action, bool restoreFirst);
    // Stops the animation; with `restore`, restoreToOriginalFrame().
    void stopAni(bool restore);
    // Shows the whole picture of the sprite file again, keeping anchor, colour, opacity and flips.
    void restoreToOriginalFrame();

    eng::Animation* getAnimation() const { return m_animation.get(); }  // null before initAni

protected:
    GXSpriteAni() = default;

private:
    eng::RefPtr<eng::Animation> m_animation;
};
