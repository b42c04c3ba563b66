/*
 * Expresses two axis angles as a rotation plus a skew of one axis.
 */
#include "engine/timeline/RotationSkew.h"

#include "engine/scene/Node.h"

namespace eng {

void applyRotationSkew(Node* node, float skewX, float skewY) {
    node->setRotation(skewY);
    // Angles 30 and 10 give rotation 10 and skew 20; equal angles leave no skew.
    node->setSkewX(skewX - skewY);
    node->setSkewY(0.0f);
}

}  // namespace eng
