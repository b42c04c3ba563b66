#include "host/PhotoShowcase.h"

#include "engine/scene/Scene.h"
#include "game/framework/nodes/GXButton.h"

namespace host {

namespace {

constexpr float kButtonMargin = 70.0f;  // from the corner to the centre of the first button

}  // namespace

eng::Scene* PhotoShowcase::createScene() {
    PhotoShowcase* page = PBase::createScene<PhotoShowcase>(nullptr);
    eng::Scene* scene = page ? eng::Scene::create() : nullptr;
    if (scene) scene->addChild(page);
    return scene;
}

bool PhotoShowcase::init() {
    if (!PBase::init()) return false;
    initSceneJson(kLayoutFile);
    addButton(kCameraPicture, kTagCamera, 1);
    addButton(kInformationPicture, kTagInformation, 2);
    return true;
}

// A button of the top right row (place 1 in the corner), handled by the common button handler.
void PhotoShowcase::addButton(const char* picture, int tag, int place) {
    GXButton* button = GXButton::create(picture);
    if (!button) return;
    button->setTag(tag);
    button->setPosition(visibleRect.getMaxX() - kButtonMargin * float(2 * place - 1),
                        visibleRect.getMaxY() - kButtonMargin);
    button->setOnClick([this](eng::Node* node, GXTouchEvent* event) { onPopupMenuClick(node, event); });
    buttonLayer->addChild(button);
}

}  // namespace host
