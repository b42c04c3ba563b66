#pragma once

#include "engine/scene/Node.h"

namespace eng {

// A container the size of the design resolution, positioned by its bottom-left corner (the
// anchor, at the centre, is the pivot for scaling and rotation only). Draws nothing itself.
class Layer : public Node {
public:
    static Layer* create();

protected:
    Layer() = default;
    bool init() override;
};

}  // namespace eng
