/*
 * Adds press, click and idle animations and a text title to an image node. The scale animations
 * multiply the saved scale, captured once the button has finished entering, and carry action tags
 * so that a new one can stop those it would fight with. Click type 1 bounces on a click; type 2
 * squashes on touch, springs back when the finger leaves or lifts, and keeps the button in place.
 * Font, size and colour are stored beside the title label, so they can be set before a label
 * exists.
 */
#include "game/framework/nodes/GXButton.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "game/framework/touch/GXTouchEvent.h"
#include "game/platform/GXLog.h"
#include "game/platform/GXUtils.h"

namespace {

// One scale step: seconds, then the X and Y factors of the saved scale.
using ScaleStep = float[3];

// The peaks shrink from 1.2 to 1.15 to 1.1 over 0.6 s, and the last step returns to 1.0 so the
// button rests at its saved scale.
constexpr ScaleStep kClickBounce[] = {{0.1f, 1.2f, 1.2f},   {0.1f, 1.0f, 1.0f}, {0.1f, 1.15f, 1.15f},
                                      {0.1f, 1.0f, 1.0f},   {0.1f, 1.1f, 1.1f}, {0.1f, 1.0f, 1.0f}};
constexpr ScaleStep kSpringBackOut[] = {{0.1f, 1.2f, 1.2f},   {0.1f, 1.0f, 1.0f}, {0.1f, 1.12f, 1.12f},
                                        {0.1f, 1.0f, 1.0f},   {0.1f, 1.05f, 1.05f}, {0.1f, 1.0f, 1.0f}};
constexpr ScaleStep kSpringBackUp[] = {{0.07f, 1.2f, 1.2f},  {0.1f, 1.0f, 1.0f}, {0.08f, 1.1f, 1.1f},
                                       {0.1f, 1.0f, 1.0f},   {0.09f, 1.05f, 1.05f}, {0.1f, 1.0f, 1.0f}};
constexpr ScaleStep kBreathing[] = {{1.0f, 0.8f, 0.8f}, {1.0f, 1.0f, 1.0f}};
constexpr ScaleStep kWobble[] = {{1.0f, 0.95f, 1.0f}, {1.0f, 1.0f, 0.95f}};

constexpr float kMaxTitleSize = 512.0f;  // beyond any button, and megabytes a glyph

// `size` when a title can be drawn at it, else `fallback` and one log line.
float usableTitleSize(const char* op, float size, float fallback) {
    if (size >= 1.0f && size <= kMaxTitleSize) return size;  // false for NaN too
    char text[96];
    std::snprintf(text, sizeof(text), "font size %g is not usable; using %g", double(size), double(fallback));
    gxLog(op, text);
    return fallback;
}

// Takes the array by reference so its length is deduced; a plain pointer would not compile here.
template <size_t N>
constexpr int countOf(const ScaleStep (&)[N]) {
    return int(N);
}

// The targets are absolute, so repeating the steps does not add up: a saved scale of 0.5 with
// factor 1.2 aims at 0.6 each time.
std::vector<eng::FiniteTimeAction*> scaleSteps(float s, const ScaleStep* steps, int count) {
    std::vector<eng::FiniteTimeAction*> actions;
    for (int i = 0; i < count; ++i) actions.push_back(eng::ScaleTo::create(steps[i][0], s * steps[i][1], s * steps[i][2]));
    return actions;
}

}  // namespace

GXButton::ClickAniType GXButton::s_defaultClickAniType = 0;
GXButton::NormalAniType GXButton::s_defaultNormalAniType = 0;
std::string GXButton::s_defaultClickSoundName;

GXButton* GXButton::create() {
    return make<GXButton>([](GXButton* b) { return b->init(); });
}

GXButton* GXButton::create(const std::string& file) {
    return make<GXButton>([&](GXButton* b) { return b->initWithFile(file, true); });
}

bool GXButton::init() {
    if (!GXSpriteImageView::init()) return false;
    keepContentSize(true);
    return true;
}

// ---- settings ----

GXButton* GXButton::setClickAniType(ClickAniType type) {
    m_clickAniType = type;
    // Before the button runs only the type is stored; onEnterTransitionDidFinish then makes it
    // movable.
    if (type == 2 && isRunning()) setMoveAble(true);
    return this;
}

GXButton* GXButton::setNormalAniType(NormalAniType type) {
    m_normalAniType = type;
    if (isRunning()) playNormalAni();
    return this;
}

void GXButton::onEnterTransitionDidFinish() {
    GXSpriteImageView::onEnterTransitionDidFinish();
    // Must come before playNormalAni, which builds its targets from the saved scale.
    saveCurrentScale();
    playNormalAni();
    if (m_clickAniType == 2) setMoveAble(true);
}

