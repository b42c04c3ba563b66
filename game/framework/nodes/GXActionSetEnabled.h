#pragma once

#include "engine/actions/ActionInstant.h"

// Enables or disables the interactive node that runs it (GXBase::setEnabled), so a step of
// untouchability can sit inside a sequence. A target without GXBase is left alone, with one log line.
class GXActionSetEnabled : public eng::ActionInstant {
public:
    static GXActionSetEnabled* create(bool enabled, bool recursive);  // autoreleased

    GXActionSetEnabled* clone() const override;
    void update(float t) override;

private:
    GXActionSetEnabled(bool enabled, bool recursive) : m_enabled(enabled), m_recursive(recursive) {}

    bool m_enabled;
    bool m_recursive;
};
