#pragma once

#include "engine/actions/ActionInstant.h"

// Sets the local z order of the node that runs it.
class GXActionSetZOrder : public eng::ActionInstant {
public:
    static GXActionSetZOrder* create(int zOrder);  // autoreleased

    GXActionSetZOrder* clone() const override;
    void update(float t) override;

private:
    explicit GXActionSetZOrder(int zOrder) : m_zOrder(zOrder) {}

    int m_zOrder;
};
