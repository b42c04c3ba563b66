#pragma once

#include <typeinfo>

#include "engine/scene/Node.h"

namespace eng {

// The node as a T, or null for null or a node of another class. A node of exactly the class T
// (what readers that make the nodes themselves mostly hold) is cast at once; any other goes
// through dynamic_cast, which walks the class hierarchy.
template <typename T>
T* nodeAs(Node* node) {
    if (!node) return nullptr;
    if (typeid(*node).name() == typeid(T).name()) return static_cast<T*>(node);
    return dynamic_cast<T*>(node);
}

}  // namespace eng
