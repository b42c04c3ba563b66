// The make-up scene's picker panel: it slides in from the right with the open box's colours or
// styles; choosing one swaps the eye colour or hair style, or gives the brush its colour.
#include "engine/actions/Actions.h"
#include "engine/events/Touch.h"
#include "game/audio/Common.h"
#include "game/framework/layout/GXLayerJson.h"
#include "game/framework/nodes/GXLayer.h"
#include "game/framework/nodes/GXSprite.h"
#include "game/framework/scroll/GXScrollLayer.h"
#include "game/framework/touch/GXTouchEvent.h"
#include "game/platform/GXUtils.h"
#include "game/scenes/P003/P003.h"
#include "game/scenes/base/MUtils.h"

namespace {

// Works out the panel's places from the right screen edge and treats its saved position as the
// closed one, so the slide methods tell open from closed by comparing positions. Opening a box
// runs moveInThumbMenu, which fills the tool's shelf once through prepareThumbScroll and lets
// showThumbScroll make it the visible one. A tapped thumbnail passes onScrollItemTouchAble, then
// onScrollItemClick, which sends its category to the eye, hair or colour choice. Eye and hair
// choices change the model and her record. A colour is stored in the brush's user string, where
// the next stroke reads it.
constexpr const char* kPanel = "thumbLayer";
constexpr const char* kPanelBackground = "thumbBg";
constexpr const char* kOpenArrow = "left";
constexpr const char* kCloseArrow = "right";
// Only the length of this text is used: cutting 9 characters off "eyeScroll001" leaves "eye". The
// number in a shelf's name must therefore stay three digits long.
constexpr const char* kScrollTail = "Scroll000";  // a layer's name is its category and this tail
constexpr const char* kInited = "inited";
constexpr const char* kThumbGirl = "girl001";
constexpr const char* kEyeChosen = "particles/p001_001.plist";
constexpr const char* kHairChosen = "particles/p002_006.plist";
constexpr const char* kBrushSparkle = "particles/p003_001.plist";
constexpr float kClosedOffset = 50.0f;    // beyond the right edge
constexpr float kPeekOffset = 5.0f;       // closed by its arrow: just inside the right edge
constexpr float kFirstRunDelay = 0.5f;
constexpr float kFirstRunScroll = 1.0f;
constexpr float kItemScale = 1.05f;
constexpr float kColourJumpInterval = 8.0f;
constexpr int64_t kItemIntervalMs = 200;

}  // namespace

eng::Node* P003::getThumbLayer() const { return sceneJson ? sceneJson->getSubNode(kPanel) : nullptr; }

// The shelf's node name is built from the tool's category and number, so tool 1 with category
// "eye" gives "eyeScroll001". An unknown tool or an unloaded layout gives null.
GXScrollLayer* P003::getThumbScroll(int toolNumber) const {
    const MakeupTool* tool = toolByNumber(toolNumber);
    if (!tool || !sceneJson) return nullptr;
    return sceneJson->getSubScrollLayer(GXUtils::stringAddInt(std::string(tool->category) + "Scroll", toolNumber, 3));
}

// The open place puts the panel's x at the left border of the side bar. The x goes from layout to
// world to the panel's parent space, because the panel need not be a direct child of the layout; y
// stays the panel's own.
eng::Vec2 P003::getThumbOpenPosition() const {
    eng::Node* panel = getThumbLayer();
    if (!panel || !panel->getParent()) return eng::Vec2::ZERO;
    const eng::Vec2 edge = panel->getParent()->convertToNodeSpace(
        sceneJson->convertToWorldSpace(eng::Vec2(visibleRect.getMaxX() - g_sideBarWidth, 0.0f)));
    return eng::Vec2(edge.x, panel->getPositionY());
}

// Puts the panel 50 units beyond the right edge and hooks up its arrows.
void P003::initThumbLayer() {
    auto* panel = dynamic_cast<GXLayer*>(getThumbLayer());
    if (!panel || !panel->getParent()) return;
    const eng::Vec2 edge = panel->getParent()->convertToNodeSpace(
        sceneJson->convertToWorldSpace(eng::Vec2(visibleRect.getMaxX() + kClosedOffset, 0.0f)));
    panel->setPosition(edge.x, panel->getPositionY());
    // The saved position is the closed place from here on. slideThumbLayer slides back to it and
    // moveInThumbMenu compares with it, so saving the panel's position anywhere else would break
    // both.
    panel->saveCurrentPosition();
    auto* open = dynamic_cast<GXSprite*>(panel->getChildByName(kOpenArrow));
    auto* close = dynamic_cast<GXSprite*>(panel->getChildByName(kCloseArrow));
    if (open) {
        open->setVisible(true);
        open->setOnClick([this](eng::Node*, GXTouchEvent*) { slideThumbLayer(true); });
    }
    if (close) {
        close->setVisible(false);
        close->setOnClick([this](eng::Node*, GXTouchEvent*) { slideThumbLayer(false); });
    }
}

