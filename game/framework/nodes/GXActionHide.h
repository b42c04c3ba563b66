#pragma once

#include "engine/actions/ActionInstant.h"

namespace eng {
class Node;
}

// Makes the node given at creation invisible, whatever node runs the action. That node is not
// retained: it must outlive the action.
class GXActionHide : public eng::ActionInstant {
public:
    static GXActionHide* create(eng::Node* node);  // autoreleased

    GXActionHide* clone() const override;
    void update(float t) override;

private:
    explicit GXActionHide(eng::Node* node) : m_node(node) {}

    eng::Node* m_node;  // not retained
};
