#include "engine/events/DrawOrder.h"

#include "engine/scene/Node.h"

namespace eng {

DrawOrder::DrawOrder(Node* root) {
    if (!root) return;
    visit(root);
    buildTable();
}

void DrawOrder::visit(Node* node) {
    // The same lazy sort the next draw does, so the order here is the order on screen.
    node->sortAllChildren();
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visit(children[i]);
    m_order.push_back(node);
    for (; i < children.size(); ++i) visit(children[i]);
}

void DrawOrder::buildTable() {
    size_t capacity = 16;
    while (capacity < m_order.size() * 2) capacity *= 2;  // at most half full: short probes
    m_table.assign(capacity, {nullptr, 0});
    m_mask = capacity - 1;
    for (size_t rank = 0; rank < m_order.size(); ++rank) {
        m_table[slotOf(m_order[rank])] = {m_order[rank], rank};
    }
}

size_t DrawOrder::slotOf(const Node* node) const {
    // Fibonacci hashing of the address; the low bits of heap pointers carry little.
    const uint64_t hash = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(node)) * 0x9E3779B97F4A7C15ull;
    size_t slot = static_cast<size_t>(hash >> 32) & m_mask;
    while (m_table[slot].first && m_table[slot].first != node) slot = (slot + 1) & m_mask;
    return slot;
}

DrawOrder::Key DrawOrder::keyOf(const Node* node) const {
    if (!node || m_table.empty()) return Key();
    const auto& entry = m_table[slotOf(node)];
    if (entry.first != node) return Key();
    return Key{true, node->getGlobalZOrder(), entry.second};
}

bool DrawOrder::isInFront(const Key& a, const Key& b) {
    if (!a.inTree) return false;
    if (!b.inTree) return true;
    if (a.globalZOrder != b.globalZOrder) return a.globalZOrder > b.globalZOrder;
    return a.rank > b.rank;
}

}  // namespace eng
