#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace eng {

// Draws its children only where its stencil node draws (or, inverted, only where it does not).
// The stencil is drawn into the stencil buffer only, never seen; it takes this node's transform.
// With an alpha threshold below 1 the stencil's sprites are drawn with the alpha-test program, so
// only their pixels more opaque than the threshold clip; at 1 every drawn pixel of the stencil
// counts. Clipping nodes nest (up to the 8 stencil bits): a child clipping node clips within its
// parent's shape. Everything is recorded in one renderer group: custom commands set the stencil
// state around the stencil, the children, and the stencil drawn once more to erase its bit, so
// the stencil buffer is never cleared between clipping nodes.
class ClippingNode : public Node {
public:
    static constexpr int kMaxDepth = 8;

    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);

    void setStencil(Node* stencil);          // retained; null = no clipping shape
    Node* getStencil() const { return m_stencil.get(); }
    void setAlphaThreshold(float threshold); // 0..1; 1 = no alpha test
    float getAlphaThreshold() const { return m_alphaThreshold; }
    void setInverted(bool inverted) { m_inverted = inverted; }
    bool isInverted() const { return m_inverted; }

    void onEnter() override;                 // the stencil enters and exits with this node
    void onExit() override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    ClippingNode() = default;

private:
    void applyAlphaTest(Node* node) const;   // the stencil's sprites get the alpha-test program
    void visitChildren(Renderer* renderer, uint32_t flags);

    RefPtr<Node> m_stencil;
    float m_alphaThreshold = 1.0f;
    bool m_inverted = false;
    bool m_alphaTestDirty = false;
};

}  // namespace eng
