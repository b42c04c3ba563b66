#pragma once

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace eng {

// A scene that plays between two others: over the first half of the duration the running scene
// fades out to a colour, over the second half the new scene fades in from it. Run it with
// Director::replaceScene; when it ends it replaces itself with the new scene. It enters and exits
// the two scenes itself: the old scene exits (and is cleaned up) at the end, the new one enters at
// the start and hears onEnterTransitionDidFinish at the end. Replaced by another transition before
// its end, it stops, and both its scenes exit when it does.
class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::BLACK);

    bool isTransition() const override { return true; }
    Scene* getInScene() const { return m_inScene.get(); }
    float getDuration() const { return m_duration; }
    float getProgress() const;                 // 0 at the start, 1 at the end
    uint8_t getFadeOpacity() const;            // of the colour over the scenes now

    void onEnter() override;
    void onExit() override;
    void onExitTransitionDidStart() override;
    void update(float dt) override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    TransitionFade() = default;

private:
    void finish();

    RefPtr<Scene> m_inScene;
    RefPtr<Scene> m_outScene;
    float m_duration = 0.0f;
    float m_elapsed = 0.0f;
    Color3B m_color;
    bool m_finished = false;
};

}  // namespace eng
