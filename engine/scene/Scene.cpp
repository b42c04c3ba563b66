/*
 * Makes autoreleased scenes, sized from the director's window size, with a middle anchor point
 * that positioning ignores; a failed init() yields null instead.
 */
#include "engine/scene/Scene.h"

#include <new>

#include "engine/scene/Director.h"

namespace eng {

Scene* Scene::create() {
    Scene* scene = new (std::nothrow) Scene();
    if (scene && scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool Scene::init() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace eng
