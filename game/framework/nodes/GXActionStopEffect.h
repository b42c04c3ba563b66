#pragma once

#include "engine/actions/ActionInstant.h"

// Stops one playing sound effect by its audio id (GXUtils::stopEffect).
class GXActionStopEffect : public eng::ActionInstant {
public:
    static GXActionStopEffect* create(unsigned int effectId);  // autoreleased

    GXActionStopEffect* clone() const override;
    void update(float t) override;

private:
    explicit GXActionStopEffect(unsigned int effectId) : m_effectId(effectId) {}

    unsigned int m_effectId;
};
