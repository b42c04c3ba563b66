#pragma once

namespace eng {

class Node;

// Turns the node's x axis by `skewY` degrees and its y axis by `skewX` degrees, clockwise: equal
// values are a plain rotation; different ones a rotation by skewY with the y axis leaning by the
// difference.
void applyRotationSkew(Node* node, float skewX, float skewY);

}  // namespace eng
