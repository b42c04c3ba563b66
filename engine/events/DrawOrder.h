#pragma once

#include <cstddef>
#include <unordered_map>

namespace eng {

class Node;

// Ranks the nodes of a tree in the order they are drawn: each node's children sorted by local
// z-order then order of arrival, those with negative z before the node, the rest after it; the
// renderer then draws a greater global z-order later. Drawn later means in front. Hidden nodes
// are ranked too, so visibility is left to the listeners. Valid until the tree changes.
class DrawOrder {
public:
    explicit DrawOrder(Node* root);  // root may be null

    // True when a is drawn in front of b. Nodes outside the tree are behind every node in it and
    // equal among themselves (they are never dereferenced).
    bool isInFront(const Node* a, const Node* b) const;

private:
    void visit(Node* node);

    std::unordered_map<const Node*, size_t> m_rank;
};

}  // namespace eng
