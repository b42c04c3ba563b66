/*
 * Plays a change of scene as a fade through a colour. The scheduled update adds up elapsed time,
 * and visit derives both the scene to show and the strength of the colour from it. The scenes'
 * lifecycle calls are split between onEnter and either finish, when the time is up, or onExit,
 * when the transition is replaced early; m_finished makes sure that only one of the two ends them.
 */
#include "engine/nodes/TransitionFade.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace eng {

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    if (!scene) {
        engineLog("TransitionFade", "needs a scene to go to");
        return nullptr;
    }
    auto* transition = new TransitionFade();
    transition->init();
    // A negative duration becomes zero, which ends the transition at its first update.
    transition->m_duration = std::max(0.0f, duration);
    transition->m_inScene = scene;
    // Taken now, not when the transition starts, so create it while the scene to fade out is
    // running. It may be null.
    transition->m_outScene = Director::getInstance()->getRunningScene();
    transition->m_color = color;
    transition->autorelease();
    return transition;
}

float TransitionFade::getProgress() const {
    // A zero duration counts as complete, which avoids dividing by zero.
    return m_duration > 0.0f ? clampf(m_elapsed / m_duration, 0.0f, 1.0f) : 1.0f;
}

uint8_t TransitionFade::getFadeOpacity() const {
    // Up to full colour at the midpoint, then back down.
    float t = getProgress();
    // Progress 0.25 gives cover 0.5 and opacity 128, 0.5 gives 255, and 0.75 is back at 128.
    float cover = t <= 0.5f ? t * 2.0f : (1.0f - t) * 2.0f;
    return static_cast<uint8_t>(std::lround(cover * 255.0f));
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    // The old scene is only told that it is leaving; it stays entered because visit still draws it
    // for the first half. If it is itself a fade, this call stops its clock.
    if (m_outScene) m_outScene->onExitTransitionDidStart();
    m_inScene->onEnter();
    scheduleUpdate();
}

void TransitionFade::onExit() {
    unscheduleUpdate();
    // Replaced before its end (a newer change of scene): both scenes leave the stage with it.
    if (!m_finished) {
        for (Scene* scene : {m_outScene.get(), m_inScene.get()}) {
            if (!scene) continue;
            scene->onExit();
            scene->cleanup();
        }
        m_finished = true;
    }
    Scene::onExit();
}

void TransitionFade::onExitTransitionDidStart() {
    // Faded out by a newer transition: this one stops where it is and never finishes.
    unscheduleUpdate();
    Scene::onExitTransitionDidStart();
}

void TransitionFade::update(float dt) {
    if (m_finished) return;
    m_elapsed += dt;
    if (m_elapsed >= m_duration) finish();
}

void TransitionFade::finish() {
    // Set before replaceScene, so that the onExit which follows from it does not exit and clean up
    // the new scene just as it takes over.
    m_finished = true;
    if (m_outScene) {
        m_outScene->onExit();
        m_outScene->cleanup();
    }
    m_inScene->onEnterTransitionDidFinish();
    Director::getInstance()->replaceScene(m_inScene.get());
    m_outScene = nullptr;
}

void TransitionFade::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    // The scenes swap at exactly 0.5, when the colour is fully opaque and hides the cut.
    Scene* shown = getProgress() < 0.5f ? m_outScene.get() : m_inScene.get();
    if (shown) shown->visit(renderer, parentTransform, parentFlags);
    uint8_t opacity = getFadeOpacity();
    if (opacity == 0) return;
    // The colour over everything, premultiplied, across the whole design area.
    const Size& size = Director::getInstance()->getWinSize();
    float a = opacity / 255.0f;
    // Each channel is scaled by the opacity: 200, 100, 0 at opacity 128 becomes 100, 50, 0.
    Color4B color(static_cast<uint8_t>(std::lround(m_color.r * a)), static_cast<uint8_t>(std::lround(m_color.g * a)),
                  static_cast<uint8_t>(std::lround(m_color.b * a)), opacity);
    Quad quad;
    quad.bl = {0.0f, 0.0f, 0.0f, color, 0.0f, 0.0f};
    quad.br = {size.width, 0.0f, 0.0f, color, 0.0f, 0.0f};
    quad.tl = {0.0f, size.height, 0.0f, color, 0.0f, 0.0f};
    quad.tr = {size.width, size.height, 0.0f, color, 0.0f, 0.0f};
    QuadCommand command;
    command.globalZ = m_globalZOrder;
    command.program = GLProgramCache::getInstance()->getProgram(GLProgramCache::kPositionColor);
    command.quads = &quad;
    command.quadCount = 1;
    renderer->addCommand(command);
    Node::visit(renderer, parentTransform, parentFlags);
}

}  // namespace eng