// The arrows: "left" opens the panel, "right" tucks it away at the edge; each hands over to the
// other. With open false and no arrow shown, the panel goes back to its closed place (leaving).
void P003::slideThumbLayer(bool open) {
    auto* panel = dynamic_cast<GXLayer*>(getThumbLayer());
    if (!panel) return;
    auto* openArrow = dynamic_cast<GXSprite*>(panel->getChildByName(kOpenArrow));
    auto* closeArrow = dynamic_cast<GXSprite*>(panel->getChildByName(kCloseArrow));
    GXSprite* shown = open ? openArrow : closeArrow;
    GXSprite* next = open ? closeArrow : openArrow;
    // The fallback target is the fully closed place, used when closing while the closing arrow is
    // hidden.
    eng::Vec2 target = panel->getSavedPosition();
    if (open) {
        target = getThumbOpenPosition();
    } else if (shown && shown->isVisible()) {
        // Closed by its arrow, the panel stops 5 units inside the edge instead of at the saved
        // place. moveInThumbMenu therefore still counts it as out.
        target = panel->getParent()->convertToNodeSpace(
            sceneJson->convertToWorldSpace(eng::Vec2(visibleRect.getMaxX() - kPeekOffset, 0.0f)));
        target.y = panel->getPositionY();
    }
    // A slide still under way would keep pulling the panel to its old target.
    panel->stopAllActions();
    panel->runAction(eng::MoveTo::create(kSlideSeconds, target));
    // The slide runs in either case, but the sound and the exchange of arrows belong to an arrow
    // that was really showing.
    if (!shown || !shown->isVisible()) return;
    Common::sound.play("MakeUp:makeup_003");
    shown->runActionFadeOut(kSlideSeconds, 0.0f, true, 0, true);
    if (next) next->runActionFadeIn(kSlideSeconds, 0.0f, true, 0, true);
}

void P003::moveInThumbMenu(int toolNumber) {
    auto* panel = dynamic_cast<GXLayer*>(getThumbLayer());
    if (!panel) return;
    // Any place but the saved one counts as out: open, tucked at the edge or halfway through a
    // slide.
    const bool out = panel->getPosition() != panel->getSavedPosition();
    const float wait = out ? kSlideSeconds : 0.0f;
    if (wait > 0.0f) {
        // The delayed swap runs on the scene, not on the panel, since the panel's actions are all
        // stopped a few lines below and the swap would be lost with them.
        runAction(eng::Sequence::create(eng::DelayTime::create(wait),
                                        eng::CallFunc::create([this, toolNumber] { showThumbScroll(toolNumber); })));
    } else {
        showThumbScroll(toolNumber);
    }
    // The thumbnails are prepared at once even when the shelf appears later, so they already show
    // the right girl when it does.
    if (GXScrollLayer* scroll = getThumbScroll(toolNumber)) prepareThumbScroll(scroll, toolNumber);

    auto* openArrow = dynamic_cast<GXSprite*>(panel->getChildByName(kOpenArrow));
    auto* closeArrow = dynamic_cast<GXSprite*>(panel->getChildByName(kCloseArrow));
    const eng::Vec2 closed = panel->getSavedPosition();
    const eng::Vec2 open = getThumbOpenPosition();
    panel->stopAllActions();
    if (out) {
        panel->runAction(eng::Sequence::create(eng::MoveTo::create(kSlideSeconds, closed),
                                               eng::MoveTo::create(kSlideSeconds, open)));
        // This must be started after the delayed showThumbScroll: that call hides the arrows along
        // with the other children of the panel, and the fades then settle which arrow is seen.
        runAction(eng::Sequence::create(eng::DelayTime::create(kSlideSeconds), eng::CallFunc::create([openArrow, closeArrow] {
            Common::sound.play("MakeUp:makeup_003");
            if (openArrow) openArrow->runActionFadeOut(kSlideSeconds, 0.0f, true, 0, true);
            if (closeArrow) closeArrow->runActionFadeIn(kSlideSeconds, 0.0f, true, 0, true);
        })));
        if (openArrow) openArrow->setVisible(true);
        return;
    }
    Common::sound.play("MakeUp:makeup_003");
    panel->setPosition(closed);
    panel->runAction(eng::MoveTo::create(kSlideSeconds, open));
    // The fades follow showThumbScroll here too, because it has just hidden both arrows.
    if (openArrow) openArrow->runActionFadeOut(kSlideSeconds, 0.0f, true, 0, true);
    if (closeArrow) closeArrow->runActionFadeIn(kSlideSeconds, 0.0f, true, 0, true);
}

