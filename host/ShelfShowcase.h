#pragma once

#include <string>

#include "engine/scene/Scene.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

class GXButton;
class GXHScrollLayer;
class GXVScrollLayer;

namespace host {

// The shelf showcase page: a sideways item shelf along the bottom that coasts after a flick and
// springs back at its ends, a paged shelf on the left with its page dots, a stage that shows the
// item last tapped, and three buttons (a bouncing, breathing one; one that squashes under the
// finger; a disabled grey one). Reached with the script command "showcase shelf".
class ShelfShowcase : public eng::Scene {
public:
    static ShelfShowcase* create();

    GXHScrollLayer* getBottomShelf() const { return m_bottom; }
    GXVScrollLayer* getSideShelf() const { return m_side; }
    const std::string& getPicked() const { return m_picked; }

protected:
    ShelfShowcase() = default;
    bool init() override;

private:
    void addBackground();
    void addBottomShelf();
    void addSideShelf();
    void addButtons();
    GXButton* addButton(const char* picture, const eng::Vec2& at, const char* caption);
    void pick(int kind);
    void setStatus(const std::string& text);

    GXHScrollLayer* m_bottom = nullptr;  // children of the scene, not owned
    GXVScrollLayer* m_side = nullptr;
    eng::Sprite* m_stage = nullptr;
    eng::Label* m_status = nullptr;
    std::string m_picked;
};

}  // namespace host
