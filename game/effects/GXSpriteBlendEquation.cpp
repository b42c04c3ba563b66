/*
 * Brackets a sprite's drawing with two renderer commands that switch the blend equation and
 * restore it. visit only queues them; the GL state changes later, when the renderer runs them, so
 * both must carry the same global Z order as the sprite.
 */
#include "game/effects/GXSpriteBlendEquation.h"

#include "engine/render/CustomCommand.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/Renderer.h"

GXSpriteBlendEquation* GXSpriteBlendEquation::create(const std::string& fileName) {
    return make<GXSpriteBlendEquation>(
        [&](GXSpriteBlendEquation* s) { return s->initWithFile(fileName, true); });
}

// Add is the equation in force between sprites, so that mode needs no switch. The mode is read
// when the command runs, not when it was queued.
void GXSpriteBlendEquation::onBeforeVisitScissor() {
    if (m_blendEquationMode == kSubtract)
        eng::GLStateCache::get().setBlendEquation(eng::BlendEquation::Subtract);
    if (m_blendEquationMode == kReverseSubtract) {
        eng::GLStateCache::get().setBlendEquation(eng::BlendEquation::ReverseSubtract);
    }
}

void GXSpriteBlendEquation::onAfterVisitScissor() {
    if (m_blendEquationMode != kAdd) eng::GLStateCache::get().setBlendEquation(eng::BlendEquation::Add);
}

void GXSpriteBlendEquation::visit(eng::Renderer* renderer, const eng::Mat4& parentTransform,
                                  uint32_t parentFlags) {
    if (!isVisible() || !renderer) return;
    // The commands keep the sprite alive until the renderer has run them.
    eng::RefPtr<GXSpriteBlendEquation> self(this);
    renderer->addCommand(eng::CustomCommand{getGlobalZOrder(), [self]() { self->onBeforeVisitScissor(); }});
    // Queued between the two commands, so the children are blended the same way.
    GXSprite::visit(renderer, parentTransform, parentFlags);
    renderer->addCommand(eng::CustomCommand{getGlobalZOrder(), [self]() { self->onAfterVisitScissor(); }});
}
