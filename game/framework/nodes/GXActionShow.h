#pragma once

#include "engine/actions/ActionInstant.h"

namespace eng {
class Node;
}

// Makes the node given at creation visible, whatever node runs the action. That node is not
// retained: it must outlive the action.
class GXActionShow : public eng::ActionInstant {
public:
    static GXActionShow* create(eng::Node* node);  // autoreleased

    GXActionShow* clone() const override;
    void update(float t) override;

private:
    explicit GXActionShow(eng::Node* node) : m_node(node) {}

    eng::Node* m_node;  // not retained
};
