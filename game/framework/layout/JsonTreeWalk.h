#pragma once

#include <vector>

#include "engine/io/JsonDocument.h"

// Visits the object `root` and the objects below it in the arrays under `childrenKey`, depth
// first in file order. `visit(object)` returns false to leave out the object's subtree. The walk
// keeps a stack of its own, so a file nesting nodes very deeply cannot exhaust a worker's.
template <class Visit>
void walkJsonTree(const eng::JsonValue& root, const char* childrenKey, Visit visit) {
    std::vector<eng::JsonValue> pending{root};
    while (!pending.empty()) {
        eng::JsonValue node = pending.back();
        pending.pop_back();
        if (!node.isObject() || !visit(node)) continue;
        eng::JsonValue children = node.getChild(childrenKey);
        for (size_t i = children.size(); i > 0; --i) pending.push_back(children.getItemAt(i - 1));
    }
}
