/*
 * Builds the photo dialog from a layout and drives its animations. Creation places the photo,
 * reshapes the frame to the photo's proportions and then shrinks the whole to the screen, in that
 * order, before the base dialog takes the layout as its content. Showing chains the flash and the
 * pop-in, and closing plays its own animation and then removes or hides the dialog. Each step
 * starts from the end callback of the one before, or at once if its animation cannot be played.
 * After closing, the button handler is told about "close" as well.
 */
#include "game/platform/QNSnapshotLayerJson.h"

#include <algorithm>
#include <new>

#include "engine/actions/Actions.h"
#include "engine/nodes/Label.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/framework/layout/GXActionTimeline.h"
#include "game/framework/layout/GXLayerJson.h"
#include "game/framework/nodes/GXSprite.h"
#include "game/platform/GXLog.h"
#include "game/platform/GXUtils.h"
#include "game/scenes/base/MUtils.h"
#include "game/scenes/base/QNToolbar.h"

namespace {

constexpr float kRemoveAfterClose = 0.1f;

}  // namespace

// A dialog whose init fails was never autoreleased, so it is deleted directly.
QNSnapshotLayerJson* QNSnapshotLayerJson::create(const std::string& layoutFile, eng::Texture2D* texture) {
    auto* dialog = new (std::nothrow) QNSnapshotLayerJson();
    if (dialog && dialog->init(layoutFile, texture)) {
        dialog->autorelease();
        return dialog;
    }
    delete dialog;
    return nullptr;
}

QNSnapshotLayerJson* QNSnapshotLayerJson::snapShow(const std::string& layoutFile, eng::Texture2D* texture,
                                                   eng::Node* parent, int z) {
    QNSnapshotLayerJson* dialog = create(layoutFile, texture);
    if (!dialog) return nullptr;
    if (!parent) parent = eng::Director::getInstance()->getRunningScene();
    if (!parent) {
        gxLog("snapShow", "no scene to show the photo on");
        // The dialog is already autoreleased and has no parent to hold it, so it needs no deletion
        // here.
        return nullptr;
    }
    parent->addChild(dialog, z);
    dialog->show(kQNModalDialogEaseBack);
    return dialog;
}

QNSnapshotLayerJson* QNSnapshotLayerJson::snapShow(const std::string& layoutFile, const std::string& imageFile,
                                                   eng::Node* parent, int z) {
    // A file that yields no texture ends in init, which refuses a null photo, so the result is
    // null.
    return snapShow(layoutFile, GXUtils::captureScreenFromFile(imageFile), parent, z);
}

bool QNSnapshotLayerJson::init(const std::string& layoutFile, eng::Texture2D* texture) {
    if (!texture) {
        gxLog("QNSnapshotLayerJson", "no photo to show");
        return false;
    }
    m_layout = MUtils::createCentredLayout(layoutFile);
    if (!m_layout) return false;
    if (!placePhoto(texture)) return false;
    // Comes after placePhoto because it measures the reshaped frame, and it scales both axes
    // alike, so the proportions set there survive.
    fitOnScreen();
    return QNModalDialog::init(m_layout, true);
}

