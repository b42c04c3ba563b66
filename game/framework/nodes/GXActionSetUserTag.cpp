/*
 * Hands a stored tag to the running target on update, after converting that target to GXBase; a
 * failed conversion ends the update with the log line. Clones carry the same tag.
 */
#include "game/framework/nodes/GXActionSetUserTag.h"

#include <new>

#include "game/framework/touch/GXBase.h"
#include "game/platform/GXLog.h"

GXActionSetUserTag* GXActionSetUserTag::create(float tag) {
    auto* action = new (std::nothrow) GXActionSetUserTag(tag);
    if (action) action->autorelease();
    return action;
}

GXActionSetUserTag* GXActionSetUserTag::clone() const { return create(m_tag); }

void GXActionSetUserTag::update(float) {
    GXBase* base = GXBase::convertToGXBase(m_target);
    if (!base) {
        gxLog("GXActionSetUserTag", "target is not an interactive node");
        return;
    }
    base->setUserTag(m_tag);
}
