#include "host/PhotoShowcase.h"

#include "engine/scene/Scene.h"
#include "game/framework/nodes/GXButton.h"

namespace host {

namespace {

constexpr float kCameraMargin = 70.0f;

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
    GXButton* camera = GXButton::create(kCameraPicture);
    if (camera) {
        camera->setTag(kTagCamera);
        camera->setPosition(visibleRect.getMaxX() - kCameraMargin, visibleRect.getMaxY() - kCameraMargin);
        camera->setOnClick([this](eng::Node* node, GXTouchEvent* event) { onPopupMenuClick(node, event); });
        buttonLayer->addChild(camera);
    }
    return true;
}

}  // namespace host