// Stretches the photo over "pic" and reshapes "mainLayer" so that the photo keeps its proportions.
bool QNSnapshotLayerJson::placePhoto(eng::Texture2D* texture) {
    GXLayer* pic = m_layout->getSubLayer("pic");
    eng::Node* mainLayer = m_layout->getSubNode("mainLayer");
    if (!pic || !mainLayer) {
        gxLog("QNSnapshotLayerJson", m_layout->getJsonFileName() + " lacks \"pic\" or \"mainLayer\"");
        return false;
    }
    if (pic->hasProtectedNode()) pic->getProtectedNode()->removeAllChildren();  // only the new photo shows
    m_pictureSprite = GXSprite::createWithTexture(texture);
    if (!m_pictureSprite) return false;
    m_pictureSprite->setAnchorPoint(eng::Vec2::ZERO);
    m_pictureSprite->setBlendFunc(eng::BlendFunc::DISABLE);  // the photo replaces what is under it, alpha too
    m_pictureSprite->setOpacityModifyRGB(true);
    const eng::Size area = pic->getContentSize();
    const eng::Size photo = texture->getContentSize();
    // These scales stretch the photo to exactly the size of "pic", whatever its proportions; the
    // distortion is undone by scaling "mainLayer" below.
    const float photoScaleX = area.width / photo.width;
    const float photoScaleY = area.height / photo.height;
    m_pictureSprite->setScaleX(photoScaleX);
    m_pictureSprite->setScaleY(photoScaleY);

    const float a = mainLayer->getScaleX();
    const float b = mainLayer->getScaleY();
    // The frame is lengthened or shortened along the longer side of the area; a square area takes
    // the second branch. Example: area 400 x 300 and photo 1000 x 500 give scales 0.4 and 0.6, so
    // scaleX becomes 1.5 and, with a scaleY of 1, the photo appears as 600 x 300, again 2:1.
    if (area.width > area.height) {
        mainLayer->setScaleX(photoScaleY / photoScaleX);
    } else {
        mainLayer->setScaleY(photoScaleX / photoScaleY);
    }
    // Old scale divided by new: a frame that went from 1 to 1.5 in x gives its buttons 1 / 1.5, so
    // they keep their width on screen. The axis left alone gives 1.
    keepButtonShapes(a / mainLayer->getScaleX(), b / mainLayer->getScaleY());

    if (GXBase* close = m_layout->getSubBase(kCloseNode)) {
        close->nodeInstance()->setTag(QNToolbar::kTagBackTarget);
        // The explicit `this->` is needed because the local variable `close` hides the method of
        // that name.
        close->setOnClick([this](eng::Node*, GXTouchEvent*) { this->close(-1); });
    }
    pic->addChild(m_pictureSprite);
    return true;
}

// Multiplies the scales the nodes already have, so it must run once per reshaping. Only "close"
// and nodes whose names begin with "button" are adjusted.
void QNSnapshotLayerJson::keepButtonShapes(float scaleX, float scaleY) {
    for (int i = 0; i < m_layout->getSubNodeCount(); ++i) {
        const std::string name = m_layout->getSubKeyByIndex(i);
        if (name != kCloseNode && !GXUtils::startWith(name, kButtonPrefix)) continue;
        eng::Node* node = m_layout->getSubNodeByIndex(i);
        node->setScaleX(node->getScaleX() * scaleX);
        node->setScaleY(node->getScaleY() * scaleY);
    }
}

// Shrinks the frame when its picture is wider or higher than the visible screen. The size is
// taken in the frame's own scale, whatever the pop-in animation does to its container.
void QNSnapshotLayerJson::fitOnScreen() {
    eng::Node* frame = m_layout->getSubNode("bg");
    eng::Node* mainLayer = m_layout->getSubNode("mainLayer");
    // The bounding box is in the parent's coordinates, so multiplying it by the scale of
    // "mainLayer" is right only when "bg" is its direct child. In other layouts the size is left
    // as it is.
    if (!frame || frame->getParent() != mainLayer) return;
    const eng::Rect box = frame->getBoundingBox();
    const eng::Size size(box.size.width * mainLayer->getScaleX(), box.size.height * mainLayer->getScaleY());
    const eng::Size visible = eng::Director::getInstance()->getVisibleSize();
    // Keeps the divisions below from a zero or negative size.
    if (size.width <= 0.0f || size.height <= 0.0f) return;
    // The 1 in the list means the frame is never enlarged. A frame of 1200 x 600 on a visible 960
    // x 640 gives min(1, 0.8, 1.07) = 0.8.
    const float factor = std::min({1.0f, visible.width / size.width, visible.height / size.height});
    mainLayer->setScaleX(mainLayer->getScaleX() * factor);
    mainLayer->setScaleY(mainLayer->getScaleY() * factor);
}

