#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace eng {

class Node;

// Ranks the nodes of a tree in the order they are drawn: each node's children sorted by local
// z-order then order of arrival, those with negative z before the node, the rest after it; the
// renderer then draws a greater global z-order later. Drawn later means in front. Hidden nodes
// are ranked too, so visibility is left to the listeners. Valid until the tree changes.
class DrawOrder {
public:
    // Where a node stands on screen; compare keys with isInFront.
    struct Key {
        bool inTree = false;
        float globalZOrder = 0.0f;
        size_t rank = 0;
    };

    explicit DrawOrder(Node* root);  // root may be null

    Key keyOf(const Node* node) const;  // looked up once per node, for sorting many
    // True when a is drawn in front of b. Nodes outside the tree are behind every node in it and
    // equal among themselves (they are never dereferenced).
    static bool isInFront(const Key& a, const Key& b);

private:
    void visit(Node* node);
    void buildTable();
    size_t slotOf(const Node* node) const;  // the slot holding node, or the empty one it would take

    std::vector<const Node*> m_order;  // the nodes as drawn; a node's rank is its index
    // Open-addressing table from node to rank: one allocation, one probe for most lookups.
    std::vector<std::pair<const Node*, size_t>> m_table;
    size_t m_mask = 0;
};

}  // namespace eng
