/*
 * Wraps a content node in a hidden full-window layer and runs its cycle of show, close, hide and
 * optional removal. The content's enabled flag serves as the state: init() saves and clears it,
 * show() restores it, and close() acts only while it is set and clears it again. Timed steps run
 * as actions on three nodes, the dialog (hide and removal), the mask (fade) and the content (scale
 * and fade), so each can be stopped without touching the others. Back key and outside clicks meet
 * in invokeOrClose(), which prefers pressing a button of the content to closing directly.
 */
#include "game/scenes/base/QNModalDialog.h"

#include <new>

#include "engine/actions/Actions.h"
#include "engine/events/Touch.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Director.h"
#include "game/platform/GXUtils.h"
#include "game/scenes/base/QNToolbar.h"

namespace {

constexpr int kBackKeyZOrder = -1;
constexpr int kMaskZOrder = 1;

eng::ScaleTo* scaleTo(float duration, const GXBase* content, float factor) {
    return eng::ScaleTo::create(duration, content->getSavedScaleX() * factor, content->getSavedScaleY() * factor);
}

}  // namespace

// The search starts at node itself, so passing a dialog returns that dialog; with nested dialogs
// the innermost one wins.
QNModalDialog* QNModalDialog::around(eng::Node* node) {
    for (; node; node = node->getParent()) {
        if (auto* dialog = dynamic_cast<QNModalDialog*>(node)) return dialog;
    }
    return nullptr;
}

