/*
 * Holds tagged buttons and turns released hardware keys into clicks on them. A key passes the
 * visibility test, then the debounce shared by all toolbars, and ends in onMenuButtonClick(), the
 * same path that touches take, or in the back-key callback. The key listener is made on the first
 * onEnter() and dropped in cleanup(), so a toolbar hears keys only once it has been added to a
 * running scene.
 */
#include "game/scenes/base/QNToolbar.h"

#include <new>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/scene/Director.h"
#include "game/framework/nodes/GXButton.h"
#include "game/platform/GXActionCode.h"
#include "game/platform/GXUtils.h"

bool QNToolbar::s_backKeyEnabled = true;
int64_t QNToolbar::s_keyBackClickedTime = 0;
int64_t QNToolbar::s_keyMenuClickedTime = 0;

QNToolbar* QNToolbar::create(ClickCallback onClick) {
    auto* toolbar = new (std::nothrow) QNToolbar();
    if (toolbar && toolbar->init(std::move(onClick))) {
        toolbar->autorelease();
        return toolbar;
    }
    delete toolbar;
    return nullptr;
}

QNToolbar* QNToolbar::createBackKey(BackKeyCallback onBack) {
    QNToolbar* toolbar = create(nullptr);
    if (toolbar) toolbar->setOnBackKey(std::move(onBack));
    return toolbar;
}

bool QNToolbar::init(ClickCallback onClick) {
    if (!GXLayer::init()) return false;
    m_onClick = std::move(onClick);
    return true;
}

void QNToolbar::resetKeyTimes() {
    s_keyBackClickedTime = 0;
    s_keyMenuClickedTime = 0;
}

GXButton* QNToolbar::addButton(const std::string& picture, float x, float y, int tag, float scale,
                               const char* selectedSuffix1, const std::string& selectedSuffix2, int zOrder,
                               int touchPriority) {
    GXButton* button = GXButton::create(picture);
    if (!button) return nullptr;
    button->setPosition(x, y);
    button->setScale(scale);
    button->setTag(tag);
    button->setSelectedSpriteSuffix(selectedSuffix1, selectedSuffix2, false);
    button->setTouchSwallowsTouches(true);
    button->setTouchPriority(touchPriority);
    // Going through the virtual onMenuButtonClick() lets a subclass see touches and back-key
    // presses alike.
    button->setOnClick([this](eng::Node* node, GXTouchEvent* event) { onMenuButtonClick(node, event); });
    addChild(button, zOrder);
    return button;
}

// Finds direct children only; a child with the tag that is no GXButton gives null.
GXButton* QNToolbar::getButtonByTag(int tag) const { return dynamic_cast<GXButton*>(getChildByTag(tag)); }

// Only stores the names; the button changes at the next musicButtonStatus().
void QNToolbar::setMusicButtonFile(const std::string& onPicture, const std::string& offPicture) {
    m_musicOnPicture = onPicture;
    m_musicOffPicture = offPicture;
}

void QNToolbar::musicButtonStatus() {
    GXButton* button = getButtonByTag(kTagMusic);
    if (!button) return;
    const bool muted = GXUtils::getIsBGMusicMute();
    const std::string& chosen = muted ? m_musicOffPicture : m_musicOnPicture;
    const std::string picture = !chosen.empty() ? chosen : muted ? kDefaultMusicOff : kDefaultMusicOn;
    // Comparing the names first avoids reloading the texture each time the toolbar enters or the
    // state is refreshed.
    if (button->getSpriteFileName() != picture) button->loadSpriteTexture(picture, false, true);
}

void QNToolbar::onMenuButtonClick(eng::Node* node, GXTouchEvent* event) {
    if (node && node->getTag() == kTagMusic) {
        // The music state alone decides the new value for both. If music plays while effects are
        // muted, one click mutes the music and leaves the effects muted, so the two agree from
        // then on.
        const bool mute = !GXUtils::getIsBGMusicMute();
        GXUtils::setIsBGMusicMute(mute);
        GXUtils::setIsEffectMute(mute);
        musicButtonStatus();
    }
    if (m_onClick) m_onClick(node, event);
}

void QNToolbar::onEnter() {
    GXLayer::onEnter();
    // onEnter() can run again without a cleanup() in between; the check keeps one listener per
    // toolbar, so a key is not reported twice.
    if (!m_keyListener) {
        m_keyListener = eng::EventListenerKeyboard::create();
        m_keyListener->onKeyReleased = [this](eng::EventKeyboard::KeyCode key, eng::Event*) { onKeyReleased(key); };
        eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(m_keyListener.get(),
                                                                                                   this);
    }
    musicButtonStatus();
}

void QNToolbar::cleanup() {
    GXLayer::cleanup();  // removes the key listener with the others
    // Dropping the reference lets a later onEnter() create and register a new listener.
    m_keyListener.reset();
}

void QNToolbar::onKeyReleased(eng::EventKeyboard::KeyCode key) {
    if (!GXUtils::isVisibleInParent(this)) return;
    if (key == eng::EventKeyboard::KeyCode::Back) onBackKey();
    if (key == eng::EventKeyboard::KeyCode::Menu) onMenuKey();
}

// The choice depends on presence alone: a disabled close button still hides an enabled home button
// from the back key.
GXButton* QNToolbar::backKeyButton() const {
    for (int tag : {kTagClose, kTagHome, kTagBackTarget}) {
        if (GXButton* button = getButtonByTag(tag)) return button;
    }
    return nullptr;
}

void QNToolbar::onBackKey() {
    GXButton* button = backKeyButton();
    // Tested before the clock, so a toolbar with nothing to do does not use up the press for the
    // other toolbars.
    if (!s_backKeyEnabled || (!button && !m_onBackKey)) return;
    const int64_t now = GXUtils::millisecond();
    // With a press accepted at 10000, one at 10800 is still dropped and one at 10801 is taken.
    // Dropped presses do not extend the wait.
    if (now - s_keyBackClickedTime <= kKeyDebounceMs) return;
    s_keyBackClickedTime = now;
    if (button && button->isEnabled() && (m_invisibleBackKey || GXUtils::isVisibleInParent(button))) {
        onMenuButtonClick(button, nullptr);
    }
    // Runs in addition to the button's click, and also when the button was disabled or hidden.
    if (m_onBackKey) m_onBackKey();
}

void QNToolbar::onMenuKey() {
    // The menu key has its own time stamp and ignores the back-key switch, so neither key blocks
    // the other.
    const int64_t now = GXUtils::millisecond();
    if (now - s_keyMenuClickedTime <= kKeyDebounceMs) return;
    s_keyMenuClickedTime = now;
    GXUtils::callaction_void(GXActionCode::kQuit, "");
}
