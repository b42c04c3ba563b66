#include "engine/nodes/ClippingNode.h"

#include <GLES2/gl2.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/ProgramState.h"
#include "engine/render/Renderer.h"

namespace eng {

namespace {

// Stencil bits in use while the queue executes: one entry per open clipping level, holding the
// value every level's bit must have for a pixel to be drawn (1 inside, 0 outside when inverted).
std::vector<GLuint>& openLevels() {
    static std::vector<GLuint> s_levels;
    return s_levels;
}

GLuint levelMask(size_t depth) { return (1u << depth) - 1u; }   // bits of the levels 0 .. depth-1

// Draws from here on only change `bit` of the stencil, by `op`, and never reach colour or depth.
void writeShape(GLuint bit, GLenum op) {
    glStencilMask(bit);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_FALSE);
    glStencilFunc(GL_NEVER, bit, bit);
    glStencilOp(op, GL_KEEP, GL_KEEP);
}

// Makes the following draws set this level's bit without touching colour or depth. The bit is
// already 0: the frame starts with a cleared stencil and every level erases its bit at its end
// (redrawing the shape is much cheaper than a masked clear, which stalls software rasterisers).
void beginStencil(bool inverted) {
    std::vector<GLuint>& levels = openLevels();
    GLuint bit = 1u << levels.size();
    GLuint parentRef = levels.empty() ? 0u : levels.back();
    levels.push_back(parentRef | (inverted ? 0u : bit));
    glEnable(GL_STENCIL_TEST);
    writeShape(bit, GL_REPLACE);
}

// Draws from here on pass only where every open level's bit has its wanted value.
void testStencil(size_t depth, GLuint ref) {
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, ref, levelMask(depth));
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void endStencilShape() {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    testStencil(openLevels().size(), openLevels().back());
}

// The shape drawn again from here on puts this level's bit back to 0.
void beginErase() { writeShape(1u << (openLevels().size() - 1), GL_ZERO); }

void endClipping() {
    std::vector<GLuint>& levels = openLevels();
    levels.pop_back();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    if (levels.empty()) {
        glDisable(GL_STENCIL_TEST);
        glStencilMask(0xFF);   // so the next frame's clear reaches every bit
    } else {
        testStencil(levels.size(), levels.back());
    }
}

}  // namespace

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    node->init();
    node->setStencil(stencil);
    node->autorelease();
    return node;
}

void ClippingNode::setStencil(Node* stencil) {
    if (m_stencil.get() == stencil) return;
    if (m_stencil && m_running) m_stencil->onExit();
    m_stencil = stencil;
    if (m_stencil && m_running) m_stencil->onEnter();
    m_alphaTestDirty = true;
}

void ClippingNode::setAlphaThreshold(float threshold) {
    m_alphaThreshold = clampf(threshold, 0.0f, 1.0f);
    m_alphaTestDirty = true;
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (m_stencil) m_stencil->onEnter();
}

void ClippingNode::onExit() {
    if (m_stencil) m_stencil->onExit();
    Node::onExit();
}

void ClippingNode::applyAlphaTest(Node* node) const {
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        ProgramState* state = ProgramState::create(
            GLProgramCache::getInstance()->getProgram(GLProgramCache::kPositionTextureColorAlphaTest));
        state->setUniformFloat("u_alphaThreshold", m_alphaThreshold);
        sprite->setProgramState(state);
    }
    for (Node* child : node->getChildren()) applyAlphaTest(child);
}

void ClippingNode::visitChildren(Renderer* renderer, uint32_t flags) {
    sortAllChildren();
    size_t i = 0;
    for (; i < m_children.size() && m_children[i]->getLocalZOrder() < 0; ++i) {
        m_children[i]->visit(renderer, m_modelViewTransform, flags);
    }
    draw(renderer, m_modelViewTransform, flags);
    for (; i < m_children.size(); ++i) m_children[i]->visit(renderer, m_modelViewTransform, flags);
}

void ClippingNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    if (!m_visible) return;
    if (!m_stencil || !m_stencil->isVisible()) {
        // No shape: nothing is inside, so only an inverted node shows its children.
        if (m_inverted) Node::visit(renderer, parentTransform, parentFlags);
        return;
    }
    uint32_t flags = processParentFlags(parentTransform, parentFlags);
    if (m_alphaTestDirty && m_alphaThreshold < 1.0f) applyAlphaTest(m_stencil.get());
    m_alphaTestDirty = false;

    // Each level knows its depth only when the queue runs, so the commands carry no node pointer.
    bool inverted = m_inverted;
    renderer->pushGroup(m_globalZOrder);
    renderer->addCommand(CustomCommand{m_globalZOrder, [inverted] {
        if (openLevels().size() >= static_cast<size_t>(kMaxDepth)) {
            engineLog("ClippingNode", "nested deeper than the stencil bits allow; the shape is ignored");
            openLevels().push_back(openLevels().back());
            return;
        }
        beginStencil(inverted);
    }});
    m_stencil->visit(renderer, m_modelViewTransform, flags);
    renderer->addCommand(CustomCommand{m_globalZOrder, [] {
        if (openLevels().size() > static_cast<size_t>(kMaxDepth)) return;
        endStencilShape();
    }});
    visitChildren(renderer, flags);
    renderer->addCommand(CustomCommand{m_globalZOrder, [] {
        if (openLevels().size() <= static_cast<size_t>(kMaxDepth)) beginErase();
    }});
    m_stencil->visit(renderer, m_modelViewTransform, flags);
    renderer->addCommand(CustomCommand{m_globalZOrder, [] { endClipping(); }});
    renderer->popGroup();
}

}  // namespace eng
