/*
 * Stops the sound whose id was stored at creation when the action updates; a clone holds the same
 * id, so it addresses the same sound.
 */
#include "game/framework/nodes/GXActionStopEffect.h"

#include <new>

#include "game/platform/GXUtils.h"

GXActionStopEffect* GXActionStopEffect::create(unsigned int effectId) {
    auto* action = new (std::nothrow) GXActionStopEffect(effectId);
    if (action) action->autorelease();
    return action;
}

GXActionStopEffect* GXActionStopEffect::clone() const { return create(m_effectId); }

void GXActionStopEffect::update(float) { GXUtils::stopEffect(static_cast<int>(m_effectId)); }
