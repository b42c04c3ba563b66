#pragma once

#include "engine/timeline/InnerActionFrame.h"

// The inner-action keyframe of a layout: entering it during a play, on a nested layout, runs a
// clone of that layout's own timeline there, showing one frame, or playing the frame range or named animation
// once or looping, cut so that it ends with the outer timeline.
class GXInnerActionFrame : public eng::InnerActionFrame {
public:
    static GXInnerActionFrame* create();
    eng::Frame* clone() const override;

protected:
    GXInnerActionFrame() = default;
    void onEnter(int currentFrame) override;
};
