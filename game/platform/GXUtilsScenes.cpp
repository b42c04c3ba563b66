// Scene changes and particle effects.
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/TransitionFade.h"
#include "engine/scene/Director.h"
#include "game/framework/touch/GXBase.h"
#include "game/platform/GXLog.h"
#include "game/platform/GXUtils.h"

// Replaces the running scene, directly or behind a fade, and starts particle effects inside a
// node. Zero seconds means no fade, and if the fade cannot be created the scene is still shown
// without it. The other showScene takes a transition that the caller has already built. A null
// scene or parent is logged and nothing changes.
void GXUtils::showScene(eng::Scene* scene, float seconds) {
    if (!scene) {
        gxLog("showScene", "no scene");
        return;
    }
    eng::Scene* next = seconds != 0.0f ? eng::TransitionFade::create(seconds, scene) : scene;
    eng::Director::getInstance()->replaceScene(next ? next : scene);
}

void GXUtils::showScene(eng::Scene* transition) {
    if (!transition) {
        gxLog("showScene", "no scene");
        return;
    }
    eng::Director::getInstance()->replaceScene(transition);
}

eng::ParticleSystemQuad* GXUtils::playParticle(const std::string& file, eng::Node* parent, int z, bool autoRemove,
                                               bool atCentre, const eng::Vec2& position, float scale,
                                               float rotation) {
    if (!parent) {
        gxLog("playParticle", "no parent for " + file);
        return nullptr;
    }
    eng::ParticleSystemQuad* particle = eng::ParticleSystemQuad::create(file);
    if (!particle) return nullptr;
    // With autoRemove the effect leaves its parent once finished, so the caller should not hold on
    // to the returned pointer beyond that.
    particle->setAutoRemoveOnFinish(autoRemove);
    // When centred, the position argument is ignored.
    if (atCentre) {
        // An interactive node's content may differ from its content size (a layer is where its
        // children are), so it is asked for its own rectangle.
        if (GXBase* interactive = GXBase::convertToGXBase(parent)) {
            particle->setPosition(interactive->getContentRectInNode().getCenter());
        } else {
            const eng::Size& size = parent->getContentSize();
            particle->setPosition(size.width / 2.0f, size.height / 2.0f);
        }
    } else {
        particle->setPosition(position);
    }
    particle->setScale(scale);
    particle->setRotation(rotation);
    // The file serves as the child's name, so the effect can later be found by it.
    parent->addChild(particle, z, file);
    return particle;
}
