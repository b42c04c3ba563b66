#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Vertex.h"
#include "engine/scene/Node.h"

namespace eng {

class Sprite;

// Draws all its sprites (children, and their sprite children) with one texture in one command.
// Only sprites of the batch's texture can be added; anything else is refused with a log line.
// The sprites keep their own transforms, z-order, visibility, colour and flips; their programs
// and blend functions are not used (the batch's blend function is).
class SpriteBatchNode : public Node {
public:
    static constexpr size_t kDefaultCapacity = 29;

    static SpriteBatchNode* create(const std::string& filename, size_t capacity = kDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture2D* texture, size_t capacity = kDefaultCapacity);

    Texture2D* getTexture() const { return m_texture.get(); }
    void setBlendFunc(const BlendFunc& blend) { m_blend = blend; }
    const BlendFunc& getBlendFunc() const { return m_blend; }

    using Node::addChild;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    SpriteBatchNode() = default;
    bool initWithTexture(Texture2D* texture, size_t capacity);

private:
    bool accepts(Node* child) const;
    void collect(Node* node, const Mat4& parentTransform);

    RefPtr<Texture2D> m_texture;
    BlendFunc m_blend = BlendFunc::ALPHA_PREMULTIPLIED;
    std::vector<Quad> m_quads;    // world space, rebuilt each visit
};

}  // namespace eng
