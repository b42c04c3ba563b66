/*
 * Gathers the quads of a whole tree of sprites into one vector and submits them as a single
 * command. addChild lets accepts refuse nodes that don't fit the texture. On each visit, collect
 * walks the children recursively in drawing order and appends their quads with the transforms
 * already applied. This walk takes the place of visiting the children, so their own draw methods
 * are not called from here.
 */
#include "engine/nodes/SpriteBatchNode.h"

#include <new>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/QuadCommand.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"

namespace eng {

namespace {

// Moves the position only; z, colour and texture coordinates are copied unchanged.
Vertex transformed(const Vertex& v, const Mat4& t) {
    Vertex out = v;
    Vec2 p = t.transformPoint(Vec2(v.x, v.y));
    out.x = p.x;
    out.y = p.y;
    return out;
}

}  // namespace

SpriteBatchNode* SpriteBatchNode::create(const std::string& filename, size_t capacity) {
    Texture2D* texture = TextureCache::getInstance()->addImage(filename);
    if (!texture) return nullptr;  // the cache has logged why
    return createWithTexture(texture, capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, size_t capacity) {
    auto* batch = new (std::nothrow) SpriteBatchNode();
    if (batch && batch->initWithTexture(texture, capacity)) {
        batch->autorelease();
        return batch;
    }
    delete batch;
    return nullptr;
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, size_t capacity) {
    if (!Node::init()) return false;
    if (!texture) {
        engineLog("SpriteBatchNode", "no texture");
        return false;
    }
    m_texture = texture;
    // The member default already suits premultiplied textures, so only the other kind needs a
    // change.
    if (!texture->hasPremultipliedAlpha()) m_blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    // A starting reservation, not a limit; the vector grows when more quads arrive.
    m_quads.reserve(capacity);
    return true;
}

bool SpriteBatchNode::accepts(Node* child) const {
    // A null child fails the cast too and is refused with the same log line.
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (sprite && sprite->getTexture() == m_texture.get()) return true;
    engineLog("SpriteBatchNode", "only sprites of the batch's texture can be added");
    return false;
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, int tag) {
    if (accepts(child)) Node::addChild(child, localZOrder, tag);
}

void SpriteBatchNode::addChild(Node* child, int localZOrder, const std::string& name) {
    if (accepts(child)) Node::addChild(child, localZOrder, name);
}

void SpriteBatchNode::collect(Node* node, const Mat4& parentTransform) {
    // Hides the whole subtree, not just this node.
    if (!node->isVisible()) return;
    Mat4 transform = parentTransform * node->getNodeToParentTransform();
    node->sortAllChildren();
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    // Children with negative z go before the node's own quad and the rest after it. With children
    // at -1, 0 and 2, the order is -1, the node, 0, 2; i carries over to the second loop.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collect(children[i], transform);
    // Checked again because accepts sees only direct children, at the time they are added. A node
    // that doesn't match adds no quad, but its children are still walked.
    if (auto* sprite = dynamic_cast<Sprite*>(node); sprite && sprite->getTexture() == m_texture.get()) {
        const Quad& q = sprite->getQuad();
        m_quads.push_back(Quad{transformed(q.bl, transform), transformed(q.br, transform), transformed(q.tl, transform),
                               transformed(q.tr, transform)});
    }
    for (; i < children.size(); ++i) collect(children[i], transform);
}

void SpriteBatchNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!m_visible) return;
    processParentFlags(parentTransform, parentFlags);
    sortAllChildren();
    // clear keeps the allocated memory, so a steady number of sprites needs no new allocation.
    m_quads.clear();
    for (Node* child : m_children) collect(child, m_modelViewTransform);
    if (!renderer || m_quads.empty()) return;
    QuadCommand command;
    command.globalZ = m_globalZOrder;
    command.texture = m_texture.get();
    command.blend = m_blend;
    // Taken after collecting, since push_back may move the storage. No transform goes into the
    // command because the vertices already contain it.
    command.quads = m_quads.data();
    command.quadCount = m_quads.size();
    renderer->addCommand(command);
}

}  // namespace eng
