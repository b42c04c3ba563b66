#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace eng {
class Label;
}

class GXActionTimeline;
class GXLayerJson;

namespace host {

// The layout showcase page: the generated stage layout (a node of every kind the engine draws)
// flies in with its "aniShow" animation, then loops "aniIdle"; the nested badge spins on its own
// timeline, and the "play" button plays the fly-in again. The frame events the timeline raises
// are shown along the top. Reached with the script command "showcase layout".
class LayoutShowcase : public eng::Scene {
public:
    static constexpr const char* kStageFile = "showcase/layout/stage.json";

    static LayoutShowcase* create();  // null when the stage layout cannot be loaded

    GXLayerJson* getStage() const { return m_stage; }
    const std::vector<std::string>& getEvents() const { return m_events; }

protected:
    LayoutShowcase() = default;
    bool init() override;

private:
    void playShow();
    void playIdle();
    void listenTo(GXActionTimeline* timeline);  // its frame events go to listen()
    void listen(const std::string& event);

    GXLayerJson* m_stage = nullptr;  // a child of the scene
    eng::Label* m_status = nullptr;
    std::vector<std::string> m_events;
};

}  // namespace host
