#pragma once

#include "engine/actions/ActionInterval.h"

// Waits a random time in [min, max) in steps of 0.0001 s. A new time is drawn at creation and at
// every start, so a repeated random delay waits a fresh time at each repetition. max <= min
// always waits min.
class GXActionDelayTimeRandom : public eng::DelayTime {
public:
    // Autoreleased; null with one log line for a negative or non-finite bound.
    static GXActionDelayTimeRandom* create(float minSeconds, float maxSeconds);

    GXActionDelayTimeRandom* clone() const override;  // same bounds, a new draw
    void startWithTarget(eng::Node* target) override;

    float getMinDuration() const { return m_min; }
    float getMaxDuration() const { return m_max; }

private:
    GXActionDelayTimeRandom(float minSeconds, float maxSeconds);
    float drawDuration() const;

    float m_min;
    float m_max;
};