// The handler is kept for doEventClosed and also given to each button. "close" lacks the prefix,
// so its own click action, which closes the dialog, stays in place.
void QNSnapshotLayerJson::setOnButtonClick(ButtonClick handler) {
    m_onButtonClick = handler;
    for (int i = 0; i < m_layout->getSubNodeCount(); ++i) {
        if (!GXUtils::startWith(m_layout->getSubKeyByIndex(i), kButtonPrefix)) continue;
        eng::Node* node = m_layout->getSubNodeByIndex(i);
        GXBase* button = GXBase::convertToGXBase(node);
        if (!button) continue;
        if (!node->getChildren().empty()) {
            // A button's label or picture may reach beyond it: it is touched there too.
            const eng::Rect child = node->getChildren().front()->getBoundingBox();
            const eng::Size& own = node->getContentSize();
            // The smallest rectangle around the button and its first child, in the button's
            // coordinates. For a button 100 wide and a child from -10 to 120, x is -10 and the
            // width 120 - (-10) = 130.
            const float x = std::min(0.0f, child.getMinX());
            const float y = std::min(0.0f, child.getMinY());
            button->setCustomizeTouchRect(eng::Rect(x, y, std::max(own.width, child.getMaxX()) - x,
                                                    std::max(own.height, child.getMaxY()) - y),
                                          true);
        }
        button->setEffectOpacity(kPressedOpacity);
        button->setOnClick(handler);
    }
}

void QNSnapshotLayerJson::setButtonLabelString(const std::string& labelName, const std::string& text) {
    if (eng::Label* label = m_layout->getSubLabel(labelName)) label->setString(text);
}

// Both paths lead to `next`, so a layout without one of the animations still goes through showing
// and closing.
void QNSnapshotLayerJson::playThen(const char* animation, std::function<void()> next) {
    // The layout hands over the timeline before its first frame; `next` waits for its last one.
    auto atStart = [next](GXActionTimeline* timeline) { timeline->setLastFrameCallback(next); };
    if (!m_layout->playAnimation(animation, true, false, nullptr, atStart)) next();
}

void QNSnapshotLayerJson::doShowAnimation(int) {
    // A dialog that is not removed on close hides its layout at the end, so showing it again has
    // to make it visible.
    m_layout->setVisible(true);
    playThen("aniFlash", [this] {
        setMaskDuration(m_layout->getAnimationDuration("aniShow"));
        doShowMaskLayer();
        // The base class learns that the dialog is shown only after the pop-in's last frame, not
        // after the flash.
        playThen("aniShow", [this] { onDialogShown(); });
    });
}

void QNSnapshotLayerJson::doHideMaskLayer() {
    // Set before the base call so that the mask's fade-out takes as long as the closing animation.
    setMaskDuration(m_layout->getAnimationDuration("aniClose"));
    QNModalDialog::doHideMaskLayer();
}

void QNSnapshotLayerJson::doCloseAnimation(int) {
    playThen("aniClose", [this] {
        if (isRemoveOnClose()) {
            // Removal is left to an action that runs a moment later instead of happening inside
            // the timeline's callback.
            runAction(eng::Sequence::create(eng::DelayTime::create(kRemoveAfterClose), eng::RemoveSelf::create()));
        } else {
            m_layout->setVisible(false);
        }
    });
}

void QNSnapshotLayerJson::doEventClosed() {
    // The base class finishes its own closing work before the handler is called.
    QNModalDialog::doEventClosed();
    eng::Node* close = m_layout->getSubNode(kCloseNode);
    // The event is null here, unlike for a touch, so a handler must not rely on it. Nothing is
    // reported when the layout has no "close" node or no handler was set.
    if (close && m_onButtonClick) m_onButtonClick(close, nullptr);
}
