#pragma once

#include <cstdint>
#include <functional>

#include "game/framework/nodes/GXLayer.h"

namespace eng {
class LayerColor;
}

class QNToolbar;

// How a dialog's content comes in and goes out; other values show and close it without animation.
enum QNModalDialogAnimationType {
    kQNModalDialogBounce = 1,    // in: 1.2, 0.8, 1 of its scale; out: 1.3, then 0.1
    kQNModalDialogEaseBack = 2,  // in: eased back from half size; out: shrinking to 0.5, fading
};

// A content node (usually a layout) in a full-window modal layer: a black mask darkens what is
// under it, the content animates in and out, no touch reaches anything underneath while it is
// visible, and the back key (or, when asked, a click outside the content) presses the content's
// button tagged 3103, else 3104, else closes it. Created hidden; with remove-on-close it leaves
// its parent 0.7 s after a close.
class QNModalDialog : public GXLayer {
public:
    using DialogCallback = std::function<void(QNModalDialog*)>;

    static constexpr uint8_t kDefaultMaskOpacity = 150;
    static constexpr float kDefaultMaskDuration = 0.5f;
    static constexpr int kContentZOrder = 100;
    static constexpr float kHideDelay = 0.6f;
    static constexpr float kRemoveDelay = 0.7f;

    static QNModalDialog* create(GXBase* content, bool removeOnClose);  // hidden; null on failure
    static QNModalDialog* around(eng::Node* node);  // the dialog that holds node, or null

    // ---- hooks, in the order the dialog calls them ----
    virtual void doEventClosed();            // the on-close callback
    virtual void invokeOrClose();            // the back key and an outside click
    virtual void doCloseHide();              // hides the dialog at the end of a close
    virtual void doShowAnimation(int type);
    virtual void doCloseAnimation(int type);
    virtual void onDialogShown();            // the shown flag, then the on-shown callback
    virtual void doShowMaskLayer();          // covers the window and fades the mask in
    virtual void doHideMaskLayer();          // fades the mask out
    virtual bool init(GXBase* content, bool removeOnClose);
    bool touchBegan(eng::Touch* touch, eng::Event* event) override;

    // Shows with the animation of `type`; nothing while visible already.
    virtual void show(QNModalDialogAnimationType type) { show(int(type)); }
    virtual void show(int type);
    // Closes with the animation of `type` (-1: that of the last show); nothing while the content
    // is disabled (not shown, or closing already).
    virtual void close(int type);

    bool isShowing() const { return isVisible(); }
    bool isShown() const { return isVisible() && m_shown; }
    GXBase* getContentNode() const { return m_content; }
    eng::LayerColor* getMaskLayer() const { return m_mask; }
    int getAnimationType() const { return m_animationType; }
    void setMaskOpacity(uint8_t opacity) { m_maskOpacity = opacity; }
    void setMaskDuration(float seconds) { m_maskDuration = seconds; }
    float getMaskDuration() const { return m_maskDuration; }
    void setOnDialogShown(DialogCallback callback) { m_onShown = std::move(callback); }
    void setOnDialogClose(DialogCallback callback) { m_onClose = std::move(callback); }
    void setOnClickOutside(DialogCallback callback) { m_onClickOutside = std::move(callback); }
    void setClickOutsideClose(bool close) { m_clickOutsideClose = close; }  // off by default
    void setKeyEscapeClose(bool close);  // on by default: the back key calls invokeOrClose()
    bool isRemoveOnClose() const { return m_removeOnClose; }

protected:
    QNModalDialog() = default;

private:
    void onClickOutside();
    eng::Node* contentNode() const;

    GXBase* m_content = nullptr;     // a child, owned through the scene graph
    bool m_removeOnClose = false;
    bool m_shown = false;
    QNToolbar* m_backKey = nullptr;  // a child, or null
    eng::LayerColor* m_mask = nullptr;  // a child
    uint8_t m_maskOpacity = kDefaultMaskOpacity;
    float m_maskDuration = kDefaultMaskDuration;
    int m_animationType = 0;
    DialogCallback m_onClose;
    DialogCallback m_onShown;
    DialogCallback m_onClickOutside;
    bool m_clickOutsideClose = false;
};
