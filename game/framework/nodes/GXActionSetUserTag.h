#pragma once

#include "engine/actions/ActionInstant.h"

// Sets the user tag of the interactive node that runs it. A target without GXBase is left alone,
// with one log line.
class GXActionSetUserTag : public eng::ActionInstant {
public:
    static GXActionSetUserTag* create(float tag);  // autoreleased

    GXActionSetUserTag* clone() const override;
    void update(float t) override;

private:
    explicit GXActionSetUserTag(float tag) : m_tag(tag) {}

    float m_tag;
};
