#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "engine/scene/Scene.h"

namespace eng {
class Label;
class LayerGradient;
class Sprite;
class Touch;
}  // namespace eng

namespace host {

// What zarvelle shows until the game starts up: a gradient sky, three toys drawn in code that
// bob and spin, a ball parading along the bottom, a glitter fountain, a title and a status line. Tapping a toy makes
// it jump, change colour, throw sparks and play a tone; dragging moves it; two fingers on the
// sky pinch the toys bigger or smaller. Menu switches day and night, Back quits.
class ShowcaseScene : public eng::Scene {
public:
    static ShowcaseScene* create();
    ~ShowcaseScene() override;  // removes the tone file

    int getTapCount() const { return m_taps; }
    float getToyScale() const;

protected:
    ShowcaseScene() = default;
    bool init() override;

private:
    void addBackground();
    void addLabels();
    bool addToys();
    void addParade();
    void addFountain();
    void prepareSound();
    void listenToTouches();
    void listenToKeys();

    eng::Sprite* toyAt(const eng::Vec2& worldPoint) const;
    void tapToy(eng::Sprite* toy);
    void throwSparks(const eng::Vec2& worldPoint);
    void pinchMoved(const std::vector<eng::Touch*>& touches);
    void toggleNight();
    void setStatus(const std::string& text);

    eng::LayerGradient* m_sky = nullptr;   // children of the scene, not owned
    eng::Label* m_status = nullptr;
    eng::Node* m_toyStage = nullptr;        // holds the toys; pinching scales it
    std::vector<eng::Sprite*> m_toys;
    eng::Sprite* m_held = nullptr;          // the toy under the finger
    bool m_heldMoved = false;
    std::map<int, eng::Vec2> m_pinchTouches;  // fingers on the sky, by id
    float m_pinchStartDistance = 0.0f;
    float m_pinchStartScale = 1.0f;
    bool m_night = false;
    int m_taps = 0;
    std::string m_tonePath;                 // "" when no tone could be written
};

}  // namespace host
