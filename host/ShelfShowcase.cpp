/*
 * Builds a demo scene with a free-scrolling shelf, a paged shelf and three buttons, where taps
 * change a status line and a large picture in the middle. Each card carries its kind as a tag; a
 * click callback reads the tag back and turns it into an item name and a picture file. The
 * background step creates the status label and the large picture, which the callbacks of the later
 * steps write to. Both may be null when written to, and are tested there.
 */
#include "host/ShelfShowcase.h"

#include <new>
#include <vector>

#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "game/framework/nodes/GXButton.h"
#include "game/framework/nodes/GXSprite.h"
#include "game/framework/nodes/GXTrackBar.h"
#include "game/framework/scroll/GXHScrollLayer.h"
#include "game/framework/scroll/GXVScrollLayer.h"
#include "game/framework/touch/GXTouchEvent.h"
#include "game/platform/GXUtils.h"

namespace host {

namespace {

const char* const kFont = "DejaVu Sans";
const char* const kItems[] = {"dress", "bow",      "shoe",       "hat",     "handbag", "lipstick",
                              "necklace", "sunglasses", "cupcake", "towel",   "comb",    "mirror"};
// Must equal the number of names in kItems, since kinds are wrapped by it before indexing.
constexpr int kKinds = 12;
const char* const kCard = "showcase/shelf/card.png";
const char* const kDot = "showcase/shelf/dot.png";
const char* const kDotOn = "showcase/shelf/dot_on.png";
const char* const kClickSound = "sound/button.mp3";
const char* const kClickKey = "button";  // the effect key of kClickSound

const eng::Rect kBottomWindow(80.0f, 30.0f, 1200.0f, 150.0f);
const eng::Rect kSideWindow(40.0f, 230.0f, 130.0f, 480.0f);
constexpr float kBottomCell = 125.0f;
constexpr float kSideCell = 120.0f;

// The remainder lets callers pass kinds past the end: 13 gives 1, the bow. Kinds must not be
// negative.
std::string itemFile(int kind) { return std::string("showcase/shelf/item_") + kItems[kind % kKinds] + ".png"; }

// A card with the item drawn on it, tagged by its kind; null when a picture is missing.
GXSprite* makeCard(int kind, float scale) {
    GXSprite* card = GXSprite::create(kCard, true);
    eng::Sprite* item = eng::Sprite::create(itemFile(kind));
    if (!card || !item) return nullptr;
    item->setPosition(card->getContentSize().width * 0.5f, card->getContentSize().height * 0.5f);
    card->addChild(item);
    card->setScale(scale);
    // The tag is a float, which holds these small whole numbers exactly, so the cast back to int
    // in the click callbacks gives the same kind.
    card->setUserTag(float(kind));
    return card;
}

}  // namespace

ShelfShowcase* ShelfShowcase::create() {
    // This form of new gives null when memory runs out, hence the test before init; deleting null
    // below does nothing.
    auto* scene = new (std::nothrow) ShelfShowcase();
    if (scene && scene->init()) {
        // Handed to autorelease only after init succeeds, so a failed scene is deleted directly
        // and has one owner.
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool ShelfShowcase::init() {
    if (!eng::Scene::init()) return false;
    GXUtils::addEffect(kClickSound);
    addBackground();
    addBottomShelf();
    addSideShelf();
    addButtons();
    // A missing shelf layer fails the scene, whereas cards, buttons or the large picture that
    // cannot be made are just left out.
    return m_bottom && m_side;
}

void ShelfShowcase::addBackground() {
    addChild(eng::LayerColor::create(eng::Color4B(252, 236, 244, 255)), -10);
    eng::LayerColor* floor = eng::LayerColor::create(eng::Color4B(244, 208, 226, 255), 1363.0f, 200.0f);
    addChild(floor, -9);
    eng::Label* title = eng::Label::createWithSystemFont("Shelf showcase", kFont, 48);
    title->setTextColor(eng::Color4B(173, 20, 87, 255));
    title->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    title->setPosition(700.0f, 720.0f);
    addChild(title);
    m_status = eng::Label::createWithSystemFont("Tap an item, flick the shelf", kFont, 28);
    m_status->setTextColor(eng::Color4B(90, 60, 80, 255));
    m_status->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    m_status->setPosition(700.0f, 250.0f);
    addChild(m_status);
    // Starts with kind 0, the dress, until the first pick replaces it.
    m_stage = eng::Sprite::create(itemFile(0));
    if (m_stage) {
        m_stage->setPosition(700.0f, 470.0f);
        m_stage->setScale(2.5f);
        addChild(m_stage);
    }
}

// Two of every item, free scrolling; a tap picks the item.
void ShelfShowcase::addBottomShelf() {
    std::vector<GXScrollItem*> items;
    // Makes 24 cards tagged 0 to 23, so the second dress has tag 12 and relies on the wrapping in
    // pick.
    for (int i = 0; i < 2 * kKinds; ++i) {
        GXSprite* card = makeCard(i, 1.0f);
        // At 125 a cell, 24 cards take 3000, well over the window's width of 1200, so there is
        // plenty to scroll.
        if (card) items.push_back(GXScrollItem::create(card, kBottomCell, kBottomWindow.size.height));
    }
    // The window starts at y 30 and is 150 high, so the cards are centred on y 105.
    for (GXScrollItem* item : items) item->getContentNode()->setPositionY(kBottomWindow.getMidY());
    m_bottom = GXHScrollLayer::create();
    if (!m_bottom) return;
    m_bottom->setSelectOnClick(true);
    m_bottom->initWithItems(items, kBottomWindow, nullptr, false, 200, eng::Color3B::GRAY, true, false, true, 0.0f,
                            0.0f);
    m_bottom->setOnItemClick([this](eng::Node* node, GXTouchEvent*) {
        pick(int(GXBase::convertToGXBase(node)->getUserTag()));
    });
    m_bottom->setOnScrollStoped([this](eng::Node*) {
        // Shown only until the first pick; after that m_picked is filled, and the name of the
        // picked item is not overwritten when the shelf stops.
        if (m_picked.empty()) setStatus("The shelf came to rest");
    });
    addChild(m_bottom);
}

// Every item once, four to a page, paged up and down with its dots below.
void ShelfShowcase::addSideShelf() {
    std::vector<GXScrollItem*> items;
    for (int i = 0; i < kKinds; ++i) {
        GXSprite* card = makeCard(i, 0.85f);
        // Cells of 120 in a window 480 high put four cards on a page, so the 12 kinds fill three
        // pages.
        if (card) items.push_back(GXScrollItem::create(card, kSideWindow.size.width, kSideCell));
    }
    for (GXScrollItem* item : items) item->getContentNode()->setPositionX(kSideWindow.getMidX());
    m_side = GXVScrollLayer::create();
    if (!m_side) return;
    m_side->setPageMode(true);
    m_side->initWithItems(items, kSideWindow, nullptr, false, 200, eng::Color3B::GRAY, true, false, true, 0.0f, 0.0f);
    m_side->setOnItemClick([this](eng::Node* node, GXTouchEvent*) {
        pick(int(GXBase::convertToGXBase(node)->getUserTag()));
    });
    m_side->setOnPageChange([this](eng::Node*, float page, float) {
        // The page arrives as a float; it is cut to a whole number and raised by one, so 0 reads
        // as page 1.
        setStatus("Page " + std::to_string(int(page) + 1) + " of the side shelf");
    });
    addChild(m_side);
    GXTrackBar* dots = GXTrackBar::create();
    dots->setSpriteFile(kDot, kDotOn, 1.0f, 8.0f);
    // 16 under the window's lower edge at 230 gives y 214, which stays above the bottom shelf's
    // window, ending at 180.
    dots->setPosition(kSideWindow.getMidX(), kSideWindow.origin.y - 16.0f);
    addChild(dots);
    m_side->setPageChangedTrackbar(dots);
    // Sets the first dot directly, without waiting for a page change.
    dots->setSelectIndex(0);
}

// Gives null, with no caption added, when the button cannot be made; callers test for that before
// setting callbacks.
GXButton* ShelfShowcase::addButton(const char* picture, const eng::Vec2& at, const char* caption) {
    GXButton* button = GXButton::create(picture);
    if (!button) return nullptr;
    button->setPosition(at);
    button->setClickSoundName(kClickKey);
    addChild(button);
    eng::Label* label = eng::Label::createWithSystemFont(caption, kFont, 22);
    label->setTextColor(eng::Color4B(90, 60, 80, 255));
    label->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
    // The anchor is the middle of the label's top edge, so the caption hangs down from here: for a
    // button at y 560 it starts at 515.
    label->setPosition(at.x, at.y - 45.0f);
    addChild(label);
    return button;
}

void ShelfShowcase::addButtons() {
    if (GXButton* next = addButton("showcase/shelf/button_next.png", eng::Vec2(1180.0f, 560.0f), "bounce")) {
        next->setClickAniType(1)->setNormalAniType(2);
        next->setOnClick([this](eng::Node*, GXTouchEvent*) { setStatus("Next!"); });
    }
    if (GXButton* back = addButton("showcase/shelf/button_back.png", eng::Vec2(1180.0f, 430.0f), "squash")) {
        back->setClickAniType(2);
        back->setOnClick([this](eng::Node*, GXTouchEvent*) { setStatus("Back!"); });
    }
    if (GXButton* off = addButton("showcase/shelf/button_star.png", eng::Vec2(1180.0f, 300.0f), "disabled")) {
        // The handler is set although the button is disabled, so a click that got through would
        // show in the status line.
        off->setOnClick([this](eng::Node*, GXTouchEvent*) { setStatus("This never shows"); });
        off->setEnabled(false, false);
        off->setGrayEnabled(true, false);
    }
}

// Clicks on both shelves end here. Tag 17 from the bottom shelf wraps to 5, the lipstick, for the
// name and the picture alike.
void ShelfShowcase::pick(int kind) {
    m_picked = kItems[kind % kKinds];
    if (m_stage) m_stage->setTexture(itemFile(kind));
    setStatus("Picked the " + m_picked);
}

void ShelfShowcase::setStatus(const std::string& text) {
    if (m_status) m_status->setString(text);
}

}  // namespace host