// Only the tool's shelf shows (with the panel's background); on its first showing ever it runs
// from its last page back to its first, so the player sees that it scrolls.
void P003::showThumbScroll(int toolNumber) {
    eng::Node* panel = getThumbLayer();
    GXScrollLayer* scroll = getThumbScroll(toolNumber);
    if (!panel) return;
    // The arrows are children of the panel as well and get hidden with the other shelves; the
    // caller brings the right one back. Without a shelf for the tool, only the background keeps
    // its visibility.
    for (eng::Node* child : panel->getChildren()) {
        if (child->getName() == kPanelBackground) continue;
        child->setVisible(child == scroll);
    }
    if (!scroll) return;
    // The flag is kept per scene and shelf, so each shelf gets its own first showing.
    const std::string key = getGameName() + scroll->getName();
    if (!MUtils::isScrollThumbFirstRun(key)) return;
    // The flag is cleared before the run starts, so a run that is cut short is not repeated.
    MUtils::setScrollThumbFirstRun(key, false);
    // While paused, the shelf refuses touches on its items (see onScrollItemTouchAble). The pause
    // lasts 0.5 s of waiting and 1 s of scrolling, and the last step of the sequence lifts it;
    // stopping the shelf's actions before then would leave it paused.
    scroll->pauseScroll();
    scroll->showLast(false, false);
    const eng::Vec2 first = scroll->getFirstPagePosition();
    scroll->runAction(eng::Sequence::create(eng::DelayTime::create(kFirstRunDelay),
                                            eng::MoveTo::create(kFirstRunScroll, first),
                                            eng::CallFunc::create([scroll] { scroll->resumeScroll(); })));
}

// The first use of a shelf in this scene: the thumbnails become the current girl's.
void P003::prepareThumbScroll(GXScrollLayer* scroll, int toolNumber) {
    // The shelf's own user string is the mark that it has been prepared; it is set at the end.
    if (!scroll->getUserString().empty()) return;
    const std::string name = scroll->getName();
    const std::string category = name.substr(0, name.size() - std::string(kScrollTail).size());
    const std::string girl = GXUtils::stringAddInt("girl", modelNumber, 3);
    for (const auto& item : scroll->getItems()) {
        auto* sprite = dynamic_cast<GXSprite*>(item->getContentNode());
        if (!sprite) continue;
        // The layout's pictures are those of "girl001". For model 2 that part of the path becomes
        // "girl002", while for model 1 the path stays the same.
        sprite->loadSpriteTexture(GXUtils::replace(sprite->getSpriteFileName(), kThumbGirl, girl, nullptr), false, true);
        // The category travels with the thumbnail as the last part, as in "girl002:eye";
        // onScrollItemClick reads it back to choose what to change.
        sprite->setUserString(girl + ":" + category);
        MUtils::dropSeenNewTag(sprite, category);
        // The saved scale is the base for the enlargement under the finger and for the return in
        // onCommonTouchEnded, so it has to be stored before the item can be touched.
        sprite->saveCurrentProperties();
        sprite->noClickMoveEffect();
        sprite->setUserTag(float(toolNumber));
        sprite->setOnTouchAble([this](eng::Node* node, GXTouchEvent* event) { return onScrollItemTouchAble(node, event); });
        sprite->setOnClick([this](eng::Node* node, GXTouchEvent* event) { onScrollItemClick(node, event); });
        sprite->setOnTouchEnded([this](eng::Node* node, GXTouchEvent* event) { onCommonTouchEnded(node, event); });
    }
    scroll->setUserString(kInited);
}

