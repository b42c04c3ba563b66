#pragma once

#include <string>

#include "engine/scene/Scene.h"

namespace eng {
class Label;
}

class GXCanvas;
class GXSprite;

namespace host {

// The paint showcase page: a sheet of paper to paint on with a finger, a row of paint pots, a
// row of brushes (soft, hard, chalk, spray, star, heart), an eraser and an undo button. A fast
// swipe leaves the same unbroken stroke as a slow one. Reached with the script command
// "showcase paint".
class PaintShowcase : public eng::Scene {
public:
    static PaintShowcase* create();

    GXCanvas* getCanvas() const { return m_canvas; }

protected:
    PaintShowcase() = default;
    bool init() override;

private:
    void addBackground();
    bool addCanvas();
    void addPaintPots();
    void addBrushes();
    void addTools();
    GXSprite* addChoice(const std::string& picture, const eng::Vec2& at, float height,
                        const std::string& caption);
    void chooseBrush(int index);
    void setStatus(const std::string& text);

    GXCanvas* m_canvas = nullptr;  // children of the scene, not owned
    eng::Label* m_status = nullptr;
    eng::Color3B m_color;
    int m_brush = 0;  // index of the brush a paint pot dips
};

}  // namespace host
