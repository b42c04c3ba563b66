/*
 * Builds a menu with one text item per game number and starts the chosen scene through Loading.
 * Items whose number has no registered loader are greyed and disabled. Touches and the back key
 * end in openScene() or goBack(), which do nothing while a change of scene runs and disable the
 * whole menu once a new change has been accepted. A separate F2 listener opens the menu from other
 * scenes.
 */
#include "game/scenes/testmenu/TestMenu.h"

#include <new>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Director.h"
#include "game/app/CommonGameNames.h"
#include "game/app/Loading.h"
#include "game/app/PLoader.h"
#include "game/platform/GXLog.h"
#include "game/scenes/base/QNToolbar.h"

namespace {

// Constructed during static initialisation, it gives PLoader the factory for this menu, so Loading
// can open it by number like any other scene.
PLoader s_testMenuLoader(kGameTestMenu, &TestMenu::createSceneNode, nullptr);

constexpr const char* kFont = "DejaVu Sans";
constexpr float kTitleSize = 56.0f;
constexpr float kItemSize = 34.0f;
// Two columns of seven rows hold 14 entries; a wider range of game numbers needs more rows or
// another entry in kColumnX, which is indexed without a check.
constexpr int kRowsPerColumn = 7;
constexpr float kFirstRowY = 560.0f;
constexpr float kRowHeight = 62.0f;
constexpr float kColumnX[] = {330.0f, 800.0f};  // left edges of the two columns of scenes
constexpr float kBackY = 70.0f;
constexpr float kItemPadding = 10.0f;  // around the text, so a tap near a word counts

const eng::Color4B kBackground(255, 239, 222, 255);
const eng::Color4B kTitleColour(232, 96, 118, 255);
const eng::Color4B kItemColour(88, 52, 96, 255);
const eng::Color4B kGreyedColour(182, 170, 178, 255);

}  // namespace

// The scene data is ignored, since the menu needs nothing from the scene it follows.
eng::Node* TestMenu::createSceneNode(void*) { return create(); }

