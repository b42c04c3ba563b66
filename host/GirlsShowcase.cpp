/*
 * Shows four girls above a scrolling shelf of icons and dresses them in turn. addShelf files each
 * icon's item in m_items and tags the icon with its index, which is how a tap finds the item
 * again. dress then changes the outfit of the girl whose turn it is, and showGirl builds her
 * figure anew from that outfit. The outfits are the lasting state; the figures are thrown away and
 * rebuilt with each change.
 */
#include "host/GirlsShowcase.h"

#include <new>

#include "engine/io/JsonDocument.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "game/framework/nodes/GXSprite.h"
#include "game/framework/scroll/GXHScrollLayer.h"
#include "game/framework/touch/GXTouchEvent.h"

namespace host {

namespace {

const char* const kFont = "DejaVu Sans";
const char* const kBackground = "game/bg/room.png";
const char* const kWardrobe = "game/wardrobe/wardrobe.json";
const char* const kCategories[] = {"dress", "tiare", "necklace", "earings", "shoes", "stockings", "prop"};
// Reaches from 14 to 134 in height, which keeps it below the girls' feet at 150.
const eng::Rect kShelfWindow(40.0f, 14.0f, 1283.0f, 120.0f);
constexpr float kCell = 112.0f;
constexpr float kGirlBottom = 150.0f;
constexpr float kGirlSpacing = 300.0f;

// Turns the index 0..3 into the data's key: 0 gives "girl001", 3 gives "girl004".
std::string girlKey(int girl) { return "girl00" + std::to_string(girl + 1); }

}  // namespace

GirlsShowcase* GirlsShowcase::create() {
    auto* scene = new (std::nothrow) GirlsShowcase();
    if (scene && scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool GirlsShowcase::init() {
    if (!eng::Scene::init()) return false;
    addBackground();
    if (!addGirls()) return false;
    addShelf();
    // addShelf reports nothing itself, so the shelf it leaves behind tells whether it worked.
    return m_shelf != nullptr;
}

void GirlsShowcase::addBackground() {
    // The page can do without its backdrop, so a missing picture does not fail init.
    if (eng::Sprite* room = eng::Sprite::create(kBackground)) {
        room->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
        addChild(room, -10);
    }
    m_status = eng::Label::createWithSystemFont("Tap an item on the shelf: the girls take turns", kFont, 26);
    m_status->setTextColor(eng::Color4B(90, 60, 80, 255));
    m_status->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_status->setPosition(681.0f, 735.0f);
    addChild(m_status, 10);
}

bool GirlsShowcase::addGirls() {
    for (int girl = 0; girl < 4; ++girl) {
        if (!showGirl(girl)) return false;
    }
    return true;
}

// Builds the girl in her present outfit in place of the figure she had.
bool GirlsShowcase::showGirl(int girl) {
    // The new figure is built before the old one is removed, so a failure leaves the girl as she
    // was.
    eng::Node* figure = GirlFigure::create(girlKey(girl), "full", m_outfits[girl]);
    if (!figure) return false;
    if (m_figures[girl]) m_figures[girl]->removeFromParent();
    float width = figure->getContentSize().width;
    // The centres fall at 231, 531, 831 and 1131, evenly about 681. Half the width is taken off
    // because the figure's anchor is its lower left corner.
    figure->setPosition(681.0f + (girl - 1.5f) * kGirlSpacing - width / 2, kGirlBottom);
    addChild(figure, girl);
    m_figures[girl] = figure;
    return true;
}

// Every wardrobe item's icon, category by category; a tap dresses the next girl.
void GirlsShowcase::addShelf() {
    eng::JsonDocument wardrobe;
    wardrobe.parseFile(kWardrobe);
    std::vector<GXScrollItem*> cells;
    for (const char* category : kCategories) {
        eng::JsonValue items = wardrobe.root().getChild("categories").getChild(category).getChild("items");
        for (size_t i = 0; i < items.size(); ++i) {
            GXSprite* icon = GXSprite::create(items.getItemAt(i).getChild("icon").getString("file"), true);
            // Skipped before anything is pushed, so the tags stay equal to the indexes in m_items.
            if (!icon) continue;
            // The tag is a float, which holds whole numbers exactly far beyond the size of a
            // shelf.
            icon->setUserTag(float(m_items.size()));
            m_items.push_back({category, items.getItemAt(i).getString("id")});
            cells.push_back(GXScrollItem::create(icon, kCell, kShelfWindow.size.height));
        }
    }
    // The middle of the window is 14 + 120 / 2 = 74.
    for (GXScrollItem* cell : cells) cell->getContentNode()->setPositionY(kShelfWindow.getMidY());
    m_shelf = GXHScrollLayer::create();
    if (!m_shelf) return;
    m_shelf->setSelectOnClick(true);
    m_shelf->initWithItems(cells, kShelfWindow, nullptr, false, 200, eng::Color3B::GRAY, true, false, true, 0.0f,
                           0.0f);
    m_shelf->setOnItemClick([this](eng::Node* node, GXTouchEvent*) {
        size_t index = size_t(GXBase::convertToGXBase(node)->getUserTag());
        if (index < m_items.size()) dress(m_items[index]);
    });
    addChild(m_shelf, 20);
}

void GirlsShowcase::dress(const Item& item) {
    int girl = m_nextGirl;
    // The turn passes on before the figure is built, so it moves even when showGirl fails.
    m_nextGirl = (m_nextGirl + 1) % 4;
    GirlFigure::Choices& outfit = m_outfits[girl];
    // Takes off what she wears in this category, so an outfit holds at most one item of each.
    // erase returns the next position, so only the other branch steps forward.
    for (auto it = outfit.begin(); it != outfit.end();) {
        it = it->first == item.category ? outfit.erase(it) : it + 1;
    }
    outfit.emplace_back(item.category, item.number);
    if (showGirl(girl)) m_status->setString("Girl " + std::to_string(girl + 1) + " wears " + item.category + " " +
                                            item.number);
}

}  // namespace host
