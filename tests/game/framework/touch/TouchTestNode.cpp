/*
 * A minimal node for the touch tests. It forwards entering and leaving to GXBase, answers its size
 * questions from the content size, and writes texture requests to a log instead of loading
 * anything.
 */
#include "tests/game/framework/touch/TouchTestNode.h"

#include <new>

#include "game/platform/GXUtils.h"

namespace touch_test {

// Gives null if allocation or init fails. The result is autoreleased, so it must get a parent or a
// reference to live on.
TouchTestNode* TouchTestNode::create(const eng::Size& size) {
    auto* node = new (std::nothrow) TouchTestNode();
    if (!node || !node->init()) {
        delete node;
        return nullptr;
    }
    node->setContentSize(size);
    node->autorelease();
    return node;
}

// GXBase is told before the engine's own handling, and onExit keeps the same order.
void TouchTestNode::onEnter() {
    doOnEnter();
    eng::Node::onEnter();
}

void TouchTestNode::onExit() {
    doOnExit();
    eng::Node::onExit();
}

eng::Size TouchTestNode::getContentScaleSize() {
    return eng::Size(getContentSize().width * getScale(), getContentSize().height * getScale());
}

eng::Rect TouchTestNode::getContentRectInWorld() { return GXUtils::calculateAABBInWorld(this); }

// The new node is not added to a parent; that is left to the caller.
GXBase* TouchTestNode::clone(bool copyTouch, bool cloneChildren) {
    TouchTestNode* copy = create(getContentSize());
    if (!copy) return nullptr;
    copyProperties(this, copy, copyTouch);
    cloneSubNodes(this, copy, copyTouch, cloneChildren);
    return copy;
}

void TouchTestNode::loadSpriteTextureAddSuffix(const std::string& suffix, const std::string& extra, bool) {
    m_textureLog.push_back("+" + suffix + " " + extra);
}

void TouchTestNode::loadSpriteTextureRemoveSuffix(const std::string& suffix, bool) {
    m_textureLog.push_back("-" + suffix);
}

}  // namespace touch_test