QNModalDialog* QNModalDialog::create(GXBase* content, bool removeOnClose) {
    auto* dialog = new (std::nothrow) QNModalDialog();
    if (dialog && dialog->init(content, removeOnClose)) {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

bool QNModalDialog::init(GXBase* content, bool removeOnClose) {
    if (!content || !GXLayer::init()) return false;
    m_removeOnClose = removeOnClose;
    setVisible(false);
    // The dialog takes every touch over the window that its content leaves.
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    setCustomizeTouchRect(eng::Rect(eng::Vec2::ZERO, window), false);
    setOnClick([this](eng::Node*, GXTouchEvent*) { onClickOutside(); });
    noClickMoveEffect();
    setTouchSwallowsTouches(true);

    m_mask = eng::LayerColor::create(eng::Color4B(0, 0, 0, 0));
    if (!m_mask) return false;
    m_mask->setOpacity(0);
    addChild(m_mask, kMaskZOrder);

    m_content = content;
    // The saved scale is the reference for every animation, so the content must have its final
    // scale before the dialog is created.
    content->saveCurrentScale();
    content->saveCurrentPosition();
    content->saveCurrentRotation();
    // The enabled state has to be saved before it is cleared below; otherwise show() would restore
    // a disabled content and close() would then refuse to run.
    content->saveCurrentEnabled(false);
    content->setClickAble(true);
    content->noClickMoveEffect();
    content->setTouchSwallowsTouches(true);
    content->setEnabled(false, false);
    addChild(contentNode(), kContentZOrder);

    setKeyEscapeClose(true);
    return true;
}

eng::Node* QNModalDialog::contentNode() const { return m_content->nodeInstance(); }

void QNModalDialog::setKeyEscapeClose(bool close) {
    if (!close) {
        if (m_backKey) m_backKey->removeFromParent();
        m_backKey = nullptr;
        return;
    }
    // A second call with true keeps the existing handler, so one back press is not handled twice.
    if (m_backKey) return;
    m_backKey = QNToolbar::createBackKey([this] { invokeOrClose(); });
    if (m_backKey) addChild(m_backKey, kBackKeyZOrder);
}

// ---- showing ----

void QNModalDialog::show(int type) {
    // A dialog still counts as visible during the 0.6 s of its closing, so a show in that time is
    // ignored and does not reverse the close.
    if (isVisible()) return;
    m_animationType = type;
    m_shown = false;
    contentNode()->setVisible(false);
    m_content->restoreSavedEnabled(false);
    setVisible(true);
    doShowMaskLayer();
    doShowAnimation(type);
}

void QNModalDialog::doShowMaskLayer() {
    // The window's corners in the dialog's space, wherever the dialog sits.
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    // For an unscaled dialog at (100, 50) in a 1280 x 720 window, low is (-100, -50) and high is
    // (1180, 670), which gives the mask its full 1280 x 720 again.
    const eng::Vec2 low = convertToNodeSpace(eng::Vec2::ZERO);
    const eng::Vec2 high = convertToNodeSpace(eng::Vec2(window.width, window.height));
    m_mask->setPosition(low);
    m_mask->setContentSize(eng::Size(high.x - low.x, high.y - low.y));
    m_mask->stopAllActions();
    m_mask->runAction(eng::FadeTo::create(m_maskDuration, m_maskOpacity));
}

void QNModalDialog::doShowAnimation(int type) {
    eng::Node* node = contentNode();
    // Leftovers of an earlier close must go first, or its final Hide could still hit the content
    // that is now coming in.
    node->stopAllActions();
    // Without animation the shown callback runs inside show() itself; with one it comes after 0.4
    // s (bounce) or 0.5 s (ease back). Callers must cope with both.
    if (type != kQNModalDialogBounce && type != kQNModalDialogEaseBack) {
        node->setScale(m_content->getSavedScaleX(), m_content->getSavedScaleY());
        node->setVisible(true);
        onDialogShown();
        return;
    }
    node->setScale(m_content->getSavedScaleX() * 0.5f, m_content->getSavedScaleY() * 0.5f);
    m_content->runActionFadeInSavedOpacity(0.3f, 0.0f, true, 0, false);
    // This step is part of the content's own action sequence, so a close during the entrance stops
    // it and the shown callback is not called for that show.
    eng::CallFunc* shown = eng::CallFunc::create([this] { onDialogShown(); });
    if (type == kQNModalDialogBounce) {
        node->runAction(eng::Sequence::create(eng::Show::create(), scaleTo(0.2f, m_content, 1.2f),
                                              scaleTo(0.1f, m_content, 0.8f), scaleTo(0.1f, m_content, 1.0f), shown));
    } else {
        node->runAction(
            eng::Sequence::create(eng::Show::create(), eng::EaseBackOut::create(scaleTo(0.5f, m_content, 1.0f)), shown));
    }
}

void QNModalDialog::onDialogShown() {
    m_shown = true;
    if (m_onShown) m_onShown(this);
}

// ---- closing ----

void QNModalDialog::close(int type) {
    // Guards against a second close, including one made from the on-close callback, because the
    // content is disabled before that callback runs.
    if (!m_content->isEnabled()) return;
    if (type == -1) type = m_animationType;
    m_shown = false;
    m_content->setEnabled(false, false);
    // Clears the dialog's own pending actions, so it must stay ahead of the hide and removal
    // scheduled below.
    stopAllActions();
    doHideMaskLayer();
    // The callback runs at the start of the close: the dialog is still visible, but isShown() is
    // already false.
    doEventClosed();
    // The delay outlasts both closing animations, 0.4 s for bounce and 0.5 s for ease back. A
    // longer animation would be cut off when the dialog hides.
    runAction(eng::Sequence::create(eng::DelayTime::create(kHideDelay), eng::CallFunc::create([this] { doCloseHide(); })));
    if (m_removeOnClose) runAction(eng::Sequence::create(eng::DelayTime::create(kRemoveDelay), eng::RemoveSelf::create()));
    doCloseAnimation(type);
}

// The default fade of 0.5 s fits into the hide delay of 0.6 s. With a mask duration of 1 s, a mask
// at 150 would only have come down to about 90 when the dialog disappears.
void QNModalDialog::doHideMaskLayer() {
    m_mask->stopAllActions();
    m_mask->runAction(eng::FadeTo::create(m_maskDuration, 0));
}

void QNModalDialog::doEventClosed() {
    if (m_onClose) m_onClose(this);
}

void QNModalDialog::doCloseHide() { setVisible(false); }

void QNModalDialog::doCloseAnimation(int type) {
    eng::Node* node = contentNode();
    // Stops an entrance that is still running, so that two scalings do not compete for the
    // content.
    node->stopAllActions();
    if (type == kQNModalDialogBounce) {
        m_content->runActionFadeOut(0.2f, 0.2f, false, 0, false);
        node->runAction(
            eng::Sequence::create(scaleTo(0.2f, m_content, 1.3f), scaleTo(0.2f, m_content, 0.1f), eng::Hide::create()));
    } else if (type == kQNModalDialogEaseBack) {
        m_content->runActionFadeOut(0.2f, 0.3f, false, 0, false);
        node->runAction(eng::Sequence::create(
            eng::Spawn::create(eng::FadeOut::create(0.5f), eng::EaseBackIn::create(eng::ScaleTo::create(0.5f, 0.5f))),
            eng::Hide::create()));
    } else {
        node->setVisible(false);
    }
}

// ---- back key and touches ----

void QNModalDialog::invokeOrClose() {
    eng::Node* button = GXUtils::findChildByTag(contentNode(), QNToolbar::kTagClose);
    if (!button) button = GXUtils::findChildByTag(contentNode(), QNToolbar::kTagBackTarget);
    GXBase* pressable = GXBase::convertToGXBase(button);
    if (!pressable || !pressable->hasOnClick()) {
        close(-1);
        return;
    }
    // A close button that is disabled or hidden blocks the request altogether; the dialog does not
    // fall back to close(), so a content can hold itself open this way.
    if (!pressable->isEnabled() || !GXUtils::isVisibleInParent(button)) return;
    // The click handler receives a null event here, unlike on a real touch, and closing the dialog
    // is left to that handler.
    pressable->doEventClick(button, nullptr);
}

void QNModalDialog::onClickOutside() {
    // The callback is told of every outside click, even when such clicks do not close the dialog,
    // and it runs before any closing starts.
    if (m_onClickOutside) m_onClickOutside(this);
    if (m_clickOutsideClose) invokeOrClose();
}

bool QNModalDialog::touchBegan(eng::Touch* touch, eng::Event* event) {
    if (!isVisible() || !isEnabled()) return false;
    // A touch on the content that the content did not take (it is disabled while closing) is
    // still kept from what lies underneath, but is no outside click.
    if (touch && m_content->containsTouchLocation(touch)) return true;
    return GXLayer::touchBegan(touch, event);
}
