// One- and two-button dialogs built from layouts.
#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "game/audio/Common.h"
#include "game/framework/layout/GXLayerJson.h"
#include "game/platform/GXLog.h"
#include "game/scenes/base/MUtils.h"
#include "game/scenes/base/QNModalDialog.h"
#include "game/scenes/base/QNToolbar.h"

QNModalDialog* MUtils::showDialogOneButton(eng::Node* parent, const std::string& layoutPath,
                                           const std::string& buttonName, DialogClick onClick, float delay) {
    return showDialog(parent, layoutPath, {buttonName}, std::move(onClick), delay);
}

// The order of the names matters: the first button becomes the one the back key presses. Both
// buttons get the same onClick.
QNModalDialog* MUtils::showDialogTwoButton(eng::Node* parent, const std::string& layoutPath,
                                           const std::string& button1Name, const std::string& button2Name,
                                           DialogClick onClick, float delay) {
    return showDialog(parent, layoutPath, {button1Name, button2Name}, std::move(onClick), delay);
}

GXLayerJson* MUtils::createCentredLayout(const std::string& layoutPath) {
    GXLayerJson* layout = GXLayerJson::create(layoutPath);
    if (!layout) return nullptr;
    const eng::Size window = eng::Director::getInstance()->getWinSize();
    // The anchor has to count for the position; otherwise the layout's lower left corner, not its
    // middle, would sit at the window's centre.
    layout->setIgnoreAnchorPointForPosition(false);
    layout->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    layout->setPosition(window.width * 0.5f, window.height * 0.5f);
    return layout;
}

// The parent is touched only after the layout, its buttons and the dialog all exist, so each
// failure returns null and leaves the parent as it was.
QNModalDialog* MUtils::showDialog(eng::Node* parent, const std::string& layoutPath,
                                  const std::vector<std::string>& buttonNames, DialogClick onClick, float delay) {
    if (!parent) {
        gxLog("showDialog", "no parent for " + layoutPath);
        return nullptr;
    }
    GXLayerJson* layout = createCentredLayout(layoutPath);
    if (!layout) return nullptr;
    for (size_t i = 0; i < buttonNames.size(); ++i) {
        GXBase* button = layout->getSubBase(buttonNames[i]);
        if (!button) {
            gxLog("showDialog", layoutPath + " has no button " + buttonNames[i]);
            return nullptr;
        }
        // The callback is passed on without std::move because the next button in the loop needs it
        // too.
        button->setOnClick(onClick);
        if (i == 0) button->nodeInstance()->setTag(QNToolbar::kTagClose);  // the back key presses it
    }
    QNModalDialog* dialog = QNModalDialog::create(layout, true);
    if (!dialog) return nullptr;
    parent->addChild(dialog, kDialogZOrder);
    // The dialog is captured as a bare pointer. In the delayed case the call belongs to an action
    // of the dialog itself, so it does not depend on the parent or the caller.
    auto show = [dialog] {
        Common::sound.play("Common:popup");
        dialog->show(kQNModalDialogBounce);
    };
    // With a delay the returned dialog is already a child of the parent, but its sound and show
    // come later.
    if (delay > 0.0f) {
        dialog->runAction(eng::Sequence::create(eng::DelayTime::create(delay), eng::CallFunc::create(show)));
    } else {
        show();
    }
    return dialog;
}
