/*
 * Forwards two stored flags to the running target on update, once the target has been converted to
 * GXBase.
 */
#include "game/framework/nodes/GXActionSetEnabled.h"

#include <new>

#include "game/framework/touch/GXBase.h"
#include "game/platform/GXLog.h"

GXActionSetEnabled* GXActionSetEnabled::create(bool enabled, bool recursive) {
    auto* action = new (std::nothrow) GXActionSetEnabled(enabled, recursive);
    if (action) action->autorelease();
    return action;
}

GXActionSetEnabled* GXActionSetEnabled::clone() const { return create(m_enabled, m_recursive); }

void GXActionSetEnabled::update(float) {
    // The conversion gives null for a target that is not interactive, hence the check before the
    // call.
    GXBase* base = GXBase::convertToGXBase(m_target);
    if (!base) {
        gxLog("GXActionSetEnabled", "target is not an interactive node");
        return;
    }
    base->setEnabled(m_enabled, m_recursive);
}
