#include "engine/events/DrawOrder.h"

#include "engine/scene/Node.h"

namespace eng {

DrawOrder::DrawOrder(Node* root) {
    if (root) visit(root);
}

void DrawOrder::visit(Node* node) {
    // The same lazy sort the next draw does, so the order here is the order on screen.
    node->sortAllChildren();
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visit(children[i]);
    m_rank.emplace(node, m_rank.size());
    for (; i < children.size(); ++i) visit(children[i]);
}

bool DrawOrder::isInFront(const Node* a, const Node* b) const {
    auto rankA = m_rank.find(a);
    if (rankA == m_rank.end()) return false;
    auto rankB = m_rank.find(b);
    if (rankB == m_rank.end()) return true;
    if (a->getGlobalZOrder() != b->getGlobalZOrder()) return a->getGlobalZOrder() > b->getGlobalZOrder();
    return rankA->second > rankB->second;
}

}  // namespace eng