TestMenu* TestMenu::create() {
    auto* menu = new (std::nothrow) TestMenu();
    if (menu && menu->init()) {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

bool TestMenu::init() {
    if (!GXLayer::init()) return false;
    // The size must be set before the title and the back item are added, because both centre
    // themselves on its width.
    setContentSize(eng::Director::getInstance()->getWinSize());
    setName(kTitle);
    if (eng::LayerColor* background = eng::LayerColor::create(kBackground)) addChild(background, -1);
    addTitle();
    addSceneItems();
    addBackItem();
    addBackKeyListener();
    return true;
}

void TestMenu::addTitle() {
    eng::Label* title = eng::Label::createWithSystemFont(kTitle, kFont, kTitleSize);
    if (!title) return;
    title->setTextColor(kTitleColour);
    title->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    title->setPosition(getContentSize().width * 0.5f, 680.0f);
    addChild(title);
}

void TestMenu::addSceneItems() {
    for (int number = kFirstGameNumber; number <= kLastGameNumber; ++number) {
        const int index = number - kFirstGameNumber;
        // Items fill the first column from top to bottom, then the second. Index 9 gives column 1
        // and row 2, so its text starts at x 800 and is centred on y 560 - 2 * 62 = 436.
        const eng::Vec2 leftMiddle(kColumnX[index / kRowsPerColumn],
                                   kFirstRowY - kRowHeight * float(index % kRowsPerColumn));
        const GameNumber game = static_cast<GameNumber>(number);
        GXLayer* item = addItem(Common::getGameName(game), leftMiddle, PLoader::getLoader(game) != nullptr);
        if (item) item->setOnClick([this, game](eng::Node*, GXTouchEvent*) { openScene(game); });
    }
}

void TestMenu::addBackItem() {
    // This label is only measured and never added: addItem() places text by its left edge, so
    // centring needs half the width beforehand.
    eng::Label* probe = eng::Label::createWithSystemFont(kBackText, kFont, kItemSize);
    const float halfWidth = probe ? probe->getContentSize().width * 0.5f : 0.0f;
    GXLayer* item = addItem(kBackText, eng::Vec2(getContentSize().width * 0.5f - halfWidth, kBackY), true);
    if (item) item->setOnClick([this](eng::Node*, GXTouchEvent*) { goBack(); });
}

// leftMiddle refers to the text, not to the padded item around it. A text of 200 x 40 at (330,
// 560) gives an item of 220 x 60 at (320, 530); the label's centre at (110, 30) inside it puts the
// text's left edge back on 330.
GXLayer* TestMenu::addItem(const std::string& text, const eng::Vec2& leftMiddle, bool enabled) {
    GXLayer* item = GXLayer::create();
    eng::Label* label = eng::Label::createWithSystemFont(text, kFont, kItemSize);
    if (!item || !label) return nullptr;
    label->setTextColor(enabled ? kItemColour : kGreyedColour);
    const eng::Size textSize = label->getContentSize();
    const eng::Size size(textSize.width + 2.0f * kItemPadding, textSize.height + 2.0f * kItemPadding);
    item->setContentSize(size);
    item->setPosition(leftMiddle.x - kItemPadding, leftMiddle.y - size.height * 0.5f);
    // The name is the key that getItem() searches by.
    item->setName(text);
    label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    label->setPosition(size.width * 0.5f, size.height * 0.5f);
    item->addChild(label);
    item->setCustomizeTouchRect(eng::Rect(eng::Vec2::ZERO, size), true);
    item->setTouchSwallowsTouches(true);
    item->setEnabled(enabled, false);
    addChild(item);
    m_items.push_back(item);
    return item;
}

// Covers the back item as well as the scenes; if two items share a text, the one added first is
// returned.
GXLayer* TestMenu::getItem(const std::string& text) const {
    for (GXLayer* item : m_items) {
        if (item->getName() == text) return item;
    }
    return nullptr;
}

bool TestMenu::isItemEnabled(const GXLayer* item) { return item && item->isEnabled(); }

void TestMenu::openScene(GameNumber number) {
    if (Loading::s_isLoading) return;
    gxLog("TestMenu", "opening " + Common::getGameName(number));
    // The items stay usable when the change is refused, so another scene can be tried.
    if (Loading::gotoScene(number, nullptr)) disableItems();
}

void TestMenu::goBack() {
    if (Loading::s_isLoading) {
        gxLog("TestMenu", "Back waits until the change of scene is over");
        return;
    }
    // Without a loader for the home scene there is nowhere to go back to, so the menu stays open
    // and its items stay enabled.
    if (!PLoader::getLoader(kGameWelcome)) {
        gxLog("TestMenu", "the home scene P011Welcome is not built yet; the test menu stands in for it");
        return;
    }
    if (Loading::gotoScene(kGameWelcome, nullptr)) disableItems();
}

// Nothing here enables the items again; the menu is expected to be replaced by the scene being
// loaded. The back key is not covered by this and relies on the loading check in goBack().
void TestMenu::disableItems() {
    for (GXLayer* item : m_items) item->setEnabled(false, false);
}

void TestMenu::addBackKeyListener() {
    // The game's back-key handler: debounced, and off while a change of scene runs.
    if (QNToolbar* backKey = QNToolbar::createBackKey([this] { goBack(); })) addChild(backKey, -1);
}

void TestMenu::addOpenKeyListener() {
    eng::EventListenerKeyboard* listener = eng::EventListenerKeyboard::create();
    // The handler captures nothing and so does not depend on a menu being alive.
    listener->onKeyReleased = [](eng::EventKeyboard::KeyCode key, eng::Event*) {
        if (key != eng::EventKeyboard::KeyCode::F2) return;
        if (Loading::s_isLoading) {
            gxLog("TestMenu", "F2 waits until the change of scene is over");
            return;
        }
        Loading::gotoScene(kGameTestMenu, nullptr);
    };
    // A fixed-priority listener belongs to no node, so it outlives scene changes and F2 works
    // wherever the player is. Each call registers another listener, so one call per run is enough.
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
}
