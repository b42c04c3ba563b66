#pragma once

#include "engine/scene/Node.h"

namespace eng {

// The root of a tree the director runs. Its content size is the design size.
class Scene : public Node {
public:
    static Scene* create();

    // True for scenes that play a transition between two others; the director then leaves the
    // entering and leaving of the two scenes to the transition.
    virtual bool isTransition() const { return false; }

protected:
    Scene() = default;
    bool init() override;
};

}  // namespace eng