// ---- animations ----

void GXButton::runScaleSteps(int tag, float s, const ScaleStep* steps, int count, bool thenIdle) {
    std::vector<eng::FiniteTimeAction*> actions = scaleSteps(s, steps, count);
    // The idle loop can restart only after the last scale step, because both change the scale.
    if (thenIdle) actions.push_back(eng::CallFunc::create([this] { playNormalAni(); }));
    eng::Action* action = eng::Sequence::create(actions);
    action->setTag(tag);
    runAction(action);
}

bool GXButton::playClickAniScale() {
    if (getActionByTag(kTagClickBounce)) return false;  // a click during the bounce is ignored
    // The idle loop would compete for the scale during the bounce; the final argument below brings
    // it back afterwards.
    stopActionByTag(kTagNormalAni);
    stopActionByTag(kTagJump);
    runScaleSteps(kTagClickBounce, getSavedScale(), kClickBounce, countOf(kClickBounce), true);
    return true;
}

void GXButton::playNormalAni() {
    // Stopping first keeps two loops from running together, and lets a type without an animation
    // end the current one.
    stopActionByTag(kTagNormalAni);
    const float s = getSavedScale();
    std::vector<eng::FiniteTimeAction*> steps;
    switch (m_normalAniType) {
        case 1:
            steps = scaleSteps(s, kClickBounce, countOf(kClickBounce));
            // The wait leads each repetition, so one cycle lasts 5.0 + 0.6 = 5.6 s and begins at
            // rest.
            steps.insert(steps.begin(), eng::DelayTime::create(5.0f));
            break;
        case 2: steps = scaleSteps(s, kBreathing, countOf(kBreathing)); break;
        case 3: steps = scaleSteps(s, kWobble, countOf(kWobble)); break;
        default: return;  // no idle animation: the scale stays as it is
    }
    eng::Action* forever = eng::RepeatForever::create(eng::Sequence::create(steps));
    forever->setTag(kTagNormalAni);
    runAction(forever);
}

void GXButton::playJumpAni() {
    stopActionByTag(kTagNormalAni);
    std::vector<eng::FiniteTimeAction*> steps;
    // Each round moves +5, -5, -5, +5 and so nets zero, which keeps the endless loop from
    // drifting. Three rounds take 3.6 s, and with the pause a cycle lasts 6.6 s.
    for (int i = 0; i < 3; ++i) {
        steps.push_back(eng::MoveBy::create(0.3f, eng::Vec2(0.0f, 5.0f)));
        steps.push_back(eng::MoveBy::create(0.3f, eng::Vec2(0.0f, -5.0f)));
        steps.push_back(eng::MoveBy::create(0.3f, eng::Vec2(0.0f, -5.0f)));
        steps.push_back(eng::MoveBy::create(0.3f, eng::Vec2(0.0f, 5.0f)));
    }
    steps.push_back(eng::DelayTime::create(3.0f));
    eng::Action* forever = eng::RepeatForever::create(eng::Sequence::create(steps));
    forever->setTag(kTagJump);
    runAction(forever);
}

// ---- events ----

void GXButton::doEventClick(eng::Node* node, GXTouchEvent* event) {
    if (m_clickAniType == 1 && !playClickAniScale()) return;  // no sound, no callback
    if (!m_clickSoundName.empty()) GXUtils::playEffect(m_clickSoundName, false, 1.0f);
    GXSpriteImageView::doEventClick(node, event);
}

// Presses the button wide and flat: a saved scale of 0.5 becomes 0.55 by 0.4. The idle and
// spring-back actions are stopped first because they also drive the scale, and the flag tells the
// move and release handlers that a spring-back is due.
void GXButton::squash() {
    stopActionByTag(kTagNormalAni);
    stopActionByTag(kTagSpringBack);
    m_pressedSquash = true;
    const float s = getSavedScale();
    eng::Action* press = eng::ScaleTo::create(0.1f, 1.1f * s, 0.8f * s);
    press->setTag(kTagSquash);
    runAction(press);
}

bool GXButton::doEventTouchAble(eng::Node* node, GXTouchEvent* event) {
    if (m_clickAniType == 2) squash();
    return GXSpriteImageView::doEventTouchAble(node, event);
}

