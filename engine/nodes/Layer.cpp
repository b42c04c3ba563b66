/*
 * Creates autoreleased container nodes that start at the Director's window size and ignore their
 * anchor when positioned.
 */
#include "engine/nodes/Layer.h"

#include <new>

#include "engine/scene/Director.h"

namespace eng {

Layer* Layer::create() {
    auto* layer = new (std::nothrow) Layer();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    // Deleting null does nothing, so this serves a failed allocation as well as a failed init.
    delete layer;
    return nullptr;
}

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace eng
