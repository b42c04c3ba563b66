#pragma once

#include <functional>
#include <string>

#include "game/scenes/base/QNModalDialog.h"

namespace eng {
class Texture2D;
}

class GXLayerJson;
class GXSprite;

// The photo dialog: a framed photo from a layout file that flashes, pops in, keeps the photo's
// proportions by reshaping the frame (its buttons keep their shapes), fits the screen, and
// offers the layout's "button…" nodes (share, mail, album) and "close" (also the back key).
// Layout nodes: "mainLayer" the frame, "pic" the photo area, "bg" the frame picture, "close";
// animations "aniFlash", "aniShow", "aniClose". Removed from its parent after closing.
class QNSnapshotLayerJson : public QNModalDialog {
public:
    using ButtonClick = std::function<void(eng::Node*, GXTouchEvent*)>;

    static constexpr const char* kCloseNode = "close";
    static constexpr const char* kButtonPrefix = "button";
    static constexpr uint8_t kPressedOpacity = 128;

    static QNSnapshotLayerJson* create(const std::string& layoutFile, eng::Texture2D* texture);  // null on failure
    // Made, added to parent (the running scene when null) at z and shown; null on failure.
    static QNSnapshotLayerJson* snapShow(const std::string& layoutFile, eng::Texture2D* texture, eng::Node* parent, int z);
    // The same with the picture file as the last screenshot.
    static QNSnapshotLayerJson* snapShow(const std::string& layoutFile, const std::string& imageFile, eng::Node* parent,
                                         int z);

    // Every "button…" node (widened to its first child) and, when the dialog closes, "close"
    // with no event, go to handler.
    void setOnButtonClick(ButtonClick handler);
    GXLayerJson* getLayerJson() const { return m_layout; }
    GXSprite* getPictureSprite() const { return m_pictureSprite; }
    void setButtonLabelString(const std::string& labelName, const std::string& text);

    void doEventClosed() override;           // then the handler learns of "close"
    void doCloseHide() override {}           // the close animation ends the dialog
    void doShowAnimation(int type) override; // flash, then the pop-in
    void doCloseAnimation(int type) override;
    void doShowMaskLayer() override {}       // no darkening: the flash and the frame do it
    void doHideMaskLayer() override;
    virtual bool init(const std::string& layoutFile, eng::Texture2D* texture);

protected:
    QNSnapshotLayerJson() = default;

private:
    using QNModalDialog::init;
    // Plays the layout's animation once and then `next`; at once when it cannot be played.
    void playThen(const char* animation, std::function<void()> next);
    bool placePhoto(eng::Texture2D* texture);
    void keepButtonShapes(float scaleX, float scaleY);
    void fitOnScreen();

    GXLayerJson* m_layout = nullptr;       // the content, a child
    GXSprite* m_pictureSprite = nullptr;   // a child of "pic"
    ButtonClick m_onButtonClick;
};
