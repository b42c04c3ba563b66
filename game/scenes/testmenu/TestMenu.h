#pragma once

#include <vector>

#include "game/app/GameNumber.h"
#include "game/framework/nodes/GXLayer.h"

namespace eng {
class Label;
}

// The developers' menu, titled "Test Menu": every game scene by name as a text item, in number
// order, and "Back". A registered scene opens through Loading::gotoScene; one not built yet is
// greyed and does nothing. "Back" and the back key go to the home scene. Registered as
// kGameTestMenu, so it opens through the loading screen like any scene (F2 on a desktop keyboard).
class TestMenu : public GXLayer {
public:
    static constexpr const char* kTitle = "Test Menu";
    static constexpr const char* kBackText = "Back";

    static eng::Node* createSceneNode(void* data);  // the menu's root layer, autoreleased
    static TestMenu* create();                      // autoreleased, or null
    bool init() override;

    // F2 opens the menu from any scene (ignored during a change of scene); the application adds
    // this once, at launch.
    static void addOpenKeyListener();

    // The item showing `text`, null when there is none (for tests and tours).
    GXLayer* getItem(const std::string& text) const;
    static bool isItemEnabled(const GXLayer* item);

    void openScene(GameNumber number);  // what a click on a scene's item does
    void goBack();                      // what "Back" and the back key do

protected:
    TestMenu() = default;

private:
    void addTitle();
    void addSceneItems();
    void addBackItem();
    void addBackKeyListener();
    GXLayer* addItem(const std::string& text, const eng::Vec2& leftMiddle, bool enabled);
    void disableItems();

    std::vector<GXLayer*> m_items;  // children
};