bool GXButton::doEventWillMoveTo(eng::Node* node, GXTouchEvent* event) {
    if (m_clickAniType != 2) return GXSpriteImageView::doEventWillMoveTo(node, event);
    // A null event counts as outside. Comparing this with the flag makes the animations start only
    // when the finger crosses the edge, not on each move.
    const bool inside = event && containsTouchLocation(event->touch);
    if (inside && !m_pressedSquash) {
        squash();
    } else if (!inside && m_pressedSquash) {
        m_pressedSquash = false;
        stopActionByTag(kTagSpringBack);
        runScaleSteps(kTagSpringBack, getSavedScale(), kSpringBackOut, countOf(kSpringBackOut), false);
    }
    // Called for its own handling of the move; its answer is dropped in favour of false.
    GXSpriteImageView::doEventWillMoveTo(node, event);
    return false;  // the button follows the finger in and out but never moves
}

void GXButton::doEventTouchEnded(eng::Node* node, GXTouchEvent* event) {
    // A finger that slid off has already cleared the flag and started its spring-back, so this one
    // plays only for a release while squashed.
    if (m_clickAniType == 2 && m_pressedSquash) {
        m_pressedSquash = false;
        stopActionByTag(kTagSpringBack);
        runScaleSteps(kTagSpringBack, getSavedScale(), kSpringBackUp, countOf(kSpringBackUp), true);
    }
    GXSpriteImageView::doEventTouchEnded(node, event);
}

// ---- title ----

void GXButton::placeTitle(eng::Label* label) {
    label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    // The centre is worked out from the content size at this moment.
    label->setPosition(getContentSize().width * 0.5f, getContentSize().height * 0.5f);
    getProtectedNode()->addChild(label, 1);
    m_title = label;
}

// Creates an empty, hidden label from the stored font settings. If creation fails m_title stays
// null, so callers must test it again.
void GXButton::checkLabelControl() {
    if (m_title) return;
    eng::Label* label = eng::Label::createWithTTF("", m_titleFont, m_titleFontSize);  // a file or a family
    if (!label) return;
    label->setTextColor(eng::Color4B(m_titleColor, 255));
    label->setVisible(false);
    placeTitle(label);
}

void GXButton::setTitle(const char* text) {
    const std::string value = text ? text : "";
    if (!m_title && value.empty()) return;  // nothing to show yet
    checkLabelControl();
    if (!m_title) return;
    m_title->setString(value);
    m_title->setVisible(!value.empty());
}

// Works only while there is no title; a later call changes neither text nor font. The settings are
// stored after the label is made, so a failed creation leaves the old ones in place.
void GXButton::setTitle(const std::string& text, const std::string& fontFile, float size, const eng::Color3B& color) {
    if (m_title) return;
    size = usableTitleSize("setTitle", size, kDefaultTitleSize);
    eng::Label* label = eng::Label::createWithTTF(text, fontFile, size);
    if (!label) return;
    m_titleFont = fontFile;
    m_titleFontSize = size;
    m_titleFromFontFile = true;
    m_titleColor = color;
    label->setTextColor(eng::Color4B(color, 255));
    placeTitle(label);
}

void GXButton::setTitleSystemFont(const std::string& text, const std::string& fontName, float size,
                                  const eng::Color3B& color) {
    if (m_title) return;
    size = usableTitleSize("setTitleSystemFont", size, kDefaultTitleSize);
    eng::Label* label = eng::Label::createWithSystemFont(text, fontName, size);
    if (!label) return;
    m_titleFont = fontName;
    m_titleFontSize = size;
    // Marks the name as a system font, which lets setTitleFontSize keep fractional sizes.
    m_titleFromFontFile = false;
    m_titleColor = color;
    label->setTextColor(eng::Color4B(color, 255));
    placeTitle(label);
}

// A new font or size keeps the title's text, colour, visibility and place.
void GXButton::rebuildTitle(const std::string& font, float size, bool fromFile) {
    // Without a label only the settings change, and checkLabelControl uses them when the first
    // text arrives.
    if (m_title) m_title->setFont(font, size);
    m_titleFont = font;
    m_titleFontSize = size;
    m_titleFromFontFile = fromFile;
}

void GXButton::setTitleFont(const std::string& fontFile) { rebuildTitle(fontFile, m_titleFontSize, true); }

void GXButton::setTitleColor(const eng::Color3B& color) {
    m_titleColor = color;
    if (m_title) m_title->setTextColor(eng::Color4B(color, 255));
}

// A font file takes whole point sizes; a size no title can be drawn at keeps the current one.
void GXButton::setTitleFontSize(float size) {
    size = usableTitleSize("setTitleFontSize", size, m_titleFontSize);
    // With a font file 20.7 becomes 20, while a system font keeps 20.7. Usable sizes start at 1,
    // so rounding down cannot reach zero.
    rebuildTitle(m_titleFont, m_titleFromFontFile ? std::floor(size) : size, m_titleFromFontFile);
}
