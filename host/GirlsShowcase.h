#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "host/GirlFigure.h"

namespace eng {
class Label;
class Node;
}  // namespace eng

class GXHScrollLayer;

namespace host {

// The girls showcase page: the four girls at full length in the playroom, with a shelf of
// wardrobe icons along the bottom. Tapping an icon puts that item on the next girl in turn
// (girl 1, 2, 3, 4, 1, ...). Reached with the script command "showcase girls".
class GirlsShowcase : public eng::Scene {
public:
    static GirlsShowcase* create();

    GXHScrollLayer* getShelf() const { return m_shelf; }
    // The choices the girl (0..3) wears now.
    const GirlFigure::Choices& getOutfit(int girl) const { return m_outfits[girl]; }

protected:
    GirlsShowcase() = default;
    bool init() override;

private:
    struct Item {
        std::string category;
        std::string number;
    };

    void addBackground();
    bool addGirls();
    void addShelf();
    bool showGirl(int girl);
    void dress(const Item& item);

    std::vector<Item> m_items;
    std::vector<GirlFigure::Choices> m_outfits = std::vector<GirlFigure::Choices>(4);
    std::vector<eng::Node*> m_figures = std::vector<eng::Node*>(4, nullptr);  // children, not owned
    GXHScrollLayer* m_shelf = nullptr;
    eng::Label* m_status = nullptr;
    int m_nextGirl = 0;
};

}  // namespace host