// The item must be a direct child of its shelf, and the finger must be within the shelf's area, so
// thumbnails scrolled out of view cannot be picked.
bool P003::onScrollItemTouchAble(eng::Node* node, GXTouchEvent* event) {
    auto* scroll = dynamic_cast<GXScrollLayer*>(node ? node->getParent() : nullptr);
    if (!scroll || !event || !scroll->isEnabled() || scroll->isScrollPaused()) return false;
    // The 200 ms limit shares one key among all items, so two different thumbnails cannot be
    // picked in quick succession either. It is asked last, after the other conditions have held.
    if (!scroll->containsTouchLocation(event->touch) || !GXUtils::canClick("ScrollItem", kItemIntervalMs)) return false;
    // Scaling from the saved value keeps repeated touches from adding up.
    if (GXBase* base = GXBase::convertToGXBase(node)) node->setScale(base->getSavedScale() * kItemScale);
    return true;
}

void P003::onScrollItemClick(eng::Node* node, GXTouchEvent*) {
    GXBase* base = GXBase::convertToGXBase(node);
    if (!base) return;
    checkTouchTimes();
    const std::string item = node->getName();
    const std::string category = MUtils::getLastKey(base->getUserString());
    MUtils::takeNewTag(node, category);
    Common::sound.play(category == "eye" ? "DressUp:dressUp_001" : "Common:choose_023");
    if (category == "eye") {
        chooseEye(item);
    } else if (category == "hair") {
        // Hair has no second-tap undo, unlike the eyes; a category that is neither eye nor hair is
        // looked up as a box name and is ignored if no tool has it.
        chooseHair(item);
    } else if (const MakeupTool* tool = toolByBox(category)) {
        chooseColour(*tool, item);
    }
}

// The same colour again takes the coloured eyes off.
void P003::chooseEye(const std::string& item) {
    GXSprite* eyes = getModelSprite("eye_001");
    if (!eyes) return;
    // The girl's record, not the sprite, says which colour is on, so a repeated choice is
    // recognised after the scene has been left and entered again.
    if (MUtils::getModelInfo(modelNumber, "eye") == item) {
        eyes->setVisible(false);
        MUtils::setModelInfo(modelNumber, "eye", "");
    } else {
        eyes->setVisible(true);
        eyes->loadSpriteTexture(MUtils::newImageFilePath(eyes->getSpriteFileName(), item), false, true);
        MUtils::setModelInfo(modelNumber, "eye", item);
    }
    MUtils::runActionParticle(sceneJson, kEyeChosen, MUtils::getNodePosition(eyes, sceneJson), kParticleZOrder);
}

void P003::chooseHair(const std::string& item) {
    GXSprite* style = getModelSprite("styleHair");
    if (!style) return;
    MUtils::setModelInfo(modelNumber, "hair", item);
    style->setVisible(true);
    style->loadSpriteTexture(MUtils::newImageFilePath(style->getSpriteFileName(), item), false, true);
    // The model's own hair would show together with the chosen style, so it is hidden; it still
    // gives the particle its place.
    GXSprite* own = getModelSprite("modelHair");
    if (own) own->setVisible(false);
    MUtils::runActionParticle(sceneJson, kHairChosen, MUtils::getNodePosition(own ? own : style, sceneJson),
                              kParticleZOrder);
}

// The brush takes the colour and hops to say so.
void P003::chooseColour(const MakeupTool& tool, const std::string& item) {
    // A tool without a brush gives null here and the choice ends.
    GXSprite* brush = brushOf(tool);
    if (!brush) return;
    brush->loadSpriteTexture(MUtils::newImageFilePath(brush->getSpriteFileName(), item), false, true);
    // beginStroke reads the colour from this string and uses "001" while it is empty.
    brush->setUserString(item);
    // This comes before the hops because it stops every action of the brush, including the 5 s hop
    // started by raiseBrush. It also drops a clone in hand and returns the brush to its raised
    // place.
    putBrushBack(brush, true);
    MUtils::runActionJump(brush, 1);
    brush->runActionRepeatForever(kColourJumpInterval, [brush] { MUtils::runActionJump(brush, 2); });
    // From now on a finger anywhere on the screen paints with this brush.
    if (touchLayer) touchLayer->setUserObject(brush);
    if (tool.render == RenderEyeLiner || tool.render == RenderEyeShadow || tool.render == RenderEyeBrow) {
        eng::Node* tip = brush->getChildByName("draw");
        GXUtils::playParticle(kBrushSparkle, brush, 0, true, false, tip ? tip->getPosition() : eng::Vec2::ZERO);
    }
}
